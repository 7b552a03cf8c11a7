#include "TextCommands.h"

#include "Inputs.h"
#include "extraction/TextSource.h"
#include "text/SentenceParser.h"

#include <iostream>

namespace {

/// Hands every non-empty sentence of every input to `use`, read as the plain-text extractor reads.
template <typename UseSentence>
int ForEachSentence(const std::vector<std::string>& files, UseSentence use)
{
    const bool allRead = ForEachInput(files, [&](std::string_view, std::string_view text) {
        CTextSource source{std::string(text)};
        while (!source.AtEnd()) {
            const std::string_view sentence = source.ReadSentence();
            if (!sentence.empty()) use(sentence);
        }
    });
    std::cout.flush();
    return allRead ? 0 : 1;
}

}  // namespace

int RunPhrases(const IDictionary& dictionary, const std::vector<std::string>& files)
{
    CSentenceParser parser(dictionary);
    return ForEachSentence(files, [&](std::string_view sentence) {
        parser.Parse(sentence, true);
        const PhraseCandidates& found = parser.Phrases();
        for (std::size_t i = 0; i < found.phrases.size(); ++i)
            std::cout << found.phrases[i] << '\t' << found.bases[i] << '\t' << found.tags[i] << '\n';
    });
}

int RunTag(const IDictionary& dictionary, const std::vector<std::string>& files)
{
    CSentenceParser parser(dictionary);
    return ForEachSentence(files, [&](std::string_view sentence) {
        parser.Parse(sentence, true);
        if (parser.Words().empty()) return;
        for (const CWordInf& word : parser.Words()) std::cout << word.Surface() << '\t' << Label(word.Class()) << '\n';
        std::cout << '\n';
    });
}

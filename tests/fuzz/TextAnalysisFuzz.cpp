// Fuzz target for what reads outside text: the HTML body and paragraph reader, the plain-text
// sentence reader, and the parser, tagger and chunker behind them. Any input must pass through
// without a crash or undefined behaviour.
//
// The dictionary stands in with readings derived from each word's bytes, so that every tagging
// rule (ambiguous words, irregular forms with rewritten bases, stems) is reached.

#include "extraction/DocumentExtractor.h"
#include "extraction/TextSource.h"
#include "text/Dictionary.h"
#include "text/SentenceParser.h"

#include <cstdint>

namespace {

class CHashDictionary final : public IDictionary {
public:
    DictionaryAnswer GetPartOfSpeech(std::string_view word) const override
    {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : word) hash = (hash ^ c) * 16777619u;
        const unsigned long flags = hash % 7 == 0 ? kIrregularForm : (hash % 11 == 0 ? 0x2 : 0);
        const std::string_view base = flags & kIrregularForm ? word.substr(0, word.size() / 2) : std::string_view{};
        return {hash % 3 == 0 ? 0 : hash, flags, base};
    }
    bool IsException(std::string_view text) const override { return text.size() % 13 == 0; }
};

void Parse(const IDictionary& dictionary, std::string_view text, std::vector<std::string>& terms)
{
    CSentenceParser parser(dictionary);
    parser.Parse(text, true);
    parser.CollectPhrases(terms);
    parser.Parse(text, false);
    parser.CollectWords(terms);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CHashDictionary dictionary;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> terms;

    CTextSource page(bytes);
    CHtmlFileExtractor::FindBody(page);
    while (!page.AtEnd()) Parse(dictionary, CHtmlFileExtractor::ReadParagraph(page), terms);

    CTextSource text(bytes);
    while (!text.AtEnd()) Parse(dictionary, text.ReadSentence(), terms);
    return 0;
}

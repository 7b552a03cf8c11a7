// Fuzz target for what reads outside text: the decoder at the door (byte order marks, UTF-16,
// declared character sets, invalid UTF-8), character references, the HTML body and paragraph
// reader, the plain-text sentence reader, and the parser, tagger and chunker behind them. Any input
// must pass through without a crash or undefined behaviour, and what the decoder gives is UTF-8.
//
// The dictionary stands in with readings derived from each word's bytes, so that every tagging
// rule (ambiguous words, irregular forms with rewritten bases, stems) is reached. Every piece is
// tagged twice: by the rules, and by the trained tagger with the model the program ships.

#include "extraction/DocumentExtractor.h"
#include "extraction/TextSource.h"
#include "text/Dictionary.h"
#include "text/HtmlCharacterReferences.h"
#include "text/SentenceParser.h"
#include "text/TaggerModel.h"
#include "text/TextDecoding.h"

#include <cstdint>
#include <cstdlib>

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
    static const CTaggerModel shipped = CTaggerModel::Load(KORVEL_SOURCE_DIR "/data/en/tagger.kvt");
    for (const CTaggerModel* tagger : {static_cast<const CTaggerModel*>(nullptr), &shipped}) {
        CSentenceParser parser(dictionary, tagger);
        parser.Parse(text, true);
        parser.CollectPhrases(terms);
        parser.Parse(text, false);
        parser.CollectWords(terms);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CHashDictionary dictionary;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> terms;

    for (const auto markup : {DocumentMarkup::Html, DocumentMarkup::PlainText}) {
        const auto decoded = DecodeDocument(std::string(bytes), markup);
        if (decoded && !IsValidUtf8(*decoded)) std::abort();
    }

    // The readers and the parser meet undecoded bytes too: they must not trip over broken UTF-8.
    CTextSource page{std::string(bytes)};
    CHtmlFileExtractor::FindBody(page);
    while (!page.AtEnd()) {
        const std::string paragraph = DecodeCharacterReferences(CHtmlFileExtractor::ReadParagraph(page));
        if (IsValidUtf8(bytes) && !IsValidUtf8(paragraph)) std::abort();
        Parse(dictionary, paragraph, terms);
    }

    CTextSource text{std::string(bytes)};
    while (!text.AtEnd()) Parse(dictionary, text.ReadSentence(), terms);
    return 0;
}

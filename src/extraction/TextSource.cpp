#include "extraction/TextSource.h"

#include "documents/ParagraphText.h"
#include "extraction/DocumentExtractor.h"
#include "platform/Files.h"
#include "text/Dictionary.h"
#include "text/HtmlCharacterReferences.h"
#include "text/TextDecoding.h"

namespace {

constexpr char kEndOfRead = static_cast<char>(0xFF);

/// A table over all byte values marking those that end a read, and the end-of-read byte: one
/// look-up a byte instead of a comparison for each.
constexpr std::array<bool, 256> Ends(std::string_view bytes)
{
    std::array<bool, 256> ends{};
    for (const char c : bytes) ends[static_cast<unsigned char>(c)] = true;
    ends[static_cast<unsigned char>(kEndOfRead)] = true;
    return ends;
}

constexpr std::array<bool, 256> kSentenceEnds = Ends(".?!");
constexpr std::array<bool, 256> kLineEnds = Ends("\n");
constexpr std::array<bool, 256> kSentenceAndLineEnds = Ends(".?!\n");

/// The paragraphs of an EPUB's chapters, each read as the HTML extractor reads a page's body, a
/// blank line between them.
std::string ChaptersText(std::vector<std::string>& chapters, std::size_t maxTextBytes)
{
    CParagraphText text(maxTextBytes);
    for (std::string& chapter : chapters) {
        auto decoded = DecodeDocument(std::move(chapter), DocumentMarkup::Html);
        if (!decoded) continue;
        CTextSource source(std::move(*decoded));
        if (CHtmlFileExtractor::FindBody(source)) {
            for (int c = source.ReadChar(); c >= 0 && c != '>'; c = source.ReadChar()) {
            }
        } else {
            source.Rewind();
        }
        while (!source.AtEnd()) text.AddParagraph(DecodeCharacterReferences(CHtmlFileExtractor::ReadParagraph(source)));
    }
    return text.TakeText();
}

/// A dictionary word, or an inflection the dictionary keeps only the base of.
bool IsEnglishWord(const IDictionary& dictionary, std::string_view word)
{
    const auto known = [&](std::string_view form) {
        const DictionaryAnswer answer = dictionary.GetPartOfSpeech(form);
        return form.size() > 1 && (answer.scores != 0 || (answer.flags & IDictionary::kIrregularForm) != 0);
    };
    if (known(word)) return true;
    const auto without = [&](std::string_view ending, std::string_view replacement = {}) {
        return word.size() > ending.size() + 2 && word.ends_with(ending) &&
               known(std::string(word.substr(0, word.size() - ending.size())) + std::string(replacement));
    };
    return without("s") || without("es") || without("ies", "y") || without("ed") || without("d") || without("ing") ||
           without("ing", "e") || without("ly");
}

}  // namespace

DocumentText ReadDocumentText(const std::filesystem::path& path, const DocumentReading& reading)
{
    std::string whyNot;
    auto bytes = ReadWholeFile(path, whyNot);
    if (!bytes) return {std::nullopt, whyNot};
    const DocumentFormat format = DetectDocumentFormat(*bytes, path.string());
    if (format != DocumentFormat::Text) {
        try {
            FormattedDocument document = ReadFormattedDocument(format, *bytes, reading);
            bytes.reset();
            std::string text = format == DocumentFormat::Epub
                                   ? ChaptersText(document.chapters, reading.limits.maxTextBytes)
                                   : std::move(document.text);
            return {std::move(text), {}, format, std::move(document.title), document.pages};
        } catch (const DocumentError& error) {
            return {std::nullopt, error.what(), format};
        }
    }
    const auto markup = IsHtmlDocument(path.string()) ? DocumentMarkup::Html : DocumentMarkup::PlainText;
    auto text = DecodeDocument(std::move(*bytes), markup);
    if (!text) return {std::nullopt, "not a text or HTML document"};
    return {std::move(text), {}};
}

std::function<bool(std::string_view)> EnglishWordTest(const IDictionary& dictionary)
{
    return [&dictionary](std::string_view word) { return IsEnglishWord(dictionary, word); };
}

CTextSource::CTextSource(std::string text, bool blankLinesEndSentences)
    : text_(std::move(text)), blankLinesEndSentences_(blankLinesEndSentences)
{
    DropCarriageReturnsOfLineEnds(text_);
}

std::string_view CTextSource::ReadUntil(const std::array<bool, 256>& ends)
{
    const std::string_view text(text_);
    const std::size_t start = position_;
    while (position_ < text.size() && !ends[static_cast<unsigned char>(text[position_])]) ++position_;
    if (position_ == text.size()) return text.substr(start);
    // The end-of-read byte vanishes; any other end stays with the text it ends.
    if (text[position_++] == kEndOfRead) return text.substr(start, position_ - 1 - start);
    return text.substr(start, position_ - start);
}

std::string_view CTextSource::ReadSentence()
{
    if (!blankLinesEndSentences_) return ReadUntil(kSentenceEnds);
    // Read on over single line ends; a blank line ends the sentence, its second line end passed
    // over. (A reader's text is UTF-8, so no end-of-read byte vanishes inside such a sentence.)
    const std::size_t start = position_;
    for (;;) {
        ReadUntil(kSentenceAndLineEnds);
        const std::size_t end = position_;
        const bool lineEnd = end > start && text_[end - 1] == '\n';
        if (lineEnd && !AtEnd() && text_[position_] == '\n') {
            ++position_;
            return std::string_view(text_).substr(start, end - start);
        }
        if (lineEnd && !AtEnd()) continue;
        const bool vanished = end > start && text_[end - 1] == kEndOfRead;
        return std::string_view(text_).substr(start, end - start - (vanished ? 1 : 0));
    }
}

std::string_view CTextSource::ReadLine() { return ReadUntil(kLineEnds); }

int CTextSource::ReadChar()
{
    if (AtEnd()) return -1;
    const char c = text_[position_++];
    return c == kEndOfRead ? -1 : static_cast<unsigned char>(c);
}

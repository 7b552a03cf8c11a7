/*
 * Turns a file into UTF-8 text and hands that text out by sentence, line or byte. ReadDocumentText
 * sends recognised formats through their reader and decodes anything else as it stands, HTML tags
 * included. ReadParsedText builds on it and reduces an HTML page to paragraphs with the extractor
 * calls that EPUB chapters also get. The reads of CTextSource share one position, so each starts
 * where the last one stopped.
 */
#include "extraction/TextSource.h"

#include "documents/ParagraphText.h"
#include "extraction/DocumentExtractor.h"
#include "platform/Files.h"
#include "text/Dictionary.h"
#include "text/TextDecoding.h"

#include <algorithm>

namespace {

// No UTF-8 sequence contains this byte, so it cannot cut a valid character in two.
constexpr char kEndOfRead = static_cast<char>(0xFF);

/// A table over all byte values marking those that end a read, and the end-of-read byte: one
/// look-up a byte instead of a comparison for each.
constexpr std::array<bool, 256> Ends(std::string_view bytes)
{
    std::array<bool, 256> ends{};
    // Where char is signed, 0xFF without the cast would index the table at -1.
    for (const char c : bytes) ends[static_cast<unsigned char>(c)] = true;
    ends[static_cast<unsigned char>(kEndOfRead)] = true;
    return ends;
}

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
        // The search for the tag may have moved the position, so a chapter without one is read
        // from its first byte.
        if (!CHtmlFileExtractor::PassBodyTag(source)) source.Rewind();
        CHtmlFileExtractor::ReadParagraphs(source, text);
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
        // The stem must keep at least three bytes: "used" fails for "ed" (4 > 4) but passes for
        // "d" (4 > 3), which tests "use".
        return word.size() > ending.size() + 2 && word.ends_with(ending) &&
               known(std::string(word.substr(0, word.size() - ending.size())) + std::string(replacement));
    };
    // "making" fails as "mak" and is then found as "make" by the second "ing" rule.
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
            // Kept inside the try so that a DocumentError raised while the chapters are joined
            // also comes back as a reason.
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

DocumentText ReadParsedText(const std::filesystem::path& path, const DocumentReading& reading)
{
    DocumentText document = ReadDocumentText(path, reading);
    // Only decoded HTML goes further; the text of the other formats has already been through a
    // reader.
    if (!document.text || document.format != DocumentFormat::Text || !IsHtmlDocument(path.string())) return document;
    CTextSource page(std::move(*document.text));
    CHtmlFileExtractor::PassBodyTag(page);  // a page without a body has no text to parse
    try {
        CParagraphText text(reading.limits.maxTextBytes);
        CHtmlFileExtractor::ReadParagraphs(page, text);
        document.text = text.TakeText();
    } catch (const DocumentError& error) {
        return {std::nullopt, error.what(), document.format};
    }
    return document;
}

std::function<bool(std::string_view)> EnglishWordTest(const IDictionary& dictionary)
{
    return [&dictionary](std::string_view word) { return IsEnglishWord(dictionary, word); };
}

CTextSource::CTextSource(std::string text) : text_(std::move(text)) { DropCarriageReturnsOfLineEnds(text_); }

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

bool CTextSource::PassBlankLine()
{
    std::size_t at = position_;
    while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t')) ++at;
    if (at < text_.size() && text_[at] != '\n') return false;
    // Text that ends in spaces has no line feed to step over, so the minimum keeps the position
    // from passing the size.
    position_ = std::min(at + 1, text_.size());
    return true;
}

std::string_view CTextSource::ReadSentence()
{
    // Read on over single line ends up to a stop mark, a blank line or the end of a read.
    const std::size_t start = position_;
    // "Big\ncat." comes back whole, because the line after the first line feed is not blank.
    // "Title\n\nText." gives "Title\n" first, and the next read starts at "Text.".
    for (;;) {
        ReadUntil(kSentenceAndLineEnds);
        // Taken before PassBlankLine moves the position, so the blank line stays out of the
        // returned view.
        const std::size_t end = position_;
        const bool lineEnd = end > start && text_[end - 1] == '\n';
        if (lineEnd && PassBlankLine()) return std::string_view(text_).substr(start, end - start);
        if (lineEnd) continue;
        const bool vanished = end > start && text_[end - 1] == kEndOfRead;
        return std::string_view(text_).substr(start, end - start - (vanished ? 1 : 0));
    }
}

std::string_view CTextSource::ReadLine() { return ReadUntil(kLineEnds); }

int CTextSource::ReadChar()
{
    if (AtEnd()) return -1;
    const char c = text_[position_++];
    // The 0xFF byte is consumed although -1 is returned, so only AtEnd tells it from the end of
    // the text.
    return c == kEndOfRead ? -1 : static_cast<unsigned char>(c);
}

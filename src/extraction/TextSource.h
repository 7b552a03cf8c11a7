#pragma once

#include "documents/DocumentReaders.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class IDictionary;

/// A document's text in UTF-8, decoded once as it is read, or why there is none: the system's
/// reason it cannot be read, or that it is not a text or HTML document.
struct DocumentText {
    std::optional<std::string> text;
    std::string whyNot;
    DocumentFormat format = DocumentFormat::Text;
    std::string title = {};  ///< of a PDF, DOCX, ODT or EPUB file; empty for text and HTML
    int pages = 0;           ///< of a PDF; 0 for the other formats
};

/// Reads a document by its format (DetectDocumentFormat): a PDF, DOCX, ODT or EPUB file through its
/// reader, as plain text (an EPUB's chapters read as HTML pages are, a blank line between their
/// paragraphs); anything else decoded as it is, an HTML document (IsHtmlDocument) by the
/// character set it declares. Why a file cannot be read names the cause, not the file.
DocumentText ReadDocumentText(const std::filesystem::path& path, const DocumentReading& reading = {});

/// The word test for joining words hyphenated at a PDF line end: the word, or the word without a
/// regular ending (-s, -es, -ies, -ed, -ing, -ly), is an English word of the dictionary. The
/// dictionary must outlive the test.
std::function<bool(std::string_view)> EnglishWordTest(const IDictionary& dictionary);

/// A document's text read the way the extractors read a file opened in text mode: CR LF arrives
/// as LF, and a 0xFF byte ends the current read and vanishes. Reads are views into the source's
/// own copy of the text: they live as long as the source.
class CTextSource {
public:
    /// With `blankLinesEndSentences` (the text a PDF, office or EPUB reader made, whose blank lines
    /// are the file's paragraph ends), a sentence also ends with its paragraph, so that a heading
    /// is not read into the sentence after it.
    explicit CTextSource(std::string text, bool blankLinesEndSentences = false);

    bool AtEnd() const { return position_ >= text_.size(); }
    /// Bytes up to and including the first '.', '?' or '!' (or blank line, see the constructor).
    std::string_view ReadSentence();
    /// Bytes up to and including the first line feed.
    std::string_view ReadLine();
    /// The next byte, or -1 at the end and for a 0xFF byte (which ends a read).
    int ReadChar();
    /// Steps back over the byte just read.
    void Unread() { --position_; }
    /// Back to the first byte.
    void Rewind() { position_ = 0; }

private:
    /// Bytes up to and including the first byte `ends` marks (a table over all byte values).
    std::string_view ReadUntil(const std::array<bool, 256>& ends);

    std::string text_;
    std::size_t position_ = 0;
    bool blankLinesEndSentences_;
};

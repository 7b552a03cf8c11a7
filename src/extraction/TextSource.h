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

/// A document's text as the extraction parses it: an HTML page (IsHtmlDocument) that is not a PDF,
/// office or EPUB file as the paragraphs of its body, a blank line between them, the way an EPUB's
/// chapters are read; any other document as ReadDocumentText reads it. So every format reaches
/// the sentence reader (CTextSource) as paragraphs ended by blank lines.
DocumentText ReadParsedText(const std::filesystem::path& path, const DocumentReading& reading = {});

/// The word test for joining words hyphenated at a PDF line end: the word, or the word without a
/// regular ending (-s, -es, -ies, -ed, -ing, -ly), is an English word of the dictionary. The
/// dictionary must outlive the test.
std::function<bool(std::string_view)> EnglishWordTest(const IDictionary& dictionary);

/// A document's text read the way the extractors read a file opened in text mode: CR LF arrives
/// as LF, and a 0xFF byte ends the current read and vanishes. Reads are views into the source's
/// own copy of the text: they live as long as the source.
class CTextSource {
public:
    explicit CTextSource(std::string text);

    bool AtEnd() const { return position_ >= text_.size(); }
    /// Bytes up to and including the first '.', '?' or '!', or up to and including the line end
    /// before a blank line (empty or spaces and tabs alone), which is passed over: a paragraph's
    /// end ends its sentence, in every format, so that a heading standing on its own line is not
    /// read into the sentence after it. A single line end does not end a sentence: the lines of a
    /// wrapped paragraph read as one.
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
    /// Passes over the blank line that starts here, or the spaces and tabs before the end of the
    /// text; false, reading nothing, when the line holds more.
    bool PassBlankLine();

    std::string text_;
    std::size_t position_ = 0;
};

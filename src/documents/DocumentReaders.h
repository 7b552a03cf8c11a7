#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "documents/DocumentFormat.h"

/// A document that cannot be read: damaged, locked with a password, or refused as hostile or too
/// large. The message says why in the user's terms; the caller names the file.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Caps on what one document may cost to read, set in the profile's [Documents] section.
struct DocumentLimits {
    int maxPages = 2000;                   ///< PDF pages read at most
    std::size_t maxTextBytes = 64u << 20;  ///< extracted text at most
};

/// How documents are read.
struct DocumentReading {
    DocumentLimits limits;
    /// Whether a word is an English word, for joining words hyphenated at a line end; without it
    /// only words the document itself holds elsewhere are joined.
    std::function<bool(std::string_view)> isWord;
};

/// What a PDF, DOCX, ODT or EPUB file holds for the analysis.
struct FormattedDocument {
    DocumentFormat format = DocumentFormat::Text;
    /// The text in reading order: lines as laid out (one line a paragraph where the file has no
    /// lines), a blank line between paragraphs. Empty for an EPUB, whose text is in its chapters.
    std::string text;
    std::string title;  ///< from the file's metadata, else its first heading or line
    int pages = 0;      ///< a PDF's page count; 0 for the other formats
    /// An EPUB's spine: its XHTML documents in reading order, as stored (the HTML reader decodes them).
    std::vector<std::string> chapters;
};

/// Reads a PDF, DOCX, ODT or EPUB file's bytes (format Text is a logic error). Throws
/// DocumentError when the file cannot be read.
FormattedDocument ReadFormattedDocument(DocumentFormat format, const std::string& bytes,
                                        const DocumentReading& reading);

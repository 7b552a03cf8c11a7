#pragma once

#include <string_view>

/// What a document file holds, as far as reading its text is concerned.
enum class DocumentFormat {
    Text,  ///< plain text or an HTML page: decoded as it is
    Pdf,
    Docx,
    Odt,
    Epub,
};

/// The format of a document: by its first bytes (a PDF header, a zip archive's first entry) first,
/// then by its extension (any case). A zip archive that names neither an ODF nor an EPUB type in
/// its stored "mimetype" entry is a DOCX when it holds word/document.xml or is named .docx; other
/// archives, and everything else, count as text (whose decoder then tells text from binary data).
DocumentFormat DetectDocumentFormat(std::string_view bytes, std::string_view path);

/// Whether a file name ends in .pdf, .docx, .odt or .epub, in any case.
bool HasFormattedDocumentExtension(std::string_view path);

/// The format's name as users know it ("PDF", "DOCX", "ODT", "EPUB", "text").
std::string_view FormatName(DocumentFormat format);

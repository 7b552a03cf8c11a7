/*
 * Hands a document's bytes to the one reader that matches its format, letting that reader's result
 * or DocumentError pass through unchanged.
 */
#include "documents/DocumentReaders.h"

#include "documents/FormatReaders.h"

FormattedDocument ReadFormattedDocument(DocumentFormat format, const std::string& bytes, const DocumentReading& reading)
{
    switch (format) {
        case DocumentFormat::Pdf:
            return ReadPdf(bytes, reading);
        case DocumentFormat::Docx:
            return ReadDocx(bytes, reading);
        case DocumentFormat::Odt:
            return ReadOdt(bytes, reading);
        case DocumentFormat::Epub:
            return ReadEpub(bytes, reading);
        case DocumentFormat::Text:
            break;
    }
    // Reached for Text; a logic_error is no DocumentError, so handlers for unreadable files do not
    // catch it.
    throw std::logic_error("ReadFormattedDocument is for PDF, DOCX, ODT and EPUB files");
}

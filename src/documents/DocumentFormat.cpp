#include "documents/DocumentFormat.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr std::string_view kZipSignature("PK\x03\x04", 4);
/// Where a zip archive's first entry's name starts: after its fixed 30-byte local header.
constexpr std::size_t kFirstEntryName = 30;
/// PDF readers accept the header anywhere in the first kilobyte; some writers put junk before it.
constexpr std::size_t kPdfHeaderWindow = 1024;

std::string LowerExtension(std::string_view path)
{
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

/// The stored "mimetype" entry ODF and EPUB put first in their archives, uncompressed, so that
/// the type can be read from the bytes without unpacking anything; empty when there is none.
std::string_view StoredMimeType(std::string_view bytes)
{
    if (bytes.size() < kFirstEntryName) return {};
    const auto little16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const bool stored = little16(8) == 0;
    const std::size_t nameLength = little16(26);
    const std::size_t extraLength = little16(28);
    const std::size_t dataLength = little16(18) | little16(20) << 16;
    if (!stored || bytes.substr(kFirstEntryName, nameLength) != "mimetype") return {};
    const std::size_t data = kFirstEntryName + nameLength + extraLength;
    if (data >= bytes.size()) return {};
    return bytes.substr(data, std::min<std::size_t>(dataLength, 100));
}

/// Whether a zip archive names word/document.xml: entry names are stored uncompressed, in each
/// entry's header and again in the directory at the archive's end.
bool NamesWordDocument(std::string_view bytes)
{
    constexpr std::string_view kName = "word/document.xml";
    constexpr std::size_t kWindow = 65536;
    if (bytes.substr(0, kWindow).find(kName) != std::string_view::npos) return true;
    return bytes.size() > kWindow && bytes.substr(bytes.size() - kWindow).find(kName) != std::string_view::npos;
}

}  // namespace

DocumentFormat DetectDocumentFormat(std::string_view bytes, std::string_view path)
{
    const std::string extension = LowerExtension(path);
    // Readers accept a PDF header a little way into the file; so do we, but only where the name
    // does not say otherwise: a text that mentions "%PDF-1.4" near its start stays a text.
    const std::size_t pdfHeader = bytes.substr(0, kPdfHeaderWindow).find("%PDF-");
    if (pdfHeader == 0 || (pdfHeader != std::string_view::npos && (extension == "pdf" || extension.empty())))
        return DocumentFormat::Pdf;
    if (bytes.starts_with(kZipSignature)) {
        const std::string_view type = StoredMimeType(bytes);
        if (type == "application/epub+zip") return DocumentFormat::Epub;
        if (type.starts_with("application/vnd.oasis.opendocument.text")) return DocumentFormat::Odt;
        if (extension == "epub") return DocumentFormat::Epub;
        if (extension == "odt") return DocumentFormat::Odt;
        if (extension == "docx" || NamesWordDocument(bytes)) return DocumentFormat::Docx;
        return DocumentFormat::Text;
    }
    if (extension == "pdf") return DocumentFormat::Pdf;
    if (extension == "docx") return DocumentFormat::Docx;
    if (extension == "odt") return DocumentFormat::Odt;
    if (extension == "epub") return DocumentFormat::Epub;
    return DocumentFormat::Text;
}

bool HasFormattedDocumentExtension(std::string_view path)
{
    const std::string extension = LowerExtension(path);
    return extension == "pdf" || extension == "docx" || extension == "odt" || extension == "epub";
}

std::string_view FormatName(DocumentFormat format)
{
    switch (format) {
        case DocumentFormat::Pdf:
            return "PDF";
        case DocumentFormat::Docx:
            return "DOCX";
        case DocumentFormat::Odt:
            return "ODT";
        case DocumentFormat::Epub:
            return "EPUB";
        case DocumentFormat::Text:
            break;
    }
    return "text";
}

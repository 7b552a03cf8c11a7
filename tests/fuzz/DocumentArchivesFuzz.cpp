// Fuzz target for the readers of zip-and-XML documents: DOCX, ODT and EPUB. An input that starts
// like a zip archive is read whole as each of the three; any other input is an XML part, its
// first byte choosing which, packed into an archive of the format around it, so that the XML
// walks are reached without the fuzzer having to forge checksums. Every input either reads or is
// refused with a DocumentError; what is read is valid UTF-8 and within the text cap.
//
// Built with libFuzzer by scripts/fuzz (clang); the test suite replays the seed corpus, and the
// reader tests' fixtures, through the same function with ReplayMain.cpp.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "documents/DocumentReaders.h"
#include "text/TextDecoding.h"

namespace {

void Require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "document archives: %s\n", property);
    __builtin_trap();
}

std::uint32_t Crc32(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void Little(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

/// A zip archive of stored (uncompressed) entries, in order.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string archive, directory;
    for (const auto& [name, data] : entries) {
        const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
        const std::uint32_t crc = Crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        Little(archive, 0x04034b50, 4);
        Little(archive, 20, 2);
        Little(archive, 0, 2);
        Little(archive, 0, 2);  // stored
        Little(archive, 0, 4);  // time and date
        Little(archive, crc, 4);
        Little(archive, size, 4);
        Little(archive, size, 4);
        Little(archive, static_cast<std::uint32_t>(name.size()), 2);
        Little(archive, 0, 2);
        archive += name + data;
        Little(directory, 0x02014b50, 4);
        Little(directory, 20, 2);
        Little(directory, 20, 2);
        Little(directory, 0, 2);
        Little(directory, 0, 2);
        Little(directory, 0, 4);
        Little(directory, crc, 4);
        Little(directory, size, 4);
        Little(directory, size, 4);
        Little(directory, static_cast<std::uint32_t>(name.size()), 2);
        Little(directory, 0, 2);
        Little(directory, 0, 2);
        Little(directory, 0, 2);
        Little(directory, 0, 2);
        Little(directory, 0, 4);
        Little(directory, offset, 4);
        directory += name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Little(archive, 0x06054b50, 4);
    Little(archive, 0, 4);
    Little(archive, static_cast<std::uint32_t>(entries.size()), 2);
    Little(archive, static_cast<std::uint32_t>(entries.size()), 2);
    Little(archive, static_cast<std::uint32_t>(directory.size()), 4);
    Little(archive, directoryOffset, 4);
    Little(archive, 0, 2);
    return archive;
}

constexpr std::string_view kContainer =
    "<?xml version=\"1.0\"?><container xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
    "<rootfile full-path=\"OEBPS/content.opf\"/></rootfiles></container>";

/// Reads the bytes as the format; a DocumentError is an answer, anything else escapes and is reported.
void Read(DocumentFormat format, const std::string& bytes)
{
    DocumentReading reading;
    reading.limits.maxTextBytes = 1 << 20;
    try {
        const FormattedDocument document = ReadFormattedDocument(format, bytes, reading);
        Require(document.text.size() <= reading.limits.maxTextBytes, "text past the cap");
        Require(IsValidUtf8(document.text), "text is not UTF-8");
        Require(IsValidUtf8(document.title), "title is not UTF-8");
    } catch (const DocumentError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (input.starts_with(std::string_view("PK\x03\x04", 4))) {
        for (const DocumentFormat format : {DocumentFormat::Docx, DocumentFormat::Odt, DocumentFormat::Epub})
            Read(format, input);
        return 0;
    }
    if (input.empty()) return 0;
    const std::string part = input.substr(1);
    switch (static_cast<unsigned char>(input[0]) % 3) {
        case 0:
            Read(DocumentFormat::Docx, StoredZip({{"word/document.xml", part}, {"word/footnotes.xml", part}}));
            break;
        case 1:
            Read(DocumentFormat::Odt, StoredZip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                                                 {"content.xml", part},
                                                 {"meta.xml", part}}));
            break;
        default:
            // The part is the package document; its chapters are named c1.xhtml and c2.xhtml.
            Read(DocumentFormat::Epub, StoredZip({{"mimetype", "application/epub+zip"},
                                                  {"META-INF/container.xml", std::string(kContainer)},
                                                  {"OEBPS/content.opf", part},
                                                  {"OEBPS/c1.xhtml", "<html><body><p>One</p></body></html>"},
                                                  {"OEBPS/c2.xhtml", part}}));
            break;
    }
    return 0;
}

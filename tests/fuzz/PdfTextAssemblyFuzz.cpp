// Fuzz target for the PDF text assembly: the input is read as pages of positioned words (see
// Pages below), put into reading order with running lines dropped and hyphens joined. Any words
// either give text or are refused with a DocumentError when past the cap; the text never starts
// or ends with a line end, never holds more than one blank line in a row, and holds no word the
// pages did not (every letter of it comes from some word).
//
// Built with libFuzzer by scripts/fuzz (clang); the test suite replays the seed corpus through the
// same function with ReplayMain.cpp.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "documents/DocumentReaders.h"
#include "documents/PdfTextAssembly.h"

namespace {

void Require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "pdf text: %s\n", property);
    __builtin_trap();
}

/// Reads the input as records of 8 bytes and a word: a page break flag and font size, then left,
/// top, width and height as bytes scaled to a 612 by 792 page, then a word of up to 7 bytes of
/// letters, digits, hyphens and dots (other bytes are mapped onto them). The words thus stay
/// what the PDF library hands over: no line ends inside them.
std::vector<PdfPage> Pages(const std::uint8_t* data, std::size_t size)
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789-.";
    std::vector<PdfPage> pages(1, PdfPage{612, 792, {}});
    for (std::size_t at = 0; at + 8 <= size;) {
        const std::uint8_t* record = data + at;
        if (record[0] & 0x80) pages.push_back(PdfPage{612, 792, {}});
        const double fontSize = 4 + (record[0] & 0x1F);
        const double left = record[1] * 2.4, top = record[2] * 3.1;
        const double width = record[3] % 64 * 3.0, height = record[4] % 32 + 1;
        const std::size_t length = std::min<std::size_t>(record[5] % 8, size - at - 8);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += kAlphabet[data[at + 8 + i] % (sizeof(kAlphabet) - 1)];
        if (record[6] & 1) text = "\xEF\xAC\x81" + text;  // a ligature
        if (record[6] & 2) text += "\xC2\xAD";            // a soft hyphen
        pages.back().words.push_back({text, left, top, left + width, top + height, fontSize, (record[7] & 1) != 0});
        at += 8 + length;
    }
    return pages;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<PdfPage> pages = Pages(data, size);
    std::array<bool, 256> held{};
    for (const PdfPage& page : pages)
        for (const PdfWord& word : page.words)
            for (const char c : word.text) held[static_cast<unsigned char>(c)] = true;
    for (const char c : {'f', 'i', 'l', 's', 't'}) held[static_cast<unsigned char>(c)] = true;  // of unfolded ligatures
    constexpr std::size_t kCap = 4096;
    try {
        const PdfText text = AssemblePdfText(
            pages, [](std::string_view word) { return word.size() % 3 == 0; }, kCap);
        Require(text.text.size() <= kCap, "text past the cap");
        Require(!text.text.starts_with('\n') && !text.text.ends_with('\n'), "text starts or ends with a line end");
        Require(text.text.find("\n\n\n") == std::string::npos, "two blank lines in a row");
        for (const char c : text.text)
            Require(!IsLetter(c) || held[static_cast<unsigned char>(c)], "a letter no word holds");
    } catch (const DocumentError&) {
    }
    return 0;
}

#include "text/TextDecoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "text/Characters.h"

namespace {

constexpr std::size_t kSniffedBytes = 8192;

/// The formats people keep beside their text that start with bytes text never starts with.
constexpr std::array<std::string_view, 14> kBinarySignatures = {
    std::string_view("%PDF-"),
    std::string_view("PK\x03\x04", 4),        // zip: office documents, EPUB
    std::string_view("\xD0\xCF\x11\xE0", 4),  // older office documents
    std::string_view("\x7F"
                     "ELF"),
    std::string_view("\x89PNG"),
    std::string_view("\xFF\xD8\xFF"),  // JPEG
    std::string_view("GIF8"),
    std::string_view("\x1F\x8B"),  // gzip
    std::string_view("BZh"),
    std::string_view("\xFD"
                     "7zXZ",
                     5),
    std::string_view("7z\xBC\xAF\x27\x1C"),
    std::string_view("Rar!"),
    std::string_view("\x28\xB5\x2F\xFD"),  // zstd
    std::string_view("MZ\x90\x00", 4),     // Windows executables
};

/// Control bytes that text has no use for (tab, line and page ends and escape are not counted),
/// as a table over all byte values: one look-up a byte.
constexpr std::array<bool, 256> kStrayControls = [] {
    std::array<bool, 256> stray{};
    for (int byte = 0; byte < 0x20; ++byte) stray[byte] = true;
    for (const char allowed : {'\t', '\n', '\r', '\f', '\v', '\x1B'}) stray[static_cast<unsigned char>(allowed)] = false;
    stray[0x7F] = true;
    return stray;
}();

bool HasBinarySignature(std::string_view bytes)
{
    return std::any_of(kBinarySignatures.begin(), kBinarySignatures.end(),
                       [&](std::string_view signature) { return bytes.starts_with(signature); });
}

enum class Utf16 { LittleEndian, BigEndian };

/// UTF-16 without a byte order mark: zero bytes on one side of most pairs, as ASCII-range text
/// in UTF-16 has.
std::optional<Utf16> GuessUtf16(std::string_view sample)
{
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
        evenZeros += sample[i] == 0;
        oddZeros += sample[i + 1] == 0;
    }
    const std::size_t pairs = sample.size() / 2;
    if (pairs < 2) return std::nullopt;
    if (oddZeros * 2 > pairs && evenZeros * 20 < oddZeros) return Utf16::LittleEndian;
    if (evenZeros * 2 > pairs && oddZeros * 20 < evenZeros) return Utf16::BigEndian;
    return std::nullopt;
}

std::string DecodeUtf16(std::string_view bytes, Utf16 order)
{
    std::string text;
    text.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(order == Utf16::LittleEndian ? first | second << 8 : first << 8 | second);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(text, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    if (bytes.size() % 2 != 0) AppendUtf8(text, 0xFFFD);  // a cut-off last unit
    return text;
}

std::string DecodeWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) AppendUtf8(text, Windows1252Character(static_cast<unsigned char>(byte)));
    return text;
}

/// UTF-8 with each byte that starts no valid sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Character c = FirstCharacter(bytes.substr(at));
        if (c.code == 0xFFFD && c.size == 1)
            AppendUtf8(text, 0xFFFD);
        else
            text.append(bytes.substr(at, c.size));
        at += c.size;
    }
    return text;
}

/// Through the C library's converters, for the character sets pages declare beyond UTF-8 and
/// Windows-1252; nothing when the set is unknown to it. Bytes it cannot convert become U+FFFD.
std::optional<std::string> DecodeWithIconv(std::string_view bytes, const std::string& charset)
{
    const iconv_t converter = iconv_open("UTF-8", charset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    const std::unique_ptr<void, int (*)(iconv_t)> closer(converter, iconv_close);
    std::string text;
    std::array<char, 16384> buffer{};
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
        text.append(buffer.data(), buffer.size() - outLeft);
        if (converted == static_cast<std::size_t>(-1) && errno != E2BIG) {
            AppendUtf8(text, 0xFFFD);  // an invalid or cut-off sequence: one byte passed over
            ++in;
            --inLeft;
        }
    }
    return text;
}

bool IsUtf8Label(std::string_view charset)
{
    return charset == "utf-8" || charset == "utf8";
}

bool IsWindows1252Label(std::string_view charset)
{
    // Pages that say Latin-1 or ASCII are read as Windows-1252, as browsers read them.
    for (std::string_view label : {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1",
                                   "latin1", "l1", "ascii", "us-ascii", "iso-ir-100", "cp819", "ibm819"})
        if (charset == label) return true;
    return false;
}

/// The page decoded by the character set it declares, or nothing when it declares none this
/// reader can use (UTF-16 cannot be declared inside the page itself).
std::optional<std::string> DecodeByDeclaration(std::string& bytes)
{
    const std::string charset = DeclaredCharset(bytes);
    if (charset.empty() || charset.starts_with("utf-16") || charset.starts_with("utf16")) return std::nullopt;
    if (IsUtf8Label(charset)) return IsValidUtf8(bytes) ? std::move(bytes) : RepairUtf8(bytes);
    if (IsWindows1252Label(charset)) return DecodeWindows1252(bytes);
    return DecodeWithIconv(bytes, charset);
}

}  // namespace

bool IsValidUtf8(std::string_view bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        // Eight ASCII bytes at a time: most text is mostly ASCII.
        if (end - at >= 8) {
            std::uint64_t block;
            std::memcpy(&block, at, 8);
            if ((block & 0x8080808080808080ull) == 0) {
                at += 8;
                continue;
            }
        }
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t size;
        unsigned char low = 0x80;   // the range of the byte after the lead: no overlongs, surrogates or
        unsigned char high = 0xBF;  // values past U+10FFFF
        if (lead >= 0xC2 && lead <= 0xDF) {
            size = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            size = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            size = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end - at < static_cast<std::ptrdiff_t>(size) || at[1] < low || at[1] > high) return false;
        for (std::size_t k = 2; k < size; ++k)
            if ((at[k] & 0xC0) != 0x80) return false;
        at += size;
    }
    return true;
}

bool LooksBinary(std::string_view bytes)
{
    if (HasBinarySignature(bytes)) return true;
    const std::string_view sample = bytes.substr(0, kSniffedBytes);
    std::size_t controls = 0;
    for (const char c : sample) controls += kStrayControls[static_cast<unsigned char>(c)];
    // One stray control byte in 64 is more than any text has; a single NUL is still text.
    return controls >= 2 && controls * 64 > sample.size();
}

std::string DeclaredCharset(std::string_view html)
{
    std::string head(html.substr(0, 4096));
    for (char& c : head) c = ToAsciiLower(c);
    for (std::size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5)) {
        const std::size_t close = head.find('>', meta);
        const std::string_view tag =
            std::string_view(head).substr(meta, close == std::string::npos ? std::string::npos : close - meta);
        // <meta charset="utf-8"> and <meta http-equiv="Content-Type" content="text/html; charset=utf-8">
        const std::size_t name = tag.find("charset");
        if (name == std::string_view::npos) continue;
        std::size_t at = name + 7;
        while (at < tag.size() && (tag[at] == ' ' || tag[at] == '=' || tag[at] == '"' || tag[at] == '\'')) ++at;
        std::size_t end = at;
        while (end < tag.size() && (IsAsciiLetterOrDigit(tag[end]) || std::strchr("-_.:", tag[end]) != nullptr)) ++end;
        if (end > at) return std::string(tag.substr(at, end - at));
    }
    return {};
}

std::optional<std::string> DecodeDocument(std::string bytes, DocumentMarkup markup)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
        return IsValidUtf8(bytes) ? std::move(bytes) : RepairUtf8(bytes);
    }
    if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(std::string_view(bytes).substr(2), Utf16::LittleEndian);
    if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(std::string_view(bytes).substr(2), Utf16::BigEndian);
    if (HasBinarySignature(bytes)) return std::nullopt;
    if (const auto order = GuessUtf16(std::string_view(bytes).substr(0, kSniffedBytes)))
        return DecodeUtf16(bytes, *order);
    if (LooksBinary(bytes)) return std::nullopt;
    if (markup == DocumentMarkup::Html)
        if (auto declared = DecodeByDeclaration(bytes)) return declared;
    if (IsValidUtf8(bytes)) return bytes;
    return DecodeWindows1252(bytes);
}

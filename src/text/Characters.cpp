#include "text/Characters.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

namespace characters_detail {

Character DecodeMultiByte(std::string_view text)
{
    utf8proc_int32_t code = 0;
    const auto size = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                       static_cast<utf8proc_ssize_t>(text.size()), &code);
    if (size <= 0) return {0xFFFD, 1};
    return {static_cast<char32_t>(code), static_cast<std::size_t>(size)};
}

Character DecodeLastMultiByte(std::string_view text)
{
    // A character starts at the last byte that is not a continuation byte (10xxxxxx), at most
    // four bytes back.
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const Character c = DecodeMultiByte(text.substr(start));
    if (start + c.size == text.size()) return c;
    return {0xFFFD, 1};
}

namespace {

utf8proc_category_t CategoryOf(char32_t c)
{
    return utf8proc_category(static_cast<utf8proc_int32_t>(c));
}

}  // namespace

bool IsLetterBeyondAscii(char32_t c)
{
    switch (CategoryOf(c)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        // Combining marks belong to the letter before them: "café" written with a combining accent
        // is one word, as is a word of an Indic script with its vowel signs.
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
            return true;
        default:
            return false;
    }
}

bool IsDigitBeyondAscii(char32_t c)
{
    return CategoryOf(c) == UTF8PROC_CATEGORY_ND;
}
bool IsUpperBeyondAscii(char32_t c)
{
    return CategoryOf(c) == UTF8PROC_CATEGORY_LU;
}
bool IsLowerBeyondAscii(char32_t c)
{
    return CategoryOf(c) == UTF8PROC_CATEGORY_LL;
}

namespace {

utf8proc_int32_t CounterpartForMatching(utf8proc_int32_t code, void*)
{
    return static_cast<utf8proc_int32_t>(AsciiCounterpart(static_cast<char32_t>(code)));
}

/// The matching form, with the `extra` options of utf8proc (marks stripped), or nothing for bytes
/// that are not UTF-8.
std::optional<std::string> MatchingFormOfUtf8(std::string_view text, int extra = 0)
{
    utf8proc_uint8_t* mapped = nullptr;
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPAT | UTF8PROC_COMPOSE |
                                                        UTF8PROC_IGNORE | UTF8PROC_CASEFOLD | extra);
    const auto size = utf8proc_map_custom(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                          static_cast<utf8proc_ssize_t>(text.size()), &mapped, options,
                                          CounterpartForMatching, nullptr);
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    if (size < 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(size));
}

}  // namespace

bool MatchingFormsEqual(std::string_view a, std::string_view b)
{
    return MatchingForm(a) == MatchingForm(b);
}

std::uint64_t HashOfMatchingForm(std::string_view text)
{
    std::uint64_t hash = kHashStart;
    for (char c : MatchingForm(text)) hash = (hash ^ static_cast<unsigned char>(c)) * kHashFactor;
    return hash;
}

}  // namespace characters_detail

namespace {

/// The characters of the bytes 0x80-0x9F in Windows-1252; the five it leaves undefined stand for
/// the control characters of the same number.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t Windows1252Character(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t CharacterCount(std::string_view text)
{
    // Every character has one byte that is not a continuation byte (10xxxxxx).
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view WithoutLastCharacters(std::string_view text, std::size_t count)
{
    for (; count > 0 && !text.empty(); --count) text.remove_suffix(LastCharacter(text).size);
    return text;
}

std::string_view CharacterFromEnd(std::string_view text, std::size_t back)
{
    const std::string_view upTo = WithoutLastCharacters(text, back);
    if (upTo.empty()) return {};
    return upTo.substr(upTo.size() - LastCharacter(upTo).size);
}

bool IsSpaceBeyondAscii(char32_t c)
{
    return c == 0x85 || characters_detail::CategoryOf(c) == UTF8PROC_CATEGORY_ZS || c == 0x2028 || c == 0x2029;
}

char32_t AsciiCounterpart(char32_t c)
{
    switch (c) {
        case 0x2018:  // ‘
        case 0x2019:  // ’
        case 0x201A:  // ‚
        case 0x201B:  // ‛
        case 0x2032:  // ′
        case 0x02BC:  // ʼ
            return '\'';
        case 0x201C:  // “
        case 0x201D:  // ”
        case 0x201E:  // „
        case 0x201F:  // ‟
        case 0x2033:  // ″
        case 0x00AB:  // «
        case 0x00BB:  // »
            return '"';
        case 0x2010:  // hyphen
        case 0x2011:  // non-breaking hyphen
        case 0x2012:  // figure dash
        case 0x2013:  // –
        case 0x2014:  // —
        case 0x2015:  // horizontal bar
        case 0x2212:  // minus sign
            return '-';
        case 0x2026:  // …
            return '.';
        default:
            return c;
    }
}

std::string MatchingForm(std::string_view text)
{
    if (!IsAscii(text))
        if (auto form = characters_detail::MatchingFormOfUtf8(text)) return std::move(*form);
    // ASCII, or bytes that are not UTF-8 (nothing the program decoded): fold what is ASCII.
    std::string lower(text);
    for (char& c : lower) c = ToAsciiLower(c);
    return lower;
}

namespace {

/// Each character of the text lowered by `lower`, which gets the character and its UTF-8 form; a
/// byte that is not UTF-8 is kept as it is.
template <typename Lower>
std::string LowerEachCharacter(std::string_view text, Lower&& lower)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Character c = FirstCharacter(text.substr(at));
        if (c.code < 0x80 || (c.code == 0xFFFD && c.size == 1))
            result += ToAsciiLower(text[at]);
        else
            lower(result, c, text.substr(at, c.size));
        at += c.size;
    }
    return result;
}

std::size_t EncodeLower(char32_t c, utf8proc_uint8_t (&encoded)[4])
{
    return static_cast<std::size_t>(utf8proc_encode_char(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)), encoded));
}

}  // namespace

std::string MatchingFormWithoutMarks(std::string_view text)
{
    if (IsAscii(text)) return MatchingForm(text);
    if (auto form = characters_detail::MatchingFormOfUtf8(text, UTF8PROC_STRIPMARK)) return std::move(*form);
    return MatchingForm(text);
}

std::string ToLowerCopy(std::string_view text)
{
    if (IsAscii(text)) return MatchingForm(text);
    return LowerEachCharacter(text, [](std::string& lower, Character c, std::string_view) {
        utf8proc_uint8_t encoded[4];
        lower.append(reinterpret_cast<const char*>(encoded), EncodeLower(c.code, encoded));
    });
}

std::string ToLowerKeepingOffsets(std::string_view text)
{
    if (IsAscii(text)) return MatchingForm(text);
    return LowerEachCharacter(text, [](std::string& lower, Character c, std::string_view written) {
        utf8proc_uint8_t encoded[4];
        const std::size_t size = EncodeLower(c.code, encoded);
        if (size == written.size())
            lower.append(reinterpret_cast<const char*>(encoded), size);
        else
            lower.append(written);
    });
}

#pragma once

// Text is UTF-8 everywhere inside the program. A character is one Unicode code point: letters are
// the Unicode letters (with the combining marks that belong to them), digits the decimal digits.
// Comparisons that ignore case compare matching forms: compatibility-normalised (NFKC: ligatures
// unfolded, the no-break space a space), typographic punctuation read as its ASCII counterpart,
// case-folded. ASCII text takes a fast path through every function here and gives what the ASCII
// rules always gave.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Bytes -----------------------------------------------------------------------------------------

inline bool IsAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}
// GCC reports the word loads of the long branches as out of bounds once IsAscii is inlined for a
// literal shorter than a word, though those branches never run for it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
inline bool IsAscii(std::string_view text)
{
    // Whole machine words, the last one overlapping the one before: the words asked about are
    // short, and a byte loop costs more than the rest of the question.
    const auto load = [&](std::size_t at, auto word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        return static_cast<std::uint64_t>(word);
    };
    const std::size_t size = text.size();
    std::uint64_t bits = 0;
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 <= size; at += 8) bits |= load(at, std::uint64_t{});
        bits |= load(size - 8, std::uint64_t{});
    } else if (size >= 4) {
        bits = load(0, std::uint32_t{}) | load(size - 4, std::uint32_t{});
    } else {
        for (const char c : text) bits |= static_cast<unsigned char>(c);
    }
    return (bits & 0x8080808080808080ull) == 0;
}
#pragma GCC diagnostic pop
inline bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}
inline bool IsAsciiLetterOrDigit(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c);
}
inline char ToAsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Space, tab, line feed, carriage return, vertical tab, form feed.
inline bool IsWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Removes white space at both ends.
inline std::string_view TrimWhiteSpace(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

/// Removes the character ' ' (only that one) at both ends.
inline std::string_view TrimSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// ASCII letters compared ignoring case, every other byte exactly: for markup and file formats,
/// whose keywords are ASCII.
inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToAsciiLower(x) == ToAsciiLower(y); });
}

// Characters ------------------------------------------------------------------------------------

/// One decoded character and the number of bytes it takes. A byte that starts no valid UTF-8
/// sequence decodes as U+FFFD taking that one byte, so that a walk over any bytes moves on.
struct Character {
    char32_t code;
    std::size_t size;
};

namespace characters_detail {
Character DecodeMultiByte(std::string_view text);
Character DecodeLastMultiByte(std::string_view text);
bool IsLetterBeyondAscii(char32_t c);
bool IsDigitBeyondAscii(char32_t c);
bool IsUpperBeyondAscii(char32_t c);
bool IsLowerBeyondAscii(char32_t c);
}  // namespace characters_detail

/// The first character of a non-empty text.
inline Character FirstCharacter(std::string_view text)
{
    return IsAscii(text.front()) ? Character{static_cast<char32_t>(text.front()), 1}
                                 : characters_detail::DecodeMultiByte(text);
}

/// The last character of a non-empty text.
inline Character LastCharacter(std::string_view text)
{
    return IsAscii(text.back()) ? Character{static_cast<char32_t>(text.back()), 1}
                                : characters_detail::DecodeLastMultiByte(text);
}

/// Appends the character in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

/// The character a byte of Windows-1252 stands for: Latin-1, with typographic punctuation and a
/// few letters in 0x80-0x9F.
char32_t Windows1252Character(unsigned char byte);

/// How many characters a UTF-8 text has.
std::size_t CharacterCount(std::string_view text);

/// The text without its last `count` characters (the whole text gone when it has fewer).
std::string_view WithoutLastCharacters(std::string_view text, std::size_t count);

/// The character `back` places before the last one (0: the last), as text; empty when the text
/// is shorter.
std::string_view CharacterFromEnd(std::string_view text, std::size_t back);

inline bool IsLetter(char32_t c)
{
    return c < 0x80 ? (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') : characters_detail::IsLetterBeyondAscii(c);
}
inline bool IsDigit(char32_t c)
{
    return c < 0x80 ? c >= '0' && c <= '9' : characters_detail::IsDigitBeyondAscii(c);
}
inline bool IsLetterOrDigit(char32_t c)
{
    return IsLetter(c) || IsDigit(c);
}
inline bool IsUpper(char32_t c)
{
    return c < 0x80 ? c >= 'A' && c <= 'Z' : characters_detail::IsUpperBeyondAscii(c);
}
inline bool IsLower(char32_t c)
{
    return c < 0x80 ? c >= 'a' && c <= 'z' : characters_detail::IsLowerBeyondAscii(c);
}
// A byte is not a character: decode it first, or ask the ASCII functions above.
bool IsLetter(char) = delete;
bool IsDigit(char) = delete;
bool IsLetterOrDigit(char) = delete;
bool IsUpper(char) = delete;
bool IsLower(char) = delete;

/// Spaces beyond ASCII (the no-break space, the typographic spaces, the line and paragraph
/// separators) that separate words as ' ' does.
bool IsSpaceBeyondAscii(char32_t c);

/// The ASCII character typographic punctuation stands for (’ and ‘ the apostrophe, “ and ” the
/// quote, the dashes '-', the ellipsis '.'); any other character itself.
char32_t AsciiCounterpart(char32_t c);

/// Calls `visit(character, offset)` for each character of the text in order.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit&& visit)
{
    for (std::size_t at = 0; at < text.size();) {
        const Character c = FirstCharacter(text.substr(at));
        visit(c.code, at);
        at += c.size;
    }
}

inline bool ContainsLetter(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Character c = FirstCharacter(text.substr(at));
        if (IsLetter(c.code)) return true;
        at += c.size;
    }
    return false;
}

inline bool StartsWithLetter(std::string_view text)
{
    return !text.empty() && IsLetter(FirstCharacter(text).code);
}

// Texts compared ignoring case -----------------------------------------------------------------

/// The form two texts share when they are equal ignoring case: NFKC, typographic punctuation as
/// ASCII, default-ignorable characters (the soft hyphen) dropped, case-folded ("Größe" and
/// "GRÖSSE" both give "grösse"). ASCII text gives its lower case.
std::string MatchingForm(std::string_view text);

/// The matching form with accents and other combining marks taken off ("naïve" gives "naive",
/// "Café" "cafe"): how an English word list spells the words English borrowed with them.
std::string MatchingFormWithoutMarks(std::string_view text);

namespace characters_detail {
bool MatchingFormsEqual(std::string_view a, std::string_view b);
std::uint64_t HashOfMatchingForm(std::string_view text);
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
constexpr std::uint64_t kHashFactor = 1099511628211ull;
}  // namespace characters_detail

/// Whether the matching forms are equal; ASCII texts are compared in place.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (!IsAscii(a[i]) || !IsAscii(b[i])) return characters_detail::MatchingFormsEqual(a, b);
        // Different ASCII letters after an equal ASCII start never fold to one form.
        if (ToAsciiLower(a[i]) != ToAsciiLower(b[i])) return false;
    }
    if (a.size() == b.size()) return true;
    // The longer text may go on with characters that fold to nothing (a soft hyphen).
    return !IsAscii(a.substr(common)) || !IsAscii(b.substr(common)) ? characters_detail::MatchingFormsEqual(a, b)
                                                                    : false;
}

/// FNV-1a over the matching form: equal for texts that are equal ignoring case.
inline std::uint64_t HashIgnoringCase(std::string_view text)
{
    std::uint64_t hash = characters_detail::kHashStart;
    for (char c : text) {
        if (!IsAscii(c)) return characters_detail::HashOfMatchingForm(text);
        hash = (hash ^ static_cast<unsigned char>(ToAsciiLower(c))) * characters_detail::kHashFactor;
    }
    return hash;
}

/// The text with every letter in lower case (Unicode's simple mapping), other characters as
/// they are: the form a text is stored or shown in when case does not matter.
std::string ToLowerCopy(std::string_view text);

/// The text with each letter in lower case where that takes as many bytes (nearly every letter),
/// so that an offset into it is the same offset into the text.
std::string ToLowerKeepingOffsets(std::string_view text);

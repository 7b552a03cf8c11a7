#pragma once

// Text is single-byte; letters and digits are the ASCII ones, and comparisons that ignore case
// fold ASCII letters only. Bytes 0x80-0xFF are neither letters nor digits.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsLetterOrDigit(char c) { return IsLetter(c) || IsDigit(c); }
inline bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
inline char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

inline std::string ToLowerCopy(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = ToLower(c);
    return lower;
}

inline bool ContainsLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsLetter);
}

/// Space, tab, line feed, carriage return, vertical tab, form feed.
inline bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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

/// FNV-1a over the lower-cased bytes: equal for texts that are equal ignoring case.
inline std::uint64_t HashIgnoringCase(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(ToLower(c))) * 1099511628211ull;
    return hash;
}

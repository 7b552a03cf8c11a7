#pragma once

// The scanning of engine replies: positions are 0-based character indexes and -1 stands for
// "none", so that the adapters read as the scrapes they are. Every read is bounded: no position,
// however computed from a reply, reaches outside the text.

#include <string>
#include <string_view>

using Position = long long;

/// The first occurrence of `marker` that begins at or after `from`; -1 when there is none, or when
/// `from` is negative or beyond the end of the text.
inline Position Find(std::string_view text, std::string_view marker, Position from = 0)
{
    if (from < 0 || from > static_cast<Position>(text.size())) return -1;
    const std::size_t at = text.find(marker, static_cast<std::size_t>(from));
    return at == std::string_view::npos ? -1 : static_cast<Position>(at);
}

/// The first position at or after `from` whose character is one of `characters`; -1 when there is
/// none or `from` lies outside the text.
inline Position FindFirstOf(std::string_view text, std::string_view characters, Position from)
{
    if (from < 0 || from > static_cast<Position>(text.size())) return -1;
    const std::size_t at = text.find_first_of(characters, static_cast<std::size_t>(from));
    return at == std::string_view::npos ? -1 : static_cast<Position>(at);
}

/// The end - start characters from `start`: a start below 0 counts as 0 with the number of
/// characters kept, a negative number gives nothing, and the text's end cuts the rest.
inline std::string Part(std::string_view text, Position start, Position end)
{
    const Position count = end - start;
    if (count <= 0) return {};
    if (start < 0) start = 0;
    if (start >= static_cast<Position>(text.size())) return {};
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

/// The character at a position, or '\0' outside the text.
inline char CharAt(std::string_view text, Position at)
{
    return at >= 0 && at < static_cast<Position>(text.size()) ? text[static_cast<std::size_t>(at)] : '\0';
}

/// The text with every occurrence of `what` (found from left to right in the text as it was)
/// taken out.
inline std::string RemoveAll(std::string_view text, std::string_view what)
{
    std::string kept;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what)) {
        kept.append(text.substr(0, at));
        text.remove_prefix(at + what.size());
    }
    kept.append(text);
    return kept;
}

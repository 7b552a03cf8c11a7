#pragma once

#include <string>
#include <string_view>

/// The text as a JSON string literal, quotes included: quote, backslash and control characters are
/// escaped, and bytes from 0x80 up pass through as they are (the text is UTF-8).
std::string JsonString(std::string_view text);

/// A number as JSON: the shortest form that reads back to the same double.
std::string JsonNumber(double value);

#pragma once

#include <string>
#include <string_view>

/// The text as a JSON string literal, quotes included. Bytes are passed through as they are.
std::string JsonString(std::string_view text);

/// A number as JSON: the shortest form that reads back to the same double.
std::string JsonNumber(double value);

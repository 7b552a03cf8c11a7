#pragma once

#include <string>
#include <string_view>

/// The text with every character reference of HTML ("&amp;", "&eacute;", "&#8217;", "&#x2019;")
/// replaced by its character in UTF-8. An ampersand that starts no known reference stays.
std::string DecodeCharacterReferences(std::string_view text);

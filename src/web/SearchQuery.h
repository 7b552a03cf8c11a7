#pragma once

#include "web/SearchEngines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kNoKeywordsMessage = "Please input keywords first!";
inline constexpr std::string_view kNoResultCountMessage = "Please select total number of results!";
inline constexpr std::string_view kBadYearsMessage =
    "Please write the years as whole numbers, the first one not after the last one.";

/// The query text an engine's requests carry, from the keywords in list order: each trimmed of
/// blanks, its inner blanks turned into "+" (and, for Yahoo and Vivisimo, a keyword of several
/// words wrapped in "%22"), joined as the engine wants them. Nothing when there is no keyword.
/// Control characters are percent-encoded, so that no keyword can end a request line; every other
/// character passes unchanged.
std::optional<std::string> BuildQuery(SearchEngine engine, const std::vector<std::string>& keywords, bool matchAll);

/// The numbers of results the search dialog and the search bar offer; any other may be typed.
inline constexpr const char* kResultCountChoices[] = {"5",   "10",  "20",  "30",  "40",  "50",  "60",  "70",
                                                      "80",  "90",  "100", "150", "200", "250", "300", "400",
                                                      "500", "600", "700", "800", "900", "1000"};

/// The number a number-of-results text starts with, as a C program reads it (white space, a sign,
/// digits); 0 when it does not start with a number or the number does not fit.
int ResultCountValue(std::string_view text);

/// The query text the document keeps: the keywords joined by " AND " or " OR ".
std::string DocumentQueryText(const std::vector<std::string>& keywords, bool matchAll);

/// The query text of a search from the search bar: the bar's query with every blank turned into
/// "+", after "&q=" for Google and followed by "&o=a" or "&o=o" for Yahoo.
std::string BarQuery(std::string_view query, SearchEngine engine, bool matchAll);

#pragma once

// The scraping of the engines' replies: pure functions from the text of a reply to the results it
// lists, matching fixed markers exactly and in order. A scan only moves forward through a reply:
// a reply that would send it back to a place it has passed ends it, so no reply can keep it going.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One result as a reply lists it.
struct ScrapedResult {
    std::string address;
    /// Its description page (ResultPages.h), when descriptions were asked for; else empty.
    std::string descriptionPage;
};

/// The two shapes of Google's result page: the one the search dialog asks for, and the one of the
/// search bar, whose links carry an "onmousedown" attribute.
enum class GooglePageKind { SearchDialog, SearchBar };

/// Some of the adapters scan differently when they write description pages; `describe` says
/// whether they do.
std::vector<ScrapedResult> ScrapeGooglePage(std::string_view page, GooglePageKind kind, bool describe);
std::vector<ScrapedResult> ScrapeYahooPage(std::string_view page, bool describe);
std::vector<ScrapedResult> ScrapeExcitePage(std::string_view page, bool describe);
std::vector<ScrapedResult> ScrapeVivisimoReply(std::string_view reply, bool describe);
std::vector<ScrapedResult> ScrapeNcbiReply(std::string_view reply, bool describe);

/// The result address of one line of an InfoSeek page ("http://" and the text after "<br><em>"),
/// or nothing.
std::optional<std::string> InfoSeekLineAddress(std::string_view line);
/// The result address of one line of a Lycos page (the text after color="#999999">), or nothing.
std::optional<std::string> LycosLineAddress(std::string_view line);

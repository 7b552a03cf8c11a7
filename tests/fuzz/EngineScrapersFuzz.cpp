// Fuzz target for the scrapers of the engines' replies. The first byte chooses the scraper (its value
// modulo 8: 0 Google as the search dialog asks it, 1 Google as the search bar asks it, 2 Yahoo,
// 3 Excite, 4 Vivisimo, 5 NCBI, 6 InfoSeek, 7 Lycos) and, by its bit 3, whether description pages
// are made ('0' to '7' without, '8' to '?' with them); the rest is the reply. Whatever the reply,
// a scrape must end, stay inside it, find no more results than the reply has markers for, take
// each address out of the reply, and frame every description page in its layout.
//
// Built with libFuzzer by scripts/fuzz (clang); the test suite replays the seed corpus through the
// same function with ReplayMain.cpp.

#include "web/EngineScrapers.h"
#include "web/ResultPages.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// Stops the run on a broken property, naming it so that the crash report says which.
void Require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "engine scrapers: %s\n", property);
    __builtin_trap();
}

std::size_t Occurrences(std::string_view text, std::string_view marker)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) ++count;
    return count;
}

/// How many numbered entries an Excite page can hold: an entry's marker is its number and
/// ".&nbsp;&nbsp;", so each marker serves as many numbers as there are digits before it.
std::size_t ExciteNumbers(std::string_view text)
{
    std::size_t count = 0;
    constexpr std::string_view kMarker = ".&nbsp;&nbsp;";
    for (std::size_t at = text.find(kMarker); at != std::string_view::npos; at = text.find(kMarker, at + 1))
        for (std::size_t digit = at; digit > 0 && text[digit - 1] >= '0' && text[digit - 1] <= '9'; --digit) ++count;
    return count;
}

bool Framed(std::string_view page, std::string_view start, std::string_view end)
{
    return page.size() >= start.size() + end.size() && page.starts_with(start) && page.ends_with(end);
}

/// The results a scrape found: within the markers' count, addresses from the reply, pages framed.
void CheckResults(const std::vector<ScrapedResult>& results, std::string_view reply, std::size_t markers, bool describe,
                  bool googleLayout, bool addressesFromReply = true)
{
    Require(results.size() <= markers, "more results than markers in the reply");
    for (const ScrapedResult& result : results) {
        Require(result.address.size() <= reply.size(), "an address longer than the reply");
        if (addressesFromReply)
            Require(reply.find(result.address) != std::string_view::npos, "an address that is not in the reply");
        if (!describe) {
            Require(result.descriptionPage.empty(), "a description page nobody asked for");
        } else if (googleLayout) {
            Require(Framed(result.descriptionPage, "<html>\n<meta charset=\"utf-8\">\n<title>", "\n</body>\n</html>"),
                    "a Google description page out of its frame");
        } else {
            Require(
                Framed(result.descriptionPage, "<html><meta charset=\"utf-8\"><title>description</title><head></head><body>",
                       "</body></html>"),
                "a description page out of the standard frame");
        }
    }
}

/// The lines of a reply as the HTTP client delivers them.
std::vector<std::string_view> Lines(std::string_view reply)
{
    std::vector<std::string_view> lines;
    while (!reply.empty()) {
        const std::size_t end = reply.find('\n');
        lines.push_back(reply.substr(0, end));
        reply.remove_prefix(end == std::string_view::npos ? reply.size() : end + 1);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool describe = (data[0] & 0x08) != 0;
    switch (data[0] % 8) {
        case 0:
            CheckResults(ScrapeGooglePage(reply, GooglePageKind::SearchDialog, describe), reply,
                         Occurrences(reply, "<p"), describe, true);
            break;
        case 1:
            CheckResults(ScrapeGooglePage(reply, GooglePageKind::SearchBar, describe), reply, Occurrences(reply, "<p"),
                         describe, true);
            break;
        case 2:
            CheckResults(ScrapeYahooPage(reply, describe), reply, Occurrences(reply, "<li>"), describe, false);
            break;
        case 3:
            CheckResults(ScrapeExcitePage(reply, describe), reply, ExciteNumbers(reply), describe, false);
            break;
        case 4:
            // An item is a line that starts with "I(", the first line of the reply among them.
            CheckResults(ScrapeVivisimoReply(reply, describe), reply, Occurrences(reply, "\nI(") + 1, describe, false);
            break;
        case 5:
            // An NCBI address has its "amp;" taken out, so it need not stand in the reply as it is.
            CheckResults(ScrapeNcbiReply(reply, describe), reply,
                         Occurrences(reply, "<input name=\"uid\" type=\"checkbox\""), describe, false, false);
            break;
        case 6:
            for (const std::string_view line : Lines(reply)) {
                const auto address = InfoSeekLineAddress(line);
                Require(!address || (address->starts_with("http://") &&
                                     line.find(std::string_view(*address).substr(7)) != std::string_view::npos),
                        "an InfoSeek address that is not \"http://\" and text of its line");
            }
            break;
        case 7:
            for (const std::string_view line : Lines(reply)) {
                const auto address = LycosLineAddress(line);
                Require(!address || line.find(*address) != std::string_view::npos,
                        "a Lycos address that is not text of its line");
            }
            break;
    }
    // Whatever an engine sent, the pages are named by their numbers alone.
    Require(ResultPagePath("/pages", static_cast<int>(size)).parent_path() == "/pages",
            "a result page outside the pages folder");
    return 0;
}

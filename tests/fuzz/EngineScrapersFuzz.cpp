// Fuzz target for the scrapers of the engines' replies and the readers of the API services'
// replies. A first byte below 0x60 chooses a scraper (its value modulo 8: 0 Google as the search
// dialog asks it, 1 Google as the search bar asks it, 2 Yahoo, 3 Excite, 4 Vivisimo, 5 NCBI,
// 6 InfoSeek, 7 Lycos) and, by its bit 3, whether description pages are made ('0' to '7' without,
// '8' to '?' with them); from 0x60 on it chooses a service reader (its value - 0x60 modulo 10:
// '`' PubMed's esearch, 'a' PubMed's efetch, 'b' Europe PMC's search, 'c' Europe PMC's full text,
// 'd' arXiv, 'e' Crossref, 'f' OpenAlex, 'g' SearXNG, 'h' an OpenAlex inverted index, 'i' markup
// text). The rest is the reply. Whatever the reply, a scrape must end, stay inside it, find no more
// results than the reply has markers for, take each address out of the reply, and frame every
// description page in its layout; a service reader must end, refuse a reply only as a failed
// exchange, give text without markup line breaks where it collapses white space, and its records
// must make framed pages.
//
// Built with libFuzzer by scripts/fuzz (clang); the test suite replays the seed corpus through the
// same function with ReplayMain.cpp.

#include "platform/Errors.h"
#include "web/ApiServices.h"
#include "web/EngineScrapers.h"
#include "web/ResultPages.h"
#include "web/SearchEngines.h"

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
                Framed(result.descriptionPage,
                       "<html><meta charset=\"utf-8\"><title>description</title><head></head><body>", "</body></html>"),
                "a description page out of the standard frame");
        }
    }
}

/// No paragraph of the text is empty or starts or ends with a blank.
bool ParagraphsAreWhole(std::string_view text)
{
    if (text.empty()) return true;
    while (true) {
        const std::size_t end = text.find("\n\n");
        const std::string_view paragraph = text.substr(0, end);
        if (paragraph.empty() || paragraph.front() == ' ' || paragraph.back() == ' ') return false;
        if (end == std::string_view::npos) return true;
        text.remove_prefix(end + 2);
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

bool Framed(std::string_view page)
{
    return Framed(page, "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>", "</body>\n</html>\n");
}

/// The records of a service's page make framed pages, and the readers that collapse white space
/// leave no line break in a title.
void CheckRecords(const std::vector<LiteratureRecord>& records, bool collapsed)
{
    for (const LiteratureRecord& record : records) {
        Require(Framed(RecordDescriptionPage(record)), "a record's description page out of its frame");
        Require(Framed(RecordTextPage(record, record.abstract)), "a record's text page out of its frame");
        if (collapsed) Require(record.title.find('\n') == std::string::npos, "a line break in a title read from XML");
        Require(!record.year || (*record.year >= 1 && *record.year <= 9999), "a year out of range");
    }
}

/// Reads the reply with the service reader the selector names; a reply it refuses must be refused
/// as a failed exchange.
void ReadServiceReply(int selector, std::string_view reply)
{
    static const WebSearchSettings settings = DefaultWebSearchSettings();
    static const SearchEngine kEngines[] = {SearchEngine::PubMed,    SearchEngine::PubMed, SearchEngine::EuropePmc,
                                            SearchEngine::EuropePmc, SearchEngine::Arxiv,  SearchEngine::Crossref,
                                            SearchEngine::OpenAlex,  SearchEngine::Searxng};
    try {
        switch (selector) {
            case 1:
                CheckRecords(ParsePubMedArticles(reply), true);
                break;
            case 3:
                Require(ParseEuropePmcFullText(reply).find("\n\n\n") == std::string::npos,
                        "an empty paragraph in a full text");
                break;
            case 8:
                AbstractOfInvertedIndex(std::string(reply));
                break;
            case 9:
                Require(ParagraphsAreWhole(MarkupText(reply)), "an empty paragraph in markup text");
                break;
            default: {
                const ApiPage page = MakeApiService(kEngines[selector], settings)->ParsePage(reply);
                CheckRecords(page.records, kEngines[selector] == SearchEngine::Arxiv);
                break;
            }
        }
    } catch (const NetworkError& error) {
        Require(error.GetCause() == NetworkError::Cause::Failed, "a reply refused as other than a failed exchange");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] >= 0x60) {
        ReadServiceReply((data[0] - 0x60) % 10, reply);
        return 0;
    }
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

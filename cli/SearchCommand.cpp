/*
 * Turns a command line into one run of the search dialog's logic and prints what that run leaves
 * in its state. RunSearch checks the options, then the download folder, and only then builds the
 * network clients, so wrong usage costs no request. The search yields addresses and records; a
 * download, when asked for, adds page names or failures, and Results joins them all by position.
 * Results go to stdout and errors through ReportError; wrong usage exits with 2, other failures
 * with 1.
 */
#include "SearchCommand.h"

#include "Inputs.h"
#include "TerminalPrompts.h"
#include "platform/Profile.h"
#include "platform/SocketClient.h"
#include "text/Characters.h"
#include "text/Json.h"
#include "web/ResultPages.h"
#include "web/SearchQuery.h"
#include "web/WebDlgLogic.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

const char* const kSearchHelp =
    "usage: korvel search --engine NAME [OPTIONS] KEYWORD...\n"
    "\n"
    "Asks a search engine for the keywords, as the search dialog does, and prints the address of each\n"
    "result, one a line. A keyword of several words is one argument (quote it). NAME is one of google,\n"
    "yahoo, excite, vivisimo, infoseek, lycos, ncbi, or one of the literature services pubmed,\n"
    "europepmc, arxiv, crossref, openalex, or searxng (a SearXNG instance the profile names). The\n"
    "engines' hosts and time-outs come from the profile's [Web Search] section (GoogleHost=...,\n"
    "ConnectTimeout=15, ReadTimeout=30 seconds, MaxReplyBytes=8388608), with the engines' public\n"
    "hosts as defaults. For the services a host may name its scheme (PubMedHost=http://HOST:PORT;\n"
    "https without one); ContactEmail=, PubMedTool=, PubMedApiKey=, <Service>RequestInterval=\n"
    "milliseconds and LongestRetryWait= seconds set how they are asked.\n"
    "\n"
    "Options:\n"
    "  --engine google|yahoo|excite|vivisimo|infoseek|lycos|ncbi|pubmed|europepmc|arxiv|crossref|openalex|searxng\n"
    "                          the engine to ask\n"
    "  --results N             the number of results to ask for (default 30)\n"
    "  --and                   every keyword must match (default: any of them)\n"
    "  --since YEAR            works published in YEAR or later (the services but searxng)\n"
    "  --until YEAR            works published in YEAR or earlier (the services but searxng)\n"
    "  --type article|review|preprint\n"
    "                          works of this type (pubmed, europepmc, openalex; crossref: not review)\n"
    "  --download --into DIR   store the full text of each result as DIR/H<n>.html, n being its place\n"
    "                          among the results (an abstract for ncbi; title, abstract and the full\n"
    "                          text the service gives for the literature services), and print each\n"
    "                          address with its page; DIR is made when missing and may hold earlier\n"
    "                          result pages only, which are removed\n"
    "  --host NAME=HOST[:PORT] ask this server for the engine NAME (may be repeated)\n"
    "  --json                  print the results as JSON, with what the services say of each work\n";

namespace {

/// The engine of a --host value "NAME=HOST[:PORT]" set into the settings; false when it is not one.
bool ApplyHostOption(const std::string& value, WebSearchSettings& settings)
{
    // The first '=' splits the value: for "google=HOST:8080" equals is 6, "google" names the
    // engine and "HOST:8080" is parsed as its host. A value without '=' is refused before the
    // settings are touched.
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos) return false;
    const auto engine = EngineNamed(value.substr(0, equals));
    // The literature services have their own host parser and their own place in the settings, so
    // they are split off here. An unknown engine name skips this branch and is refused below.
    if (engine && IsApiService(*engine)) {
        const auto host = ParseServiceHost(value.substr(equals + 1));
        if (host) settings.Service(*engine).host = *host;
        return host.has_value();
    }
    const auto host = ParseEngineHost(value.substr(equals + 1));
    if (!engine || !host) return false;
    settings.Host(*engine) = *host;
    return true;
}

/// Makes the download folder or checks that it holds nothing but result pages, which the download
/// removes; the error text, or "".
std::string PrepareDownloadFolder(const std::filesystem::path& folder)
{
    // An existing folder is no error to create_directories, so the same call serves new and old
    // folders. Nothing is deleted here; the function only refuses.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) return "cannot make the folder " + folder.string();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !ResultPageNumber(entry.path().filename().string()))
            return folder.string() + " holds other files than result pages; name a new or empty folder";
    }
    return {};
}

// One result to print. The record pointer points into the vector given to Results, so that vector
// must outlive the results and must not be resized meanwhile.
struct SearchResult {
    std::string address;
    const LiteratureRecord* record;  ///< what a service said of it, when it is one
    std::string page;                ///< the page it was stored as, after a download
    std::string error;               ///< why it was not stored
};

// Joins the lists by index: address n goes with records[n], the failure numbered n (counted from
// 0) and resultRows[n]. There may be fewer records than addresses; the rest get a null record.
// After a download each address gets either an error or a page, so resultRows needs an entry for
// every address that did not fail.
std::vector<SearchResult> Results(const std::vector<std::string>& addresses,
                                  const std::vector<LiteratureRecord>& records, const WebDlgState& state,
                                  bool downloaded)
{
    std::vector<SearchResult> results;
    for (std::size_t n = 0; n < addresses.size(); ++n) {
        SearchResult result{addresses[n], n < records.size() ? &records[n] : nullptr, {}, {}};
        if (downloaded) {
            const auto failure =
                std::find_if(state.downloadFailures.begin(), state.downloadFailures.end(),
                             [&](const DownloadFailure& f) { return f.number == static_cast<int>(n); });
            if (failure != state.downloadFailures.end())
                result.error = failure->cause;
            else
                result.page = state.resultRows[n];
        }
        results.push_back(std::move(result));
    }
    return results;
}

/// The members of a record, each after ", ".
std::string RecordMembers(const LiteratureRecord& record)
{
    // The text starts with a comma because PrintJson has already written the address, so it cannot
    // open an object.
    std::string json = ", \"title\": " + JsonString(record.title) + ", \"authors\": [";
    for (std::size_t i = 0; i < record.authors.size(); ++i) json += (i ? ", " : "") + JsonString(record.authors[i]);
    json += "], \"year\": " + (record.year ? std::to_string(*record.year) : std::string("null"));
    json += ", \"source\": " + JsonString(record.source) + ", \"abstract\": " + JsonString(record.abstract);
    // An empty identifier is written as null, so all four names are present in each record and a
    // reader need not test for missing members.
    const std::pair<const char*, const std::string*> identifiers[] = {
        {"doi", &record.doi}, {"pmid", &record.pmid}, {"pmcid", &record.pmcid}, {"arxiv", &record.arxivId}};
    for (const auto& [name, value] : identifiers)
        json += ", \"" + std::string(name) + "\": " + (value->empty() ? std::string("null") : JsonString(*value));
    return json;
}

// The separator is written before each result, not after it, which leaves no trailing comma. An
// empty list closes on the same line as "results": []. Page members appear only after a download:
// the page name, or null together with the error.
void PrintJson(SearchEngine engine, const std::vector<SearchResult>& results, bool downloaded)
{
    std::cout << "{\"engine\": " << JsonString(EngineName(engine)) << ", \"results\": [";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const SearchResult& result = results[i];
        std::cout << (i ? ",\n " : "\n ") << "{\"address\": " << JsonString(result.address);
        if (result.record) std::cout << RecordMembers(*result.record);
        if (downloaded && result.error.empty()) std::cout << ", \"page\": " << JsonString(result.page);
        if (downloaded && !result.error.empty())
            std::cout << ", \"page\": null, \"error\": " << JsonString(result.error);
        std::cout << "}";
    }
    std::cout << (results.empty() ? "]}\n" : "\n]}\n");
}

}  // namespace

// Reports only the first error, since each later check runs only while the error text is empty.
// The order of the checks matters: later ones read values that earlier ones have proved present.
int RunSearch(const CArguments& args)
{
    std::string error = args.UnknownFlags({"--and", "--download", "--json"});
    const std::string since = args.Value("--since").value_or("");
    const std::string until = args.Value("--until").value_or("");
    const auto type = WorkTypeNamed(args.Value("--type").value_or("any"));
    const auto engine = EngineNamed(args.Value("--engine").value_or(""));
    const std::string count = args.Value("--results").value_or("30");
    const bool download = args.Flag("--download");
    const auto folder = args.Value("--into");
    // Read before the options are checked because the --host values are written over the profile's
    // hosts.
    WebSearchSettings settings = ReadWebSearchSettings(CProfile(CProfile::DefaultFile()));
    if (error.empty() && !engine)
        error =
            "--engine takes google, yahoo, excite, vivisimo, infoseek, lycos, ncbi, pubmed, europepmc, arxiv, "
            "crossref, openalex or searxng";
    // An empty text passes as no limit. Otherwise one to four digits are needed: "2001" passes,
    // "20011" and "-5" do not.
    const auto isYear = [](const std::string& text) {
        return text.empty() || (text.size() <= 4 && std::all_of(text.begin(), text.end(), IsAsciiDigit));
    };
    if (error.empty() && (!isYear(since) || !isYear(until))) error = "--since and --until take years such as 2001";
    if (error.empty() && !type) error = "--type takes article, review or preprint";
    // Reading *type and *engine relies on the checks above having set an error when either is
    // empty. Moved further up, this line could read an empty optional.
    if (error.empty() && (!since.empty() || !until.empty() || *type != WorkType::Any) && !IsApiService(*engine))
        error = "--since, --until and --type go with the literature services";
    // The digit test refuses texts such as "+5" or "5 ", whatever number ResultCountValue makes of
    // them.
    if (error.empty() && (ResultCountValue(count) <= 0 || !std::all_of(count.begin(), count.end(), IsAsciiDigit)))
        error = "--results takes a whole number above 0";
    // Unequal means that exactly one of the two was given; both or neither pass.
    if (error.empty() && download != folder.has_value()) error = "--download and --into DIR go together";
    // The values are applied in order, so of two for the same engine the later one holds.
    for (const std::string& host : args.Values("--host"))
        if (error.empty() && !ApplyHostOption(host, settings))
            error = "--host takes NAME=HOST or NAME=HOST:PORT, NAME an engine and HOST a host name or address";
    if (error.empty() && args.Operands().empty()) error = "name at least one keyword";
    if (!error.empty()) {
        ReportError(error + "; see 'korvel search --help'");
        return 2;
    }
    if (download) {
        if (const std::string problem = PrepareDownloadFolder(*folder); !problem.empty()) {
            ReportError(problem);
            return 1;
        }
    }

    CTerminalPrompts prompts;
    const auto http = MakeCurlHttpClient(settings.limits);
    const CSocketClient sockets(settings.limits);
    WebSearchServices services{prompts, *http, sockets, settings, folder.value_or(""), false};
    CWebDlgLogic logic(services);
    // The choices reach the logic through its state, so all of them must be set before RunSearch.
    // The engine goes in as its enum number, the count as the text that was typed.
    logic.state.engine = static_cast<int>(*engine);
    logic.state.keywordRows = args.Operands();
    logic.state.matchAll = args.Flag("--and") ? 1 : 0;
    logic.state.resultCountText = count;
    logic.state.sinceText = since;
    logic.state.untilText = until;
    logic.state.workType = *type;
    // Only an interrupted search ends here. Any other outcome goes on to the printing, even with
    // an empty list, and the exit status is settled at the end.
    if (logic.RunSearch() == SearchOutcome::Interrupted) return 1;
    // Copied before the download, so that addresses and records stay as the search left them
    // whatever the download does to the state. The copy of the records must live as long as the
    // results, which point into it.
    const std::vector<std::string> addresses = logic.state.resultList;
    const std::vector<LiteratureRecord> records = logic.state.records;
    if (download) logic.DownloadFullText();

    const std::vector<SearchResult> results = Results(addresses, records, logic.state, download);
    if (args.Flag("--json")) {
        PrintJson(*engine, results, download);
    } else {
        for (const SearchResult& result : results) {
            // A failed result is left out of the plain listing and only reported below, while the
            // JSON keeps it with a null page.
            if (!result.error.empty()) continue;
            std::cout << result.address << (download ? "\t" + result.page : "") << '\n';
        }
    }
    for (const SearchResult& result : results)
        if (!result.error.empty()) ReportError(result.address + ": " + result.error);
    // A message shown through the prompts is enough for status 1, even when results were printed.
    return prompts.MessagesShown() == 0 && logic.state.downloadFailures.empty() ? 0 : 1;
}

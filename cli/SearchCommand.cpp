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
    "yahoo, excite, vivisimo, infoseek, lycos or ncbi. The engines' hosts and time-outs come from the\n"
    "profile's [Web Search] section (GoogleHost=..., ConnectTimeout=15, ReadTimeout=30 seconds,\n"
    "MaxReplyBytes=8388608), with the engines' public hosts as defaults.\n"
    "\n"
    "Options:\n"
    "  --results N             the number of results to ask for (default 30)\n"
    "  --and                   every keyword must match (default: any of them)\n"
    "  --download --into DIR   store the full text of each result as DIR/H<n>.html, n being its place\n"
    "                          among the results (an abstract for ncbi), and print each address with its\n"
    "                          page; DIR is made when missing and may hold earlier result pages only,\n"
    "                          which are removed\n"
    "  --host NAME=HOST[:PORT] ask this server for the engine NAME (may be repeated)\n"
    "  --json                  print the results as JSON\n";

namespace {

/// The engine of a --host value "NAME=HOST[:PORT]" set into the settings; false when it is not one.
bool ApplyHostOption(const std::string& value, WebSearchSettings& settings)
{
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos) return false;
    const auto engine = EngineNamed(value.substr(0, equals));
    const auto host = ParseEngineHost(value.substr(equals + 1));
    if (!engine || !host) return false;
    settings.Host(*engine) = *host;
    return true;
}

/// Makes the download folder or checks that it holds nothing but result pages, which the download
/// removes; the error text, or "".
std::string PrepareDownloadFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) return "cannot make the folder " + folder.string();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !ResultPageNumber(entry.path().filename().string()))
            return folder.string() + " holds other files than result pages; name a new or empty folder";
    }
    return {};
}

struct SearchResult {
    std::string address;
    std::string page;   ///< the page it was stored as, after a download
    std::string error;  ///< why it was not stored
};

std::vector<SearchResult> Results(const std::vector<std::string>& addresses, const WebDlgState& state, bool downloaded)
{
    std::vector<SearchResult> results;
    for (std::size_t n = 0; n < addresses.size(); ++n) {
        SearchResult result{addresses[n], {}, {}};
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

void PrintJson(SearchEngine engine, const std::vector<SearchResult>& results, bool downloaded)
{
    std::cout << "{\"engine\": " << JsonString(EngineName(engine)) << ", \"results\": [";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const SearchResult& result = results[i];
        std::cout << (i ? ",\n " : "\n ") << "{\"address\": " << JsonString(result.address);
        if (downloaded && result.error.empty()) std::cout << ", \"page\": " << JsonString(result.page);
        if (downloaded && !result.error.empty())
            std::cout << ", \"page\": null, \"error\": " << JsonString(result.error);
        std::cout << "}";
    }
    std::cout << (results.empty() ? "]}\n" : "\n]}\n");
}

}  // namespace

int RunSearch(const CArguments& args)
{
    std::string error = args.UnknownFlags({"--and", "--download", "--json"});
    const auto engine = EngineNamed(args.Value("--engine").value_or(""));
    const std::string count = args.Value("--results").value_or("30");
    const bool download = args.Flag("--download");
    const auto folder = args.Value("--into");
    WebSearchSettings settings = ReadWebSearchSettings(CProfile(CProfile::DefaultFile()));
    if (error.empty() && !engine) error = "--engine takes google, yahoo, excite, vivisimo, infoseek, lycos or ncbi";
    if (error.empty() && (ResultCountValue(count) <= 0 || !std::all_of(count.begin(), count.end(), IsAsciiDigit)))
        error = "--results takes a whole number above 0";
    if (error.empty() && download != folder.has_value()) error = "--download and --into DIR go together";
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
    logic.state.engine = static_cast<int>(*engine);
    logic.state.keywordRows = args.Operands();
    logic.state.matchAll = args.Flag("--and") ? 1 : 0;
    logic.state.resultCountText = count;
    if (logic.RunSearch() == SearchOutcome::Interrupted) return 1;
    const std::vector<std::string> addresses = logic.state.resultList;
    if (download) logic.DownloadFullText();

    const std::vector<SearchResult> results = Results(addresses, logic.state, download);
    if (args.Flag("--json")) {
        PrintJson(*engine, results, download);
    } else {
        for (const SearchResult& result : results) {
            if (!result.error.empty()) continue;
            std::cout << result.address << (download ? "\t" + result.page : "") << '\n';
        }
    }
    for (const SearchResult& result : results)
        if (!result.error.empty()) ReportError(result.address + ": " + result.error);
    return prompts.MessagesShown() == 0 && logic.state.downloadFailures.empty() ? 0 : 1;
}

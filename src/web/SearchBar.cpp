#include "web/SearchBar.h"

#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "app/StatusTexts.h"
#include "extraction/TextSource.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "text/Characters.h"
#include "views/PhraseColouring.h"
#include "web/ResultPages.h"
#include "web/SearchQuery.h"

#include <algorithm>
#include <fstream>

namespace {

/// The lines of a description page between its "<body>" line and its "</body>" line (either
/// compared ignoring case), their line ends taken out.
std::string BodyOf(std::string_view page)
{
    const std::string text = InTextMode(page);
    std::string body;
    bool inBody = false;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!inBody) {
            inBody = EqualsIgnoreCase(line, "<body>");
        } else if (EqualsIgnoreCase(line, "</body>")) {
            break;
        } else {
            body += line;
        }
    }
    return body;
}

}  // namespace

void RefreshFromDocument(SearchBarValues& bar, const CKorvelDoc& document)
{
    if (const auto engine = EngineOfCode(document.searchEngine)) bar.engineIndex = BarIndexOf(*engine);
    bar.countText = std::to_string(document.resultsWanted);
    if (!document.searchKeywords.empty()) bar.queryText = document.searchKeywords.front();
}

std::string FilterText(std::string_view query)
{
    std::string text(query);
    std::replace(text.begin(), text.end(), ' ', '+');
    return "Filter: " + text;
}

void RememberQuery(std::vector<std::string>& pastQueries, const std::string& query)
{
    const bool known = std::any_of(pastQueries.begin(), pastQueries.end(), [&](const std::string& past) {
        return past.size() >= query.size() && EqualsIgnoreCase(std::string_view(past).substr(0, query.size()), query);
    });
    if (!known) pastQueries.push_back(query);
}

std::optional<BarSearchPage> RunBarSearch(const SearchBarValues& bar, BarSearchData& data, CKorvelDoc& document,
                                          WebSearchServices& services, const BarSearchContext& context)
{
    if (bar.queryText.empty()) return {};
    data.queryList = {bar.queryText};
    data.results.clear();
    data.documentCount = ResultCountValue(bar.countText);
    const std::string count = std::to_string(data.documentCount);
    IUserPrompts& prompts = services.prompts;
    bool logged = context.log.Write(CActionLog::TimePrefix(context.now()) + "Search Web, " + count +
                                    " Documents, Query: " + bar.queryText);
    prompts.SetStatusText("Searching the web......");
    const auto engine = EngineOfCode(document.searchEngine);
    if (!engine) return {};
    const bool asked = engine == SearchEngine::Google || IsApiService(*engine);
    if (asked) {
        std::string failure;
        {
            const auto window = prompts.OpenProgress("Searching the web");
            window->BeginModal("Progress", false);
            SearchDisplay unseen;
            CSearchProgress progress(unseen, *window);
            try {
                if (services.describeResults) ClearDescriptions(services.pagesFolder);
                CEngineAdapters adapters(services, progress);
                if (engine == SearchEngine::Google) {
                    const SearchTerms terms{BarQuery(data.queryList.front(), *engine, document.matchAllKeywords == 1),
                                            count, data.documentCount};
                    adapters.SearchGoogleFromBar(terms, data.results);
                } else {
                    std::vector<LiteratureRecord> records;
                    const ApiQuery query{data.queryList, document.matchAllKeywords == 1, {}, {}};
                    adapters.SearchApi(*engine, query, data.documentCount, data.results, records);
                }
            } catch (const NetworkError& error) {
                failure = error.GetCause() == NetworkError::Cause::Cancelled
                              ? "Progress Cancelled"
                              : std::string(EngineName(*engine)) + ": " + error.what();
            } catch (const FileError& error) {
                failure = error.what();
            }
        }
        if (!failure.empty()) {
            prompts.ShowMessage(failure);
            return {};
        }
    }
    logged = context.log.Write(CActionLog::TimePrefix(context.now()) + "Search Done") && logged;
    if (!logged) prompts.ShowMessage("Cannot write the action log " + context.log.File().string());
    const std::string engineName(EngineName(*engine));
    const std::string whenEmpty =
        asked ? engineName + " found no results for \"" + bar.queryText + "\"."
              : "The search bar asks Google and the literature services only: choose one in its list, or search " +
                    engineName + " with Tools > Search the Web.";
    return BarSearchPage{WriteSearchResultsPage(context.workFolder, DescriptionsFolder(services.pagesFolder),
                                                document.pageCounter, data.results, whenEmpty),
                         FilterText(data.queryList.front()),
                         asked ? SearchStatus(engineName, data.results.size()) : "Ready"};
}

RenderedPage WriteSearchResultsPage(const std::filesystem::path& workFolder,
                                    const std::filesystem::path& descriptionsFolder, int& pageCounter,
                                    const std::vector<std::string>& results, std::string_view whenEmpty)
{
    std::string page = "<html>\n<meta charset=\"utf-8\">\n<title></title>\n<head></head>\n<body>\n";
    int number = 0;
    for (const std::string& result : results) {
        if (!IsWebAddress(result)) continue;
        const std::filesystem::path description = ResultPagePath(descriptionsFolder, number++);
        const auto text = ReadDocumentText(description).text;
        if (!text) return {{}, "Cannot open the result page " + description.string()};
        page += BodyOf(*text);
    }
    if (number == 0) {
        page += "<p>";
        AppendPageText(page, whenEmpty);
        page += "</p>\n";
    }
    page += "</body>\n</html>";
    return CDocumentPages(workFolder).WriteDocumentList(page, pageCounter);
}

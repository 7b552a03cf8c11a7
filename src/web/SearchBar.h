#pragma once

#include "views/DocumentPages.h"
#include "web/EngineAdapters.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CActionLog;
class CKorvelDoc;

/// The values of the search bar's controls.
struct SearchBarValues {
    int engineIndex = -1;                  ///< the position in the engine list (BarIndexOf)
    std::string countText;                 ///< the number-of-documents box
    std::string queryText;                 ///< the query box
    std::vector<std::string> pastQueries;  ///< the query box's list
};

/// The bar shows the document's engine, number of results and first keyword.
void RefreshFromDocument(SearchBarValues& bar, const CKorvelDoc& document);

/// "Filter: " and the query with its blanks turned into "+", for the status bar.
std::string FilterText(std::string_view query);

/// The query joins the query box's list unless an entry starts with it (ignoring case).
void RememberQuery(std::vector<std::string>& pastQueries, const std::string& query);

/// What the main frame keeps of the bar's last search.
struct BarSearchData {
    int documentCount = 0;
    std::vector<std::string> queryList;
    std::vector<std::string> results;
};

/// The page the bar's search shows, with the status bar's texts.
struct BarSearchPage {
    RenderedPage page;
    std::string filterText;
    std::string status;  ///< what the search found: "Google: 10 results"
};

/// What the bar's search needs besides the engines.
struct BarSearchContext {
    const CActionLog& log;
    std::filesystem::path workFolder;  ///< the document-list page goes into its temp folder
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
};

/// "Search the Web" (command 32813): with a query in the bar, logs the search, asks Google or an API
/// service when the document's engine is one of them (no other engine is asked), logs "Search
/// Done" and writes the page listing what was found, or saying why nothing is listed. The pages the
/// extraction reads are left alone. Nothing when the query is empty or the document's engine code
/// is not an engine's;
/// nothing either after a failed or stopped search, which the user has been told of.
std::optional<BarSearchPage> RunBarSearch(const SearchBarValues& bar, BarSearchData& data, CKorvelDoc& document,
                                          WebSearchServices& services, const BarSearchContext& context);

/// The document-list page of the bar's search: the bodies of the description pages of the web
/// addresses among the results, one after another with their line ends taken out, written as the
/// temp folder's next "doclist<N>.html"; `whenEmpty` is its only line when no web address is among
/// them. The description pages are read from the descriptions folder, H0.html for the first web
/// address and so on.
RenderedPage WriteSearchResultsPage(const std::filesystem::path& workFolder,
                                    const std::filesystem::path& descriptionsFolder, int& pageCounter,
                                    const std::vector<std::string>& results, std::string_view whenEmpty);

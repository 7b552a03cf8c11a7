#pragma once

#include "web/EngineAdapters.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

class CActionLog;
class CKorvelDoc;

/// An address the full-text download could not store, and why.
struct DownloadFailure {
    int number = 0;  ///< its place in the result list, and so the page number left free
    std::string address;
    std::string cause;
};

/// The settings a search ran with, which its results are handed over with whatever the controls
/// say by then.
struct SearchedWith {
    int engine = 1;
    int matchAll = 0;
    std::string resultCountText;
};

/// What the search dialog shows, as plain data: the window writes its controls into it before a
/// handler runs and shows it again afterwards (and whenever the progress window pumps messages).
struct WebDlgState {
    int engine = 1;                        ///< the engine code of the checked button; outside 1 to 13, none
    int matchAll = 0;                      ///< 1: "AND", 0: "OR"
    std::string resultCountText;           ///< the number-of-results box
    std::string keywordText;               ///< the keyword edit box
    bool downloadFullText = false;         ///< the "Download full text" check box
    std::string sinceText;                 ///< the "From year" box: empty, or the first year wanted
    std::string untilText;                 ///< the "To year" box: empty, or the last year wanted
    WorkType workType = WorkType::Any;     ///< the "Type" choice
    std::vector<std::string> keywordRows;  ///< the keyword list box
    int selectedKeyword = -1;              ///< its selected row; -1 for none
    /// The addresses the last search found; after a full-text download, the pages written.
    std::vector<std::string> resultList;
    /// What an API service said of each result of the last search, by its place in the result list;
    /// empty for the other engines and for results handed over before the dialog opened.
    std::vector<LiteratureRecord> records;
    /// The result list box: addresses, each replaced by its page once that is downloaded.
    std::vector<std::string> resultRows;
    int selectedResultRow = -1;                     ///< the row being downloaded; -1 for none
    std::vector<DownloadFailure> downloadFailures;  ///< of the last full-text download
    SearchDisplay display;                          ///< the status line and the progress bar
    /// The settings of the last search that finished, whose results may be used; nothing before.
    std::optional<SearchedWith> searched;
    int pagesStored = 0;  ///< the pages stored when the results were used
};

/// How a search ended.
enum class SearchOutcome {
    Finished,     ///< the lists show what it found
    Interrupted,  ///< a failure or the user stopped it: the user has been told, the lists are as they were
};

/// The logic of the search dialog ("Search Option "): the user picks an engine and keywords,
/// searches as often as needed, and hands the results of the last search to the document, their
/// pages (the full texts when asked for) stored in the pages folder, whose extraction then indexes
/// them.
class CWebDlgLogic {
public:
    explicit CWebDlgLogic(WebSearchServices& services) : services_(services) {}

    /// Fills the state from the document as the dialog opens; the status line is empty.
    void Load(const CKorvelDoc& document);

    /// "Add Keyword": the edit box's text (even an empty one) joins the keyword list; the box empties.
    void AddKeyword();
    /// "Remove Keyword": removes the selected keyword, then selects the one now at its place.
    void RemoveKeyword();

    /// "Search" of the lower band: asks the checked engine and shows what it found. The document
    /// is left alone.
    SearchOutcome RunSearch();
    /// "Full Text": empties the pages folder and stores the page of each result as H<n>.html, n
    /// being its place in the result list (an NCBI abstract for NCBI; for an API service that
    /// describes works, the title and abstract with what full text it gives); a result that fails leaves
    /// its number free and its row as it was. Afterwards the result list holds the pages written.
    /// The user may stop it; what was stored so far is kept.
    void DownloadFullText();

    /// "Search": searches with the edit box's text as the only keyword and shows what it found.
    /// The document and the pages folder are left alone.
    SearchOutcome SearchKeyword();

    /// "Use Results": hands the addresses the last search found, its keyword and settings to the
    /// document and stores their pages in the pages folder: the full texts when the check box says
    /// so, else the search's description pages. Full texts handed over before are replaced only
    /// when the user agrees; false when the user kept them, the document then being unchanged.
    bool UseResults(CKorvelDoc& document);

    WebDlgState state;

private:
    /// The terms of a search of the engine, or nothing after telling the user what is missing.
    std::optional<SearchTerms> ReadTerms(SearchEngine engine) const;
    void Search(CEngineAdapters& adapters, SearchEngine engine, const SearchTerms& terms);
    /// The service and client of a download of works an API service described, when it is one.
    struct RecordSource {
        const IApiService& service;
        CApiClient& client;
    };
    /// The page stored for result `number`: the page at its address, or what its service gives.
    std::string DownloadedPage(int number, bool abstract, const RecordSource* source, CSearchProgress& progress);
    bool DownloadOne(int number, bool abstract, const RecordSource* source, CSearchProgress& progress);
    /// The years of the year boxes, or nothing after telling the user what is wrong with them.
    std::optional<ApiQuery> ReadApiQuery(SearchEngine engine) const;

    WebSearchServices& services_;
};

/// The opening of the search dialog (command 32814): the document is in internet mode from now on,
/// whether or not the dialog is confirmed.
void BeginWebSearch(CKorvelDoc& document);

/// After the dialog closed with OK: the action-log line "Search Web, <n> Documents, Query: <query>".
/// False when the log cannot be written.
bool LogWebSearch(const CKorvelDoc& document, const CActionLog& log, std::time_t now);

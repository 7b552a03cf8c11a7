/*
 * Carries out the commands of the web search dialog on the plain data in `state`. A search checks
 * its inputs, asks one engine behind a progress window and fills the lists; the results can then
 * be handed to a document, with their pages stored on disk. RunSearch keeps the settings it ran
 * with in `state.searched`, and UseResults reads them back, so the controls may change in between.
 * Results and records are matched by index alone, so `state.records` has to stay in step with
 * `state.resultList`.
 */
#include "web/WebDlgLogic.h"

#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "platform/Errors.h"
#include "platform/Ports.h"
#include "text/Characters.h"
#include "web/ResultPages.h"
#include "web/SearchQuery.h"

#include <algorithm>

namespace {

constexpr std::string_view kSessionAgent = "My Session";

/// Opens the progress window a search or a download runs behind.
std::unique_ptr<IProgress> OpenProgressWindow(IUserPrompts& prompts, std::string_view title)
{
    auto progress = prompts.OpenProgress(title);
    progress->BeginModal("Progress", false);
    return progress;
}

/// The year a year box names: nothing for an empty box; false for a text that is not a year.
bool ReadYear(std::string_view text, std::optional<int>& year)
{
    text = TrimSpaces(text);
    if (text.empty()) return true;
    // At most four digits and no sign, so the conversion below cannot overflow: " 1999 " gives
    // 1999, while "-50" and "19990" are refused.
    if (text.size() > 4 || !std::all_of(text.begin(), text.end(), IsAsciiDigit)) return false;
    year = ResultCountValue(text);
    // "0000" is refused here although `year` has been set by then; the caller gives up on false
    // and does not use it.
    return *year > 0;
}

}  // namespace

void CWebDlgLogic::Load(const CKorvelDoc& document)
{
    state.resultCountText = std::to_string(document.resultsWanted);
    state.matchAll = document.matchAllKeywords;
    // The edit box keeps its present text when the document has no keywords.
    if (!document.searchKeywords.empty()) state.keywordText = document.searchKeywords.front();
    state.engine = document.searchEngine;
    state.resultList = document.selectedDocuments;
    state.resultRows = document.selectedDocuments;
    state.keywordRows = document.searchKeywords;
    state.display.statusLine.clear();
}

void CWebDlgLogic::AddKeyword()
{
    state.keywordRows.push_back(state.keywordText);
    state.keywordText.clear();
}

void CWebDlgLogic::RemoveKeyword()
{
    const int row = state.selectedKeyword;
    // With nothing selected the row is -1, which must not reach the erase below.
    if (row < 0 || row >= static_cast<int>(state.keywordRows.size())) {
        services_.prompts.ShowMessage("Please select item from keyword list first");
        return;
    }
    state.keywordRows.erase(state.keywordRows.begin() + row);
    // Of three rows, removing row 1 selects the former row 2, now at 1; removing row 2 leaves no
    // row there, so the selection becomes -1.
    state.selectedKeyword = row < static_cast<int>(state.keywordRows.size()) ? row : -1;
}

std::optional<SearchTerms> CWebDlgLogic::ReadTerms(SearchEngine engine) const
{
    SearchTerms terms;
    // Both readers fill `terms` and tell the user themselves what is missing. Joined by && below,
    // the second does not run once the first has failed, so at most one message appears.
    auto readCount = [&] {
        terms.countText = state.resultCountText;
        terms.count = ResultCountValue(terms.countText);
        // A text such as "abc" reads as 0, so it is refused along with zero and negative numbers.
        if (terms.count > 0) return true;
        services_.prompts.ShowMessage(kNoResultCountMessage);
        return false;
    };
    auto readQuery = [&] {
        auto query = BuildQuery(engine, state.keywordRows, state.matchAll == 1);
        if (!query) {
            services_.prompts.ShowMessage(kNoKeywordsMessage);
            return false;
        }
        terms.query = std::move(*query);
        return true;
    };
    // Each engine checks what it uses, in its own order: the message shown is that of the first gap.
    bool complete = false;
    // Vivisimo is asked without a number of results: an empty number box does not stop the search,
    // and `terms.count` keeps its initial value.
    if (engine == SearchEngine::Vivisimo)
        complete = readQuery();
    else if (IsApiService(engine))
        complete = readCount() && readQuery() && ReadApiQuery(engine);
    else if (engine == SearchEngine::Ncbi)
        complete = readQuery() && readCount();
    else
        complete = readCount() && readQuery();
    if (!complete) return {};
    return terms;
}

std::optional<ApiQuery> CWebDlgLogic::ReadApiQuery(SearchEngine engine) const
{
    ApiQuery query{state.keywordRows, state.matchAll == 1, {}, {}, state.workType};
    // An empty box leaves that side of the range open. 2005 to 2005 passes, as does 2005 with no
    // last year; 2005 to 2001 is refused.
    if (!ReadYear(state.sinceText, query.since) || !ReadYear(state.untilText, query.until) ||
        (query.since && query.until && *query.since > *query.until)) {
        services_.prompts.ShowMessage(kBadYearsMessage);
        return {};
    }
    // Refused with a message rather than dropped, since a search without the years could return
    // works outside the range asked for.
    if ((query.since || query.until) && !FiltersYears(engine)) {
        services_.prompts.ShowMessage(std::string(EngineName(engine)) + " cannot be asked for years of publication.");
        return {};
    }
    if (!TypeCondition(engine, query.type)) {
        services_.prompts.ShowMessage(std::string(EngineName(engine)) + " cannot be asked for works of the type \"" +
                                      std::string(WorkTypeName(query.type)) + "\".");
        return {};
    }
    return query;
}

void CWebDlgLogic::Search(CEngineAdapters& adapters, SearchEngine engine, const SearchTerms& terms)
{
    // The adapters write straight into the state, so the caller empties the list first, and an
    // exception does not undo what they have already put there.
    std::vector<std::string>& results = state.resultList;
    if (IsApiService(engine)) {
        // The query is built a second time and dereferenced unchecked. This relies on ReadTerms
        // having accepted the same `state` before, so Search must not be called without it.
        adapters.SearchApi(engine, *ReadApiQuery(engine), terms.count, results, state.records);
        return;
    }
    switch (engine) {
        case SearchEngine::Google:
            adapters.SearchGoogle(terms, results);
            break;
        case SearchEngine::Yahoo:
            adapters.SearchYahoo(terms, results);
            break;
        case SearchEngine::Excite:
            adapters.SearchExcite(terms, results);
            break;
        case SearchEngine::Vivisimo:
            adapters.SearchVivisimo(terms, results);
            break;
        case SearchEngine::InfoSeek:
            adapters.SearchInfoSeek(terms, results);
            break;
        case SearchEngine::Lycos:
            adapters.SearchLycos(terms, results);
            break;
        case SearchEngine::Ncbi:
            adapters.SearchNcbi(terms, results);
            break;
        default:
            break;
    }
}

SearchOutcome CWebDlgLogic::RunSearch()
{
    // `resultRows` is not cleared here: the list box goes on showing the earlier rows until the
    // new search gets to its end.
    state.resultList.clear();
    state.records.clear();
    state.searched.reset();
    // Emptied first, so that no search's description pages outlive it into another's results.
    if (services_.describeResults) {
        try {
            ClearDescriptions(services_.pagesFolder);
        } catch (const FileError& error) {
            services_.prompts.ShowMessage(error.what());
            return SearchOutcome::Interrupted;
        }
    }
    const auto engine = EngineOfCode(state.engine);
    // A code that names no engine ends here, with the result list already emptied but the rows and
    // the status line unchanged.
    if (!engine) return SearchOutcome::Finished;
    // When ReadTerms refuses the input it has told the user why, and the code goes on below with
    // an empty list, reporting 0 pages.
    if (const auto terms = ReadTerms(*engine)) {
        // Kept until the inner block has ended, so that the progress window is destroyed before
        // the message is shown.
        std::string failure;
        {
            const auto window = OpenProgressWindow(services_.prompts, "Searching the web");
            CSearchProgress progress(state.display, *window);
            CEngineAdapters adapters(services_, progress);
            try {
                Search(adapters, *engine, *terms);
            } catch (const NetworkError& error) {
                failure = error.GetCause() == NetworkError::Cause::Cancelled
                              ? "Progress Cancelled"
                              : std::string(EngineName(*engine)) + ": " + error.what();
            } catch (const FileError& error) {
                failure = error.what();
            }
        }
        if (!failure.empty()) {
            services_.prompts.ShowMessage(failure);
            return SearchOutcome::Interrupted;
        }
    }
    state.display.statusLine = "End searching, found " + std::to_string(state.resultList.size()) + " web pages.";
    // A separate copy, because a download puts page paths into the rows while it still reads the
    // addresses from `resultList`.
    state.resultRows = state.resultList;
    state.display.progressPosition = 0;
    state.searched = SearchedWith{state.engine, state.matchAll, state.resultCountText};
    return SearchOutcome::Finished;
}

std::string CWebDlgLogic::DownloadedPage(int number, bool abstract, const RecordSource* source,
                                         CSearchProgress& progress)
{
    // Indexing the records unchecked needs them to be as many as the results, which
    // DownloadFullText makes sure of before it passes a source.
    if (source) return source->service.FullTextPage(state.records[static_cast<std::size_t>(number)], source->client);
    const std::vector<std::string> lines =
        services_.http.GetLines(state.resultList[static_cast<std::size_t>(number)], kSessionAgent, progress.Check());
    return abstract ? AbstractPage(lines) : FullPage(lines);
}

bool CWebDlgLogic::DownloadOne(int number, bool abstract, const RecordSource* source, CSearchProgress& progress)
{
    // A reference into `resultList`, valid because the list is not replaced until the download
    // loop is over.
    const std::string& address = state.resultList[static_cast<std::size_t>(number)];
    // Notes the failure and gives the false that DownloadOne returns, so that one bad result does
    // not end the whole download.
    const auto fail = [&](std::string cause) {
        state.downloadFailures.push_back({number, address, std::move(cause)});
        return false;
    };
    // Applies to works from an API service too, although their page is made from the record.
    if (!IsWebAddress(address)) return fail("not a web address");
    const std::filesystem::path page = ResultPagePath(services_.pagesFolder, number);
    try {
        WriteResultPage(page, DownloadedPage(number, abstract, source, progress));
    } catch (const NetworkError& error) {
        // A cancellation has to end the loop in DownloadFullText, not count as the failure of this
        // one result.
        if (error.GetCause() == NetworkError::Cause::Cancelled) throw;
        return fail(error.what());
    } catch (const FileError& error) {
        return fail(error.what());
    }
    // An interrupted search empties `resultList` but leaves the old rows, so the two lists can
    // differ in length.
    if (static_cast<std::size_t>(number) < state.resultRows.size()) state.resultRows[number] = page.string();
    return true;
}

void CWebDlgLogic::DownloadFullText()
{
    DeleteFilesIn(services_.pagesFolder);
    // Goes by the code in `state`, which UseResults first sets back to the engine that was
    // searched.
    const bool abstracts = state.engine == static_cast<int>(SearchEngine::Ncbi);
    state.downloadFailures.clear();
    std::vector<std::string> written;
    {
        const auto window = OpenProgressWindow(services_.prompts, "Downloading the full texts");
        CSearchProgress progress(state.display, *window);
        progress.SetRange(static_cast<int>(state.resultList.size()));
        progress.SetStatus("Downloading to temporary directory...");
        try {
            // The works an API service described are stored from its records; web pages are fetched.
            const auto engine = EngineOfCode(state.engine);
            std::unique_ptr<IApiService> service;
            std::optional<CApiClient> client;
            // If the counts differ, a record could belong to another result, so the pages are then
            // fetched from their addresses.
            if (engine && IsApiService(*engine) && state.records.size() == state.resultList.size()) {
                service = MakeApiService(*engine, services_.settings);
                // A service that lists web pages gets no client; `source` below then stays empty,
                // and its results are fetched like those of the other engines.
                if (!service->ListsWebPages()) client.emplace(ApiClientFor(*engine, services_, progress.Check()));
            }
            // RecordSource holds references, so `service` and `client` are declared outside the
            // `if` above and live until the loop ends.
            const std::optional<RecordSource> source =
                client ? std::optional<RecordSource>(RecordSource{*service, *client}) : std::nullopt;
            for (std::size_t n = 0; n < state.resultList.size(); ++n) {
                progress.StopIfCancelled();
                state.selectedResultRow = static_cast<int>(n);
                // Page numbers keep their gaps: of three results where number 1 fails, `written`
                // holds pages 0 and 2.
                if (DownloadOne(static_cast<int>(n), abstracts, source ? &*source : nullptr, progress))
                    written.push_back(ResultPagePath(services_.pagesFolder, static_cast<int>(n)).string());
                progress.MoveTo(static_cast<int>(n) + 1);
            }
        } catch (const NetworkError&) {
            // Stopped by the user: the pages stored so far stay.
        }
    }
    // Replaced after the loop, because each step looks up its address by index.
    state.resultList = std::move(written);
    state.display.statusLine = std::to_string(state.resultList.size()) + " web pages downloaded successfully.";
    state.display.progressPosition = 0;
}

SearchOutcome CWebDlgLogic::SearchKeyword()
{
    state.keywordRows = {state.keywordText};
    // The list now has a single row, so an earlier selection could point past its end.
    state.selectedKeyword = -1;
    return RunSearch();
}

bool CWebDlgLogic::UseResults(CKorvelDoc& document)
{
    // Asked before anything is assigned, so that a refusal leaves the state as it was, too.
    if (const auto earlier = FullTextsQuery(services_.pagesFolder)) {
        const std::string question =
            "Replace the full texts downloaded for \"" + *earlier + "\" with the pages of this search?";
        if (services_.prompts.ShowMessage(question, {}, MessageButtons::YesNo) != MessageResult::Yes) return false;
    }
    // Without a finished search, for instance with results loaded from the document, the current
    // controls stand in.
    const SearchedWith searched =
        state.searched.value_or(SearchedWith{state.engine, state.matchAll, state.resultCountText});
    state.engine = searched.engine;  // the download reads abstracts for the engine searched
    // Must come before DownloadFullText, which turns `resultList` from addresses into file paths.
    document.selectedDocuments = state.resultList;
    document.searchKeywords = state.keywordRows;
    document.query = DocumentQueryText(state.keywordRows, searched.matchAll == 1);
    document.resultsWanted = ResultCountValue(searched.resultCountText);
    document.matchAllKeywords = searched.matchAll;
    document.searchEngine = searched.engine;
    document.modified = true;
    state.pagesStored = 0;
    // `pagesStored` is set last in both branches, so a file error leaves it at 0. The document
    // keeps what it was given and the method still returns true: false is kept for the user's
    // refusal.
    try {
        if (state.downloadFullText) {
            DownloadFullText();
            // Noted after the download, since that begins by emptying the same folder.
            NoteFullTexts(services_.pagesFolder, document.query);
            state.pagesStored = static_cast<int>(state.resultList.size());
        } else {
            state.pagesStored = InstallDescriptions(services_.pagesFolder);
        }
    } catch (const FileError& error) {
        services_.prompts.ShowMessage(error.what());
    }
    return true;
}

void BeginWebSearch(CKorvelDoc& document)
{
    document.sourceMode = static_cast<int>(SourceMode::DownloadedPages);
}

bool LogWebSearch(const CKorvelDoc& document, const CActionLog& log, std::time_t now)
{
    // Reads the document, so UseResults must have filled it first. With 20 results wanted and the
    // query "a AND b", the time prefix is followed by "Search Web, 20 Documents, Query: a AND b".
    return log.Write(CActionLog::TimePrefix(now) + "Search Web, " + std::to_string(document.resultsWanted) +
                     " Documents, Query: " + document.query);
}

#pragma once

#include "platform/HttpClient.h"
#include "web/ApiClient.h"
#include "web/ApiServices.h"
#include "web/EngineRequests.h"
#include "web/SearchEngines.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CSocketClient;
class IProgress;
class IUserPrompts;

/// What every search and download works with.
struct WebSearchServices {
    IUserPrompts& prompts;
    IHttpClient& http;
    const CSocketClient& sockets;
    const WebSearchSettings& settings;
    /// Where the result pages go: the temp folder of the work folder (see ProgramFolders).
    std::filesystem::path pagesFolder;
    /// Whether a search writes a description page per result (into DescriptionsFolder); the
    /// command line asks for the addresses alone.
    bool describeResults = true;
    /// The turns of the API services' servers over the session.
    CRequestPacer pacer{};
};

/// The search dialog's status line and progress bar.
struct SearchDisplay {
    std::string statusLine;
    int progressUpper = 0;
    int progressPosition = 0;
};

/// The status line and progress bar while a search or a download runs, shown in its progress
/// window as well, and the user's wish to stop it. The display is up to date whenever the progress
/// window pumps messages, so a window may mirror it from there.
class CSearchProgress {
public:
    CSearchProgress(SearchDisplay& display, IProgress& progress) : display_(display), progress_(progress) {}

    void SetStatus(std::string text);
    /// The range 0 to `upper`, the position at 0.
    void SetRange(int upper);
    void MoveTo(int position);
    /// Lets the windows repaint; true when the user asked to stop.
    bool Cancelled();
    /// Throws NetworkError(Cancelled) when the user asked to stop.
    void StopIfCancelled();
    CancelCheck Check()
    {
        return [this] { return Cancelled(); };
    }

private:
    SearchDisplay& display_;
    IProgress& progress_;
    int advanced_ = 0;  ///< how far the progress window has been moved
};

/// The client of an API service's requests in a search or a download. Throws NetworkError(Failed)
/// when no server is set for the service.
CApiClient ApiClientFor(SearchEngine engine, WebSearchServices& services, CancelCheck cancelled);

/// The adapters of the engines. Each appends the web addresses a search finds to the result
/// list (others are passed over) and, when descriptions are asked for, writes the description page
/// of result k as H<k>.html, k counting from 0 over the results of one search.
///
/// The engines asked through the HTTP client (Google, Excite, InfoSeek, Lycos) throw NetworkError
/// or FileError out of the search; Yahoo passes over a page that fails. Vivisimo and NCBI end
/// without results when the connection fails. A time-out or an oversized reply is reported with
/// the engine's name wherever it is not thrown. Every search throws NetworkError(Cancelled) when
/// the user stops it.
class CEngineAdapters {
public:
    CEngineAdapters(WebSearchServices& services, CSearchProgress& progress) : services_(services), progress_(progress)
    {
    }

    void SearchGoogle(const SearchTerms& terms, std::vector<std::string>& results);
    /// The search bar's Google search: the bar's page shape; no status line, no progress bar.
    void SearchGoogleFromBar(const SearchTerms& terms, std::vector<std::string>& results);
    void SearchYahoo(const SearchTerms& terms, std::vector<std::string>& results);
    void SearchExcite(const SearchTerms& terms, std::vector<std::string>& results);
    /// InfoSeek and Lycos write no description pages and stop at the number of results asked for.
    void SearchInfoSeek(const SearchTerms& terms, std::vector<std::string>& results);
    void SearchLycos(const SearchTerms& terms, std::vector<std::string>& results);
    void SearchVivisimo(const SearchTerms& terms, std::vector<std::string>& results);
    void SearchNcbi(const SearchTerms& terms, std::vector<std::string>& results);
    /// An API service (IsApiService): each result's address joins `results` and its record
    /// `records`, at the same place; results without a web address are passed over.
    void SearchApi(SearchEngine engine, const ApiQuery& query, int wanted, std::vector<std::string>& results,
                   std::vector<LiteratureRecord>& records);

private:
    class CResultCollector;

    std::vector<std::string> Fetch(SearchEngine engine, const SearchTerms& terms, int page, std::string_view userAgent);
    void SearchGoogleShaped(const SearchTerms& terms, std::vector<std::string>& results, bool fromBar);
    void SearchLineByLine(SearchEngine engine, const SearchTerms& terms, std::vector<std::string>& results);
    /// The reply of an engine asked over a plain connection, or nothing when the exchange failed.
    std::optional<std::string> Exchange(SearchEngine engine, std::string_view request);
    void Report(SearchEngine engine, std::string_view cause);

    WebSearchServices& services_;
    CSearchProgress& progress_;
};

/*
 * Runs the searches of the supported engines and gathers what they find. The page engines go
 * through Fetch, which builds an address and gets its lines; Vivisimo and NCBI go through
 * Exchange, which sends a ready request text over a socket. The text then goes to a scraper, and a
 * CResultCollector made for that one search filters the addresses, writes description pages and
 * moves the bar. CSearchProgress is shared by all these steps: it mirrors the progress window into
 * the display and turns the user's wish to stop into an exception. The API services take their own
 * path, through a CApiClient, and also yield records.
 */
#include "web/EngineAdapters.h"

#include "platform/Errors.h"
#include "platform/Ports.h"
#include "platform/SocketClient.h"
#include "web/EngineScrapers.h"
#include "web/ResultPages.h"

namespace {

constexpr std::string_view kOldBrowserAgent = "Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)";
constexpr std::string_view kSessionAgent = "My Session";
/// Yahoo is asked without an agent name of its own, so the application's title goes instead.
constexpr std::string_view kApplicationAgent = "Brindlemark";
constexpr std::string_view kSearchingStatus = "searching ...";

// The separator follows the last line too: "a" and "b" with "\n" give "a\nb\n".
std::string Joined(const std::vector<std::string>& lines, std::string_view separator)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += separator;
    }
    return text;
}

}  // namespace

// The text is moved into the display last, since the progress window still needs it in the line
// before.
void CSearchProgress::SetStatus(std::string text)
{
    progress_.ShowMessage(text);
    display_.statusLine = std::move(text);
}

// Must come before the first MoveTo of a search: it sets the count of steps back to 0 along with
// the bounds, so that later moves are measured from the new start.
void CSearchProgress::SetRange(int upper)
{
    progress_.SetBounds(0, upper, 1);
    advanced_ = 0;
    display_.progressUpper = upper;
    display_.progressPosition = 0;
}

// The progress window can only be advanced step by step, so it is sent the difference: with 3
// steps done, position 5 advances it twice. A lower position moves the display back but leaves the
// window where it is. The position is not held to the upper bound.
void CSearchProgress::MoveTo(int position)
{
    display_.progressPosition = position;
    for (; advanced_ < position; ++advanced_) progress_.Advance();
}

// Messages are pumped before the flag is read, so that a click still waiting in the queue counts
// at once.
bool CSearchProgress::Cancelled()
{
    progress_.PumpMessages(true);
    return progress_.IsCancelled();
}

void CSearchProgress::StopIfCancelled()
{
    if (Cancelled()) throw NetworkError(NetworkError::Cause::Cancelled, "cancelled");
}

/// Takes the results of one search in: passes over addresses that are not web addresses, writes
/// the description pages (for the engines that have them) under the result counter into the
/// descriptions folder, and moves the progress bar, if there is one.
class CEngineAdapters::CResultCollector {
public:
    // Keeps references to the services and the result list, which must outlive the collector. A
    // null progress bar means that none is moved. Pages are written only if both the engine and
    // the services ask for them.
    CResultCollector(const WebSearchServices& services, std::vector<std::string>& results, CSearchProgress* progressBar,
                     bool engineDescribes = true)
        : services_(services),
          results_(results),
          progressBar_(progressBar),
          writesPages_(engineDescribes && services.describeResults)
    {
    }

    void Add(const ScrapedResult& result)
    {
        // The filter comes before everything else, so a passed-over address uses up no page number
        // and does not move the bar.
        if (!IsWebAddress(result.address)) return;
        results_.push_back(result.address);
        if (writesPages_)
            WriteResultPage(ResultPagePath(DescriptionsFolder(services_.pagesFolder), counter_), result.descriptionPage);
        ++counter_;
        if (progressBar_) progressBar_->MoveTo(static_cast<int>(results_.size()));
    }

    void Add(const std::vector<ScrapedResult>& results)
    {
        for (const ScrapedResult& result : results) Add(result);
    }

    // The size of the whole list, including entries that were there before this search; a limit
    // checked against it is a limit on the list.
    std::size_t Count() const { return results_.size(); }

private:
    const WebSearchServices& services_;
    std::vector<std::string>& results_;
    CSearchProgress* progressBar_;
    bool writesPages_;
    // Numbers the accepted results of this collector from 0, whatever the list already held. It
    // grows even when no pages are written.
    int counter_ = 0;
};

// Looks for a stop before the request and hands the same check to the HTTP client for use during
// it. Errors are not caught here; the calling search decides what they mean.
std::vector<std::string> CEngineAdapters::Fetch(SearchEngine engine, const SearchTerms& terms, int page,
                                                std::string_view userAgent)
{
    progress_.StopIfCancelled();
    const std::string address = PageAddress(engine, services_.settings.Host(engine).Endpoint(), terms, page);
    return services_.http.GetLines(address, userAgent, progress_.Check());
}

void CEngineAdapters::Report(SearchEngine engine, std::string_view cause)
{
    services_.prompts.ShowMessage(std::string(EngineName(engine)) + ": " + std::string(cause));
}

// The search bar gets no collector progress, range or status, yet Fetch still consults progress_,
// so such a search can be stopped like the others.
void CEngineAdapters::SearchGoogleShaped(const SearchTerms& terms, std::vector<std::string>& results, bool fromBar)
{
    CResultCollector collector(services_, results, fromBar ? nullptr : &progress_);
    if (!fromBar) {
        progress_.SetRange(terms.count);
        progress_.SetStatus(std::string(kSearchingStatus));
    }
    const GooglePageKind kind = fromBar ? GooglePageKind::SearchBar : GooglePageKind::SearchDialog;
    // For a count of 250 this asks for three pages. Results are not cut to the count here:
    // whatever the pages hold is added.
    for (int page = 0; page < PageCount(SearchEngine::Google, terms.count); ++page) {
        // The lines are joined with nothing between them, so the scraper sees the page as one run
        // of text.
        const std::string text = Joined(Fetch(SearchEngine::Google, terms, page, kOldBrowserAgent), "");
        collector.Add(ScrapeGooglePage(text, kind, services_.describeResults));
    }
}

void CEngineAdapters::SearchGoogle(const SearchTerms& terms, std::vector<std::string>& results)
{
    SearchGoogleShaped(terms, results, false);
}

void CEngineAdapters::SearchGoogleFromBar(const SearchTerms& terms, std::vector<std::string>& results)
{
    SearchGoogleShaped(terms, results, true);
}

void CEngineAdapters::SearchYahoo(const SearchTerms& terms, std::vector<std::string>& results)
{
    CResultCollector collector(services_, results, &progress_);
    for (int page = 0; page < PageCount(SearchEngine::Yahoo, terms.count); ++page) {
        std::vector<std::string> lines;
        // Only the request stands inside the try block. An error while a description page is
        // written is not a failed page and ends the search.
        try {
            lines = Fetch(SearchEngine::Yahoo, terms, page, kApplicationAgent);
        } catch (const NetworkError& error) {
            // A page that fails is passed over; one that took too long, or too much, is named.
            if (error.GetCause() == NetworkError::Cause::Cancelled) throw;
            if (error.GetCause() != NetworkError::Cause::Failed) Report(SearchEngine::Yahoo, error.what());
            continue;
        }
        collector.Add(ScrapeYahooPage(Joined(lines, "\n"), services_.describeResults));
    }
}

// Excite is asked once: its address carries the number of results, so there is no loop over pages.
void CEngineAdapters::SearchExcite(const SearchTerms& terms, std::vector<std::string>& results)
{
    CResultCollector collector(services_, results, &progress_);
    progress_.SetRange(terms.count);
    progress_.SetStatus(std::string(kSearchingStatus));
    const std::string text = Joined(Fetch(SearchEngine::Excite, terms, 0, kSessionAgent), "");
    collector.Add(ScrapeExcitePage(text, services_.describeResults));
}

// Reads each line on its own, so an address is found only when it stands on the same line as its
// marker, and a line yields one address at most.
void CEngineAdapters::SearchLineByLine(SearchEngine engine, const SearchTerms& terms, std::vector<std::string>& results)
{
    CResultCollector collector(services_, results, &progress_, false);
    progress_.SetRange(terms.count);
    progress_.SetStatus(std::string(kSearchingStatus));
    const auto wanted = static_cast<std::size_t>(terms.count);
    // Every page is asked for, also once enough results came; none of them adds more.
    for (int page = 0; page < PageCount(engine, terms.count); ++page) {
        for (const std::string& line : Fetch(engine, terms, page, kSessionAgent)) {
            // Checked before the line is read, so the list does not grow past the wanted number.
            // Addresses the collector passes over do not count towards it.
            if (collector.Count() >= wanted) break;
            // Any engine but InfoSeek is read as Lycos here; another engine sent through this loop
            // needs its own branch.
            const auto address = engine == SearchEngine::InfoSeek ? InfoSeekLineAddress(line) : LycosLineAddress(line);
            if (address) collector.Add({*address, {}});
        }
    }
}

void CEngineAdapters::SearchInfoSeek(const SearchTerms& terms, std::vector<std::string>& results)
{
    SearchLineByLine(SearchEngine::InfoSeek, terms, results);
}

void CEngineAdapters::SearchLycos(const SearchTerms& terms, std::vector<std::string>& results)
{
    SearchLineByLine(SearchEngine::Lycos, terms, results);
}

// Sends one request and gives back the text received, even if it was cut short. An empty optional
// means the exchange threw; an empty text means that it ended with nothing received, so callers
// test the optional and not the text.
std::optional<std::string> CEngineAdapters::Exchange(SearchEngine engine, std::string_view request)
{
    progress_.StopIfCancelled();
    const EngineHost& host = services_.settings.Host(engine);
    const NetworkLimits& limits = services_.settings.limits;
    try {
        CSocketClient::Reply reply = services_.sockets.Exchange(host.name, host.port, request, progress_.Check());
        // The reply read so far is scanned, as after a failed receive; the user learns why it ended.
        if (reply.end == CSocketClient::ReplyEnd::TimedOut)
            Report(engine, "nothing more of the reply came for " + DescribeSeconds(limits.readTimeout) +
                               "; what came was used");
        else if (reply.end == CSocketClient::ReplyEnd::TooLarge)
            Report(engine, "the reply is larger than " + std::to_string(limits.maxReplyBytes) +
                               " bytes; only what came before was used");
        // A member of a local object is not moved by itself on return; without std::move the whole
        // reply would be copied.
        return std::move(reply.text);
    } catch (const NetworkError& error) {
        if (error.GetCause() == NetworkError::Cause::Cancelled) throw;
        // A time-out that is thrown leaves no text to use, unlike the one above, which comes with
        // a partial reply. Other failures end the search without a message.
        if (error.GetCause() == NetworkError::Cause::TimedOut) Report(engine, error.what());
        return {};
    }
}

void CEngineAdapters::SearchVivisimo(const SearchTerms& terms, std::vector<std::string>& results)
{
    const EngineHost& host = services_.settings.Host(SearchEngine::Vivisimo);
    const auto reply = Exchange(SearchEngine::Vivisimo, VivisimoRequest(host.Authority(), terms.query));
    if (!reply) return;
    // The collector lives for this statement alone, which is enough because the whole result tree
    // comes in a single reply.
    CResultCollector(services_, results, &progress_).Add(ScrapeVivisimoReply(*reply, services_.describeResults));
}

void CEngineAdapters::SearchNcbi(const SearchTerms& terms, std::vector<std::string>& results)
{
    const EngineHost& host = services_.settings.Host(SearchEngine::Ncbi);
    const auto reply =
        Exchange(SearchEngine::Ncbi, NcbiRequest(host.Authority(), services_.settings.NcbiBaseAddress(), terms));
    if (!reply) return;
    CResultCollector(services_, results, &progress_).Add(ScrapeNcbiReply(*reply, services_.describeResults));
}

// The host is checked before a client is made, so that the user is told which profile key to fill
// in instead of seeing a failed connection.
CApiClient ApiClientFor(SearchEngine engine, WebSearchServices& services, CancelCheck cancelled)
{
    const ServiceSettings& service = services.settings.Service(engine);
    if (service.host.name.empty())
        throw NetworkError(NetworkError::Cause::Failed,
                           "no server is set; name one as " + std::string(EngineName(engine)) +
                               "Host= in the profile's [Web Search] section");
    return CApiClient(services.http, services.pacer, services.settings, service, std::move(cancelled));
}

// The range and status are set before the client is made, so they are already showing if a missing
// server makes ApiClientFor throw.
void CEngineAdapters::SearchApi(SearchEngine engine, const ApiQuery& query, int wanted,
                                std::vector<std::string>& results, std::vector<LiteratureRecord>& records)
{
    progress_.SetRange(wanted);
    progress_.SetStatus(std::string(kSearchingStatus));
    CApiClient client = ApiClientFor(engine, services_, progress_.Check());
    CResultCollector collector(services_, results, &progress_);
    for (LiteratureRecord& record : SearchApiService(*MakeApiService(engine, services_.settings), client, query, wanted)) {
        // The address and description page must be taken from the record before the next line
        // moves it away.
        collector.Add({record.address, services_.describeResults ? RecordDescriptionPage(record) : std::string()});
        records.push_back(std::move(record));
    }
}

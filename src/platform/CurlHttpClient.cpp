/*
 * Fetches web pages through libcurl, which is opened at run time and reached only through a table
 * of function pointers. Each Get makes its own curl handle and a Transfer on the stack; while
 * perform runs, libcurl calls OnBody and OnProgress, which collect the reply and note in the
 * Transfer why they stopped it. Get then turns those flags and curl's result into a NetworkError
 * or an HttpReply. GetLines builds on Get, refusing error statuses and splitting the body.
 */
#include "platform/Errors.h"
#include "platform/HttpClient.h"

#include <cstdio>
#include <curl/curl.h>
#include <dlfcn.h>

namespace {

using Clock = std::chrono::steady_clock;

/// libcurl's functions. They are loaded at the first request: a command that never goes to the web
/// starts without mapping libcurl and the thirty libraries it brings (a tenth of a short extraction).
struct CurlFunctions {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) init = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
};

/// The functions, or why they cannot be had.
struct LoadedCurl {
    CurlFunctions functions;
    std::string failure;
};

// The cast takes its type from the table's member, so the name passed must be that of the function
// the member was declared from; nothing checks that the two agree.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Any missing symbol fails the whole load, so an empty failure text means that every pointer in
// the table is set. The library is not closed after a successful load, which keeps the pointers
// valid for the life of the process.
LoadedCurl LoadCurl()
{
    LoadedCurl loaded;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        loaded.failure = dlerror();
        return loaded;
    }
    CurlFunctions& f = loaded.functions;
    if (!Resolve(library, "curl_global_init", f.globalInit) || !Resolve(library, "curl_easy_init", f.init) ||
        !Resolve(library, "curl_easy_setopt", f.setopt) || !Resolve(library, "curl_easy_perform", f.perform) ||
        !Resolve(library, "curl_easy_getinfo", f.getinfo) || !Resolve(library, "curl_easy_strerror", f.strerror) ||
        !Resolve(library, "curl_easy_cleanup", f.cleanup)) {
        loaded.failure = "libcurl.so.4 lacks a function this program uses";
        return loaded;
    }
    f.globalInit(CURL_GLOBAL_DEFAULT);
    return loaded;
}

/// libcurl, loaded and set up once per process.
const LoadedCurl& Curl()
{
    // The language runs this initialisation once, even when threads arrive together. A failure is
    // kept as well: later requests report the same text without trying the load again.
    static const LoadedCurl curl = LoadCurl();
    return curl;
}

/// One transfer's body and the reasons it may be stopped for.
struct Transfer {
    const CurlFunctions& curl;
    const NetworkLimits& limits;
    const CancelCheck& cancelled;
    CURL* handle;
    std::string body{};
    Clock::time_point lastActivity = Clock::now();
    // Starts at -1, which no byte count equals, so the first progress call counts as activity even
    // with 0 bytes moved.
    curl_off_t bytesSeen = -1;
    bool connected = false;
    bool tooLarge = false;
    bool timedOut = false;
    bool wasCancelled = false;
};

// libcurl passes the element size, which is 1, before the count, so the count alone is the number
// of bytes. A body of exactly maxReplyBytes is still accepted. The test comes before the append,
// so the body does not grow past the limit.
std::size_t OnBody(char* data, std::size_t, std::size_t size, void* context)
{
    auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.body.size() + size > transfer.limits.maxReplyBytes) {
        transfer.tooLarge = true;
        return 0;  // stops the transfer with a write error
    }
    transfer.body.append(data, size);
    return size;
}

/// Stops the transfer when the user cancels, or when no byte moved for the read time-out since the
/// connection was made (the connect time-out covers the time before).
int OnProgress(void* context, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
{
    auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.cancelled && transfer.cancelled()) {
        transfer.wasCancelled = true;
        return 1;
    }
    const Clock::time_point now = Clock::now();
    curl_off_t connectTime = 0;
    if (!transfer.connected &&
        transfer.curl.getinfo(transfer.handle, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK && connectTime > 0) {
        // The idle clock restarts when the connection is first seen, so connecting does not use up
        // the read time-out: with a connection at 14 s and a 30 s limit, a silent server is
        // stopped after about 44 s.
        transfer.connected = true;
        transfer.lastActivity = now;
    }
    if (received + sent != transfer.bytesSeen) {
        transfer.bytesSeen = received + sent;
        transfer.lastActivity = now;
    } else if (transfer.connected && now - transfer.lastActivity > transfer.limits.readTimeout) {
        transfer.timedOut = true;
        return 1;
    }
    return 0;
}

// Empty lines inside the body are kept, but a final line feed adds none: "a\r\n\nb\n" gives "a",
// "" and "b". A last line without a line feed is kept too.
std::vector<std::string> SplitLines(std::string_view body)
{
    std::vector<std::string> lines;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        std::string_view line = body.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
    }
    return lines;
}

class CCurlHttpClient final : public IHttpClient {
public:
    explicit CCurlHttpClient(const NetworkLimits& limits) : limits_(limits) {}

    HttpReply Get(const std::string& address, std::string_view userAgent, const CancelCheck& cancelled) override
    {
        const LoadedCurl& loaded = Curl();
        if (!loaded.failure.empty())
            throw NetworkError(NetworkError::Cause::Failed, "cannot load libcurl: " + loaded.failure);
        const CurlFunctions& lib = loaded.functions;
        const auto cleanup = [&lib](CURL* handle) { lib.cleanup(handle); };
        // The deleter cleans up the handle on every way out, including the throws below.
        const std::unique_ptr<CURL, decltype(cleanup)> handle(lib.init(), cleanup);
        if (!handle) throw NetworkError(NetworkError::Cause::Failed, "cannot start an HTTP request");
        CURL* curl = handle.get();
        Transfer transfer{lib, limits_, cancelled, curl};
        char error[CURL_ERROR_SIZE] = "";
        const std::string agent(userAgent);
        lib.setopt(curl, CURLOPT_URL, address.c_str());
        if (!agent.empty()) lib.setopt(curl, CURLOPT_USERAGENT, agent.c_str());
        // Addresses come from engine replies: nothing but the web may be reached, also by a redirect.
        lib.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        lib.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        lib.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        lib.setopt(curl, CURLOPT_MAXREDIRS, 10L);
        lib.setopt(curl, CURLOPT_NOSIGNAL, 1L);
        lib.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
        // This refuses a reply whose announced length is too large; OnBody holds the same limit
        // for replies that announce none.
        lib.setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxReplyBytes));
        lib.setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
        lib.setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // Progress calls are off by default; without this line OnProgress would not run, and
        // neither cancelling nor the read time-out would work.
        lib.setopt(curl, CURLOPT_NOPROGRESS, 0L);
        lib.setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        lib.setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        lib.setopt(curl, CURLOPT_ERRORBUFFER, error);

        const CURLcode result = lib.perform(curl);
        using Cause = NetworkError::Cause;
        // The flags are tested before the general result because curl reports a stop by a callback
        // only as a write error or an abort, which would otherwise end up as Cause::Failed.
        if (transfer.wasCancelled) throw NetworkError(Cause::Cancelled, "cancelled");
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            throw NetworkError(Cause::TooLarge,
                               "the reply is larger than " + std::to_string(limits_.maxReplyBytes) + " bytes");
        if (transfer.timedOut)
            throw NetworkError(Cause::TimedOut, "no reply for " + DescribeSeconds(limits_.readTimeout));
        // The connect time-out is the only timer handed to curl, the read time-out being kept in
        // OnProgress, so this result is reported as a missing connection.
        if (result == CURLE_OPERATION_TIMEDOUT)
            throw NetworkError(Cause::TimedOut, "no connection within " + DescribeSeconds(limits_.connectTimeout));
        // The buffer holds curl's detailed text when it wrote one; it starts empty, and the
        // general text for the code then stands in.
        if (result != CURLE_OK)
            throw NetworkError(Cause::Failed, *error ? std::string(error) : std::string(lib.strerror(result)));
        HttpReply reply;
        lib.getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
        curl_off_t retryAfter = 0;
        // curl gives 0 when the header is absent, so a wait of zero seconds also leaves retryAfter
        // unset.
        if (lib.getinfo(curl, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
            reply.retryAfter = std::chrono::seconds(retryAfter);
        reply.body = std::move(transfer.body);
        return reply;
    }

    std::vector<std::string> GetLines(const std::string& address, std::string_view userAgent,
                                      const CancelCheck& cancelled) override
    {
        const HttpReply reply = Get(address, userAgent, cancelled);
        // Get returns such a reply normally, as an HTTP error status does not make perform fail
        // here; this is where it becomes an exception.
        if (reply.status >= 400)
            throw NetworkError(NetworkError::Cause::Failed, "the server answered " + std::to_string(reply.status));
        return SplitLines(reply.body);
    }

private:
    // A copy, so the client does not depend on the caller's limits; each Transfer refers to it
    // while its request runs.
    NetworkLimits limits_;
};

}  // namespace

// %g drops trailing zeros and keeps six significant digits: 1500 ms gives "1.5 s", and 1234567 ms
// gives "1234.57 s".
std::string DescribeSeconds(std::chrono::milliseconds duration)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(duration.count()) / 1000);
    return text;
}

// Making the client does not load libcurl, so a missing library shows only as a NetworkError from
// the first request.
std::unique_ptr<IHttpClient> MakeCurlHttpClient(const NetworkLimits& limits)
{
    return std::make_unique<CCurlHttpClient>(limits);
}

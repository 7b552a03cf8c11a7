#include "platform/Errors.h"
#include "platform/HttpClient.h"

#include <cstdio>
#include <curl/curl.h>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

/// One transfer's body and the reasons it may be stopped for.
struct Transfer {
    const NetworkLimits& limits;
    const CancelCheck& cancelled;
    CURL* handle;
    std::string body{};
    Clock::time_point lastActivity = Clock::now();
    curl_off_t bytesSeen = -1;
    bool connected = false;
    bool tooLarge = false;
    bool timedOut = false;
    bool wasCancelled = false;
};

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
    if (!transfer.connected && curl_easy_getinfo(transfer.handle, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK &&
        connectTime > 0) {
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

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

class CCurlHttpClient final : public IHttpClient {
public:
    explicit CCurlHttpClient(const NetworkLimits& limits) : limits_(limits) {}

    std::vector<std::string> GetLines(const std::string& address, std::string_view userAgent,
                                      const CancelCheck& cancelled) override
    {
        const std::unique_ptr<CURL, CurlHandleDeleter> handle(curl_easy_init());
        if (!handle) throw NetworkError(NetworkError::Cause::Failed, "cannot start an HTTP request");
        CURL* curl = handle.get();
        Transfer transfer{limits_, cancelled, curl};
        char error[CURL_ERROR_SIZE] = "";
        const std::string agent(userAgent);
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        if (!agent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
        // Addresses come from engine replies: nothing but the web may be reached, also by a redirect.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxReplyBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

        const CURLcode result = curl_easy_perform(curl);
        using Cause = NetworkError::Cause;
        if (transfer.wasCancelled) throw NetworkError(Cause::Cancelled, "cancelled");
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            throw NetworkError(Cause::TooLarge,
                               "the reply is larger than " + std::to_string(limits_.maxReplyBytes) + " bytes");
        if (transfer.timedOut)
            throw NetworkError(Cause::TimedOut, "no reply for " + DescribeSeconds(limits_.readTimeout));
        if (result == CURLE_OPERATION_TIMEDOUT)
            throw NetworkError(Cause::TimedOut, "no connection within " + DescribeSeconds(limits_.connectTimeout));
        if (result != CURLE_OK)
            throw NetworkError(Cause::Failed, *error ? std::string(error) : std::string(curl_easy_strerror(result)));
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 400) throw NetworkError(Cause::Failed, "the server answered " + std::to_string(status));
        return SplitLines(transfer.body);
    }

private:
    NetworkLimits limits_;
};

}  // namespace

std::string DescribeSeconds(std::chrono::milliseconds duration)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(duration.count()) / 1000);
    return text;
}

std::unique_ptr<IHttpClient> MakeCurlHttpClient(const NetworkLimits& limits)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return std::make_unique<CCurlHttpClient>(limits);
}

#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The bounds of every request to a web server: a server that does not answer, or answers without
/// end, costs the user no more than these.
struct NetworkLimits {
    std::chrono::milliseconds connectTimeout{15000};
    /// The longest wait for the next bytes of a reply (the first ones included).
    std::chrono::milliseconds readTimeout{30000};
    std::size_t maxReplyBytes = 8 * 1024 * 1024;
};

/// Asked now and then while a request runs, at least once a second: true stops the request. The GUI
/// lets its windows repaint from here.
using CancelCheck = std::function<bool()>;

/// "15 s", "0.25 s": a time-out as the messages name it.
std::string DescribeSeconds(std::chrono::milliseconds duration);

/// A reply as the server sent it, whatever its status.
struct HttpReply {
    long status = 0;
    std::string body;
    /// The wait a "Retry-After" header asked for (a date is turned into the seconds until then).
    std::optional<std::chrono::seconds> retryAfter;
};

/// GET requests for the search-engine adapters and the full-text download.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    /// The reply to a GET of an "http://" or "https://" address, redirects followed, also when its
    /// status says the server failed. Throws NetworkError when no whole reply came.
    virtual HttpReply Get(const std::string& address, std::string_view userAgent, const CancelCheck& cancelled) = 0;
    /// The body of the page at an "http://" or "https://" address, as lines without their line
    /// ends (LF or CR LF), redirects followed. An empty user agent sends none. Throws NetworkError,
    /// also for a server that answers with an error status (400 and above).
    virtual std::vector<std::string> GetLines(const std::string& address, std::string_view userAgent,
                                              const CancelCheck& cancelled) = 0;
};

/// The HTTP client over libcurl, holding to the limits; it uses the system's proxy settings.
std::unique_ptr<IHttpClient> MakeCurlHttpClient(const NetworkLimits& limits);

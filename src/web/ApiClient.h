#pragma once

#include "platform/HttpClient.h"
#include "web/SearchEngines.h"

#include <chrono>
#include <map>
#include <string>

/// When each server may next be asked. The services ask to be asked no more than so often, and
/// a server that answered "too many requests" is left alone for as long as it asked; one pacer
/// serves all the requests of a session, so two engines on one server share its allowance.
class CRequestPacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Waits until the server may be asked again, then books its next turn `interval` later.
    /// Throws NetworkError(Cancelled) when the user stops the wait.
    void WaitTurn(const std::string& server, std::chrono::milliseconds interval, const CancelCheck& cancelled);
    /// Keeps the server's next turn at least `wait` away from now.
    void Defer(const std::string& server, std::chrono::milliseconds wait);

private:
    std::map<std::string, Clock::time_point> nextTurn_;
};

/// Sleeps for the duration in short steps, asking `cancelled` between them; throws
/// NetworkError(Cancelled) when it says so.
void SleepUnlessCancelled(std::chrono::milliseconds duration, const CancelCheck& cancelled);

/// The User-Agent of the requests to the API services: the program, its version and, when the
/// user gave one, the e-mail address the services may write to.
std::string ApiUserAgent(const std::string& contactEmail);

/// The requests of one API service: paced to its interval, asked again after HTTP 429 or 503 as
/// the server asks ("Retry-After") or, without a word from it, after 1, 2, 4 and 8 seconds, each
/// wait no longer than the settings allow; within the connect and read time-outs and the size cap
/// of the HTTP client.
class CApiClient {
public:
    CApiClient(IHttpClient& http, CRequestPacer& pacer, const WebSearchSettings& settings,
               const ServiceSettings& service, CancelCheck cancelled);

    /// The body of the reply to a GET of the address. Throws NetworkError: Failed for an error
    /// status (also a 429 or 503 that outlasted the attempts), TimedOut, TooLarge, Cancelled.
    std::string Get(const std::string& address);

private:
    IHttpClient& http_;
    CRequestPacer& pacer_;
    const WebSearchSettings& settings_;
    const ServiceSettings& service_;
    CancelCheck cancelled_;
    std::string userAgent_;
};

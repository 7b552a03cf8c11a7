/*
 * Sends one service's GET requests and keeps them to a pace. CApiClient::Get takes a turn from the
 * pacer, sends the request and returns a 2xx body; a 429 or 503 puts the server's next turn off,
 * so the wait itself happens in WaitTurn on the next pass. Turns are kept per server base address
 * in the pacer, which outlives a single Get, so a deferral also holds back later requests to that
 * server.
 */
#include "web/ApiClient.h"

#include "platform/Errors.h"

#include <algorithm>
#include <thread>

namespace {

/// How often a request is sent before a server that keeps saying "not now" counts as failed.
constexpr int kAttempts = 5;
// Doubled with each attempt, as 1000 ms times 1, 2, 4 and so on, when the reply names no wait.
constexpr std::chrono::milliseconds kFirstBackOff{1000};
/// The longest sleep between two looks at the user's wish to stop.
constexpr std::chrono::milliseconds kSleepStep{100};

bool AsksToWait(long status)
{
    return status == 429 || status == 503;
}

/// The text without control characters, so that a setting cannot add a header line.
std::string HeaderSafe(std::string_view text)
{
    std::string safe;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) safe += c;
    return safe;
}

}  // namespace

void SleepUnlessCancelled(std::chrono::milliseconds duration, const CancelCheck& cancelled)
{
    const auto end = CRequestPacer::Clock::now() + duration;
    for (;;) {
        // Asked before the time is looked at, so even a zero duration throws once the user has
        // cancelled; an empty function means the sleep cannot be cancelled.
        if (cancelled && cancelled()) throw NetworkError(NetworkError::Cause::Cancelled, "cancelled");
        const auto now = CRequestPacer::Clock::now();
        if (now >= end) return;
        std::this_thread::sleep_for(std::min<CRequestPacer::Clock::duration>(end - now, kSleepStep));
    }
}

void CRequestPacer::WaitTurn(const std::string& server, std::chrono::milliseconds interval,
                             const CancelCheck& cancelled)
{
    // A server not asked before has no entry and is not waited for. The wait is rounded up to
    // whole milliseconds, so that 0.4 ms left becomes 1 ms and the request never goes out before
    // its turn.
    const auto found = nextTurn_.find(server);
    if (found != nextTurn_.end()) {
        const auto now = Clock::now();
        if (found->second > now)
            SleepUnlessCancelled(std::chrono::ceil<std::chrono::milliseconds>(found->second - now), cancelled);
    }
    // Counted from the end of the wait; a cancelled wait throws before this and books nothing.
    nextTurn_[server] = Clock::now() + interval;
}

void CRequestPacer::Defer(const std::string& server, std::chrono::milliseconds wait)
{
    Clock::time_point& next = nextTurn_[server];
    // The later time wins, so a short deferral cannot shorten a turn already booked.
    next = std::max(next, Clock::now() + wait);
}

std::string ApiUserAgent(const std::string& contactEmail)
{
    std::string agent = "Tolvane/" KORVEL_VERSION;
    if (!contactEmail.empty()) agent += " (mailto:" + HeaderSafe(contactEmail) + ")";
    return agent;
}

CApiClient::CApiClient(IHttpClient& http, CRequestPacer& pacer, const WebSearchSettings& settings,
                       const ServiceSettings& service, CancelCheck cancelled)
    : http_(http),
      pacer_(pacer),
      settings_(settings),
      service_(service),
      cancelled_(std::move(cancelled)),
      userAgent_(ApiUserAgent(settings.contactEmail))
{
}

std::string CApiClient::Get(const std::string& address)
{
    const std::string server = service_.host.BaseAddress();
    long status = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        pacer_.WaitTurn(server, service_.requestInterval, cancelled_);
        HttpReply reply = http_.Get(address, userAgent_, cancelled_);
        status = reply.status;
        if (status >= 200 && status < 300) return std::move(reply.body);
        if (!AsksToWait(status)) break;
        // Capped in seconds first: a server's Retry-After of any size must not overflow the milliseconds.
        const auto longest = std::chrono::ceil<std::chrono::seconds>(settings_.longestRetryWait);
        // With a longest wait of 2500 ms, a Retry-After of 3600 seconds is first cut to 3 seconds
        // here, then to 2500 ms in the Defer call.
        const std::chrono::milliseconds backOff =
            reply.retryAfter ? std::chrono::milliseconds(std::min(*reply.retryAfter, longest))
                             : kFirstBackOff * (1 << attempt);
        pacer_.Defer(server, std::min(backOff, settings_.longestRetryWait));
    }
    std::string message = "the server answered " + std::to_string(status);
    // Other statuses leave the loop at once, so this status here means that all the attempts were
    // used up.
    if (AsksToWait(status)) message += " to " + std::to_string(kAttempts) + " requests in a row; try again later";
    throw NetworkError(NetworkError::Cause::Failed, message);
}

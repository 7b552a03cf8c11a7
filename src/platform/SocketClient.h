#pragma once

#include "platform/HttpClient.h"

#include <string>
#include <string_view>

/// Requests of the system's own making sent over a plain TCP connection (POSIX sockets), for the
/// engines that are not asked through the HTTP client.
class CSocketClient {
public:
    /// How reading a reply came to its end.
    enum class ReplyEnd {
        Closed,         ///< the server closed the connection: the whole reply was read
        ReceiveFailed,  ///< the connection broke
        TimedOut,       ///< nothing more came within the read time-out
        TooLarge,       ///< reading stopped at the size allowed
    };
    struct Reply {
        std::string text;  ///< each chunk received up to its first zero byte, as the engines' replies are text
        ReplyEnd end = ReplyEnd::Closed;
    };

    explicit CSocketClient(const NetworkLimits& limits) : limits_(limits) {}

    /// Connects to the host (a name or a numeric address) at the port, sends the whole request and
    /// reads the reply in chunks of at most 1024 bytes until the server closes the connection or a
    /// limit ends it. Throws NetworkError: Failed when the host is not found or the connection or
    /// the sending fails, TimedOut when connecting or sending takes too long, Cancelled.
    Reply Exchange(const std::string& host, int port, std::string_view request, const CancelCheck& cancelled) const;

private:
    NetworkLimits limits_;
};

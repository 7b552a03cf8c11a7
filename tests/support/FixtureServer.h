#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A TCP server on 127.0.0.1 with a port of its own, standing in for a web server or a search
/// engine: it answers each connection, one at a time, with what its handler chooses for the
/// request, and records every request it read. It stops with the object.
class CFixtureServer {
public:
    struct Reply {
        enum class Kind {
            Send,     ///< send the bytes and close
            Silent,   ///< read the request, then say nothing until the client gives up
            Flood,    ///< send the bytes, then filler without end until the client gives up
            Trickle,  ///< send the bytes in ten pieces, `pause` apart, and close
        };
        Kind kind = Kind::Send;
        std::string bytes{};
        std::chrono::milliseconds pause{0};
    };
    using Handler = std::function<Reply(const std::string& request)>;

    explicit CFixtureServer(Handler handler);
    ~CFixtureServer();
    CFixtureServer(const CFixtureServer&) = delete;
    CFixtureServer& operator=(const CFixtureServer&) = delete;

    int Port() const { return port_; }
    /// "127.0.0.1:<port>", as an engine's host setting names it.
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    /// "http://127.0.0.1:<port>".
    std::string Address() const { return "http://" + Host(); }

    /// Every request read so far, whole (the request line, headers and body), in order.
    std::vector<std::string> Requests() const;
    /// The request target of each request so far ("/search?q=x"), in order.
    std::vector<std::string> Targets() const;
    /// When each request so far had been read, in order.
    std::vector<std::chrono::steady_clock::time_point> RequestTimes() const;

    /// An HTTP 200 reply (or another status) carrying the body, with its length; `headers` are
    /// more header lines, each ended by CR LF.
    static Reply Http(std::string_view body, std::string_view status = "200 OK", std::string_view headers = {});
    static Reply Raw(std::string bytes) { return {Reply::Kind::Send, std::move(bytes)}; }
    static Reply Silent(std::string bytes = {}) { return {Reply::Kind::Silent, std::move(bytes)}; }
    static Reply Flood(std::string bytes = {}) { return {Reply::Kind::Flood, std::move(bytes)}; }
    static Reply Trickle(Reply reply, std::chrono::milliseconds pause)
    {
        return {Reply::Kind::Trickle, std::move(reply.bytes), pause};
    }
    /// A port on 127.0.0.1 that nothing listens on.
    static int UnusedPort();

private:
    void Serve();
    void Answer(int connection);

    Handler handler_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<std::chrono::steady_clock::time_point> requestTimes_;
    std::thread thread_;
};

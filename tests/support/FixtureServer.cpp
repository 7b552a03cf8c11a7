/*
 * Runs a small loopback server on its own thread: Serve accepts a connection, Answer reads the
 * request, records it, asks the handler for a reply and plays it out, and then the next connection
 * gets its turn. The test's thread reads the records through copies made under the mutex. Waits
 * for input also watch the stop pipe, into which the destructor writes one byte before it joins
 * the thread.
 */
#include "support/FixtureServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// Waits until the connection has something to read or the server is stopping; false when stopping.
bool WaitReadable(int connection, int stop)
{
    pollfd entries[2] = {{connection, POLLIN, 0}, {stop, POLLIN, 0}};
    while (poll(entries, 2, -1) < 0) {
    }
    // The stop byte is never read from the pipe, so once it is there every later wait returns
    // false too, even when the connection has data.
    return !(entries[1].revents & POLLIN);
}

/// The request on the connection: the header block (ended by an empty line, LF or CR LF) and
/// as many body bytes as its Content-Length says.
std::string ReadRequest(int connection, int stop)
{
    std::string request;
    char chunk[4096];
    // Until the header block is complete the wanted size is npos, which keeps the loop reading.
    std::size_t wanted = std::string::npos;
    while (request.size() < wanted) {
        if (!WaitReadable(connection, stop)) break;
        const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        request.append(chunk, static_cast<std::size_t>(got));
        if (wanted != std::string::npos) continue;
        std::size_t end = request.find("\r\n\r\n");
        std::size_t endLength = 4;
        // With no CR LF pair found, end is npos and any LF pair comes first.
        if (const std::size_t lf = request.find("\n\n"); lf != std::string::npos && lf < end) {
            end = lf;
            endLength = 2;
        }
        if (end == std::string::npos) continue;
        std::size_t length = 0;
        // A match past the end of the headers is body text and does not count. The name is matched
        // in exactly this case, and its 16 characters are skipped to reach the number.
        if (const std::size_t header = request.find("Content-Length: "); header != std::string::npos && header < end)
            length = std::stoul(request.substr(header + 16));
        // With the empty line found at 60 as CR LF CR LF and a length of 5, reading goes on to 60
        // + 4 + 5 = 69 bytes.
        wanted = end + endLength + length;
    }
    return request;
}

void SendAll(int connection, std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a write to a client that has hung up fail here instead of raising
        // SIGPIPE, which would end the test process. A send may take only part of the bytes, so
        // the rest goes round again.
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

}  // namespace

CFixtureServer::CFixtureServer(Handler handler) : handler_(std::move(handler))
{
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the kernel picks a free one at bind, and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe(stopPipe_) != 0)
        throw std::runtime_error("cannot start the fixture server");
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the listener and the pipe at once.
    thread_ = std::thread([this] { Serve(); });
}

CFixtureServer::~CFixtureServer()
{
    const char stop = 1;
    (void)!write(stopPipe_[1], &stop, 1);
    // The descriptors are closed only after the join, as the thread polls them until it returns.
    thread_.join();
    close(listener_);
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

void CFixtureServer::Serve()
{
    for (;;) {
        if (!WaitReadable(listener_, stopPipe_[0])) return;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Answer(connection);
        close(connection);
    }
}

void CFixtureServer::Answer(int connection)
{
    const std::string request = ReadRequest(connection, stopPipe_[0]);
    {
        // Both lists grow under one lock, so an index means the same request in each. This happens
        // before the reply, so a client that has its answer finds its request recorded. The lock
        // is gone before the handler runs, which may therefore call Requests itself.
        const std::lock_guard lock(mutex_);
        requests_.push_back(request);
        requestTimes_.push_back(std::chrono::steady_clock::now());
    }
    const Reply reply = handler_(request);
    if (reply.kind == Reply::Kind::Trickle) {
        constexpr std::size_t kPieces = 10;
        // The added 1 keeps the step above zero for short replies and the count at ten or fewer:
        // 100 bytes go as nine pieces of 11 and one of 1, 5 bytes as five of 1.
        const std::size_t piece = reply.bytes.size() / kPieces + 1;
        for (std::size_t at = 0; at < reply.bytes.size(); at += piece) {
            SendAll(connection, std::string_view(reply.bytes).substr(at, piece));
            std::this_thread::sleep_for(reply.pause);
        }
        return;
    }
    SendAll(connection, reply.bytes);
    if (reply.kind == Reply::Kind::Silent) {
        // Until the client hangs up (or the server stops): what it sends is read and dropped.
        char chunk[4096];
        while (WaitReadable(connection, stopPipe_[0]) && recv(connection, chunk, sizeof chunk, 0) > 0) {
        }
    } else if (reply.kind == Reply::Kind::Flood) {
        const std::string filler(64 * 1024, 'x');
        pollfd entries[2] = {{connection, POLLOUT, 0}, {stopPipe_[0], POLLIN, 0}};
        // Waiting for room to write together with the stop pipe lets a stop end the flood between
        // sends; a failed send ends it when the client has gone.
        while (poll(entries, 2, -1) >= 0 && !(entries[1].revents & POLLIN) &&
               send(connection, filler.data(), filler.size(), MSG_NOSIGNAL) > 0) {
        }
    }
}

std::vector<std::string> CFixtureServer::Requests() const
{
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> CFixtureServer::Targets() const
{
    std::vector<std::string> targets;
    // Requests takes the lock and returns a copy; locking here as well would deadlock, since the
    // mutex is not recursive.
    for (const std::string& request : Requests()) {
        // For "GET /a HTTP/1.0" the start is 4 and the next blank is at 6, which gives "/a". A
        // request without a blank comes back whole, as npos + 1 wraps to 0.
        const std::size_t start = request.find(' ') + 1;
        targets.push_back(request.substr(start, request.find(' ', start) - start));
    }
    return targets;
}

std::vector<std::chrono::steady_clock::time_point> CFixtureServer::RequestTimes() const
{
    const std::lock_guard lock(mutex_);
    return requestTimes_;
}

CFixtureServer::Reply CFixtureServer::Http(std::string_view body, std::string_view status, std::string_view headers)
{
    // The last CR LF is the empty line that ends the headers, so extra headers must bring their
    // own line ends.
    std::string reply = "HTTP/1.0 " + std::string(status) +
                        "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n" + std::string(headers) + "\r\n";
    reply += body;
    return {Reply::Kind::Send, reply};
}

int CFixtureServer::UnusedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The probe is bound but never listens, and it is closed before its port number is returned.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

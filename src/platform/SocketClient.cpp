/*
 * Sends one request over a new TCP connection and collects the reply until the other side closes
 * it. The socket is non-blocking, so connecting, sending and receiving share one wait that watches
 * the time limit and the cancel check. Failures up to the end of sending throw NetworkError. Once
 * receiving has begun, a time-out, a receive error or an oversized reply is recorded in the
 * reply's end beside the text gathered so far, while cancelling still throws.
 */
#include "platform/SocketClient.h"

#include "platform/Errors.h"
#include "platform/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Cause = NetworkError::Cause;

/// How often a wait asks whether the user cancelled.
constexpr std::chrono::milliseconds kCancelSlice{100};
constexpr std::size_t kChunkBytes = 1024;

struct AddressListDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

/// Waits until the socket is ready for `events`; false when `timeout` passed first. Asks
/// `cancelled` between short waits.
bool WaitFor(const CFileDescriptor& socket, short events, std::chrono::milliseconds timeout,
             const CancelCheck& cancelled)
{
    // The deadline is fixed once, so slices and interrupted polls do not extend it. A timeout of
    // 250 ms polls for about 100, 100 and 50 ms.
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        if (cancelled && cancelled()) throw NetworkError(Cause::Cancelled, "cancelled");
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Less than a millisecond left is rounded down to 0 and counts as passed.
        if (left.count() <= 0) return false;
        pollfd entry{socket.Get(), events, 0};
        const int ready = poll(&entry, 1, static_cast<int>(std::min(left, kCancelSlice).count()));
        // An error or hang-up also makes poll return a positive count, so true does not mean that
        // the operation succeeded.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return true;  // the next call on the socket reports the error
    }
}

// Reads errno, so call it before anything that could overwrite it.
std::string SystemError(std::string_view what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

CSocketClient::Reply CSocketClient::Exchange(const std::string& host, int port, std::string_view request,
                                             const CancelCheck& cancelled) const
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (lookup != 0) throw NetworkError(Cause::Failed, "cannot find the host " + host + ": " + gai_strerror(lookup));
    // Owns the list that found points into; it has to live until connect has used the address.
    const std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);

    const CFileDescriptor socket(
        ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol));
    if (socket.Get() < 0) throw NetworkError(Cause::Failed, SystemError("cannot open a socket"));
    const std::string site = host + ":" + std::to_string(port);
    if (connect(socket.Get(), found->ai_addr, found->ai_addrlen) != 0) {
        if (errno != EINPROGRESS) throw NetworkError(Cause::Failed, SystemError("cannot connect to " + site));
        if (!WaitFor(socket, POLLOUT, limits_.connectTimeout, cancelled))
            throw NetworkError(Cause::TimedOut, "no connection within " + DescribeSeconds(limits_.connectTimeout));
        // Writable means only that the attempt has finished; SO_ERROR tells whether it succeeded.
        // The value is put into errno because SystemError takes its text from there.
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
            errno = error;
            throw NetworkError(Cause::Failed, SystemError("cannot connect to " + site));
        }
    }

    while (!request.empty()) {
        // The kernel may accept part of the request: of 3000 bytes with 2000 taken, the last 1000
        // go out in a later pass. MSG_NOSIGNAL turns a closed connection into an error instead of
        // a SIGPIPE that would kill the program.
        const ssize_t sent = send(socket.Get(), request.data(), request.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            request.remove_prefix(static_cast<std::size_t>(sent));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            if (!WaitFor(socket, POLLOUT, limits_.readTimeout, cancelled))
                throw NetworkError(Cause::TimedOut,
                                   "the request could not be sent within " + DescribeSeconds(limits_.readTimeout));
        } else {
            throw NetworkError(Cause::Failed, SystemError("cannot send the request to " + site));
        }
    }

    Reply reply;
    std::size_t received = 0;
    char chunk[kChunkBytes];
    for (;;) {
        // Each wait gets the full readTimeout, so it limits the silence between pieces and not the
        // whole reply.
        if (!WaitFor(socket, POLLIN, limits_.readTimeout, cancelled)) {
            reply.end = ReplyEnd::TimedOut;
            break;
        }
        const ssize_t got = recv(socket.Get(), chunk, sizeof chunk, 0);
        // Zero bytes mean that the peer closed its side in order, the normal end of a reply.
        if (got == 0) break;
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            reply.end = ReplyEnd::ReceiveFailed;
            break;
        }
        received += static_cast<std::size_t>(got);
        // A total equal to the limit still passes. The piece that crosses it is dropped whole:
        // with a limit of 1500 and two pieces of 1024, the text keeps the first 1024.
        if (received > limits_.maxReplyBytes) {
            reply.end = ReplyEnd::TooLarge;
            break;
        }
        const std::string_view bytes(chunk, static_cast<std::size_t>(got));
        reply.text.append(bytes.substr(0, bytes.find('\0')));
    }
    return reply;
}

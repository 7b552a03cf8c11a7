/*
 * Checks an exchange over a plain socket: the request goes out, and the reply is gathered until
 * the server closes or a limit is met. The tests hold apart two kinds of ending. A timeout or an
 * oversized reply still returns the text received, with the reason in `end`, while a refused
 * connection or a cancelled exchange throws a NetworkError.
 */
#include "platform/Errors.h"
#include "platform/SocketClient.h"
#include "support/FixtureServer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr NetworkLimits kShortLimits{1000ms, 300ms, 64 * 1024};

TEST(SocketClient, SendsTheRequestBytesAndReadsUntilTheServerCloses)
{
    // The length 12 is given because the constructor would otherwise stop at the zero byte, and
    // "dropped" would never be sent.
    const std::string reply = std::string(3000, 'a') + std::string("tail\0dropped", 12);
    CFixtureServer server([&](const std::string&) { return CFixtureServer::Raw(reply); });
    const CSocketClient client(kShortLimits);
    const CSocketClient::Reply got = client.Exchange("127.0.0.1", server.Port(), "GET / HTTP/1.1\nHost: x\n\n", {});
    // The bytes must arrive unchanged: the bare line feeds are not turned into CR LF.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"GET / HTTP/1.1\nHost: x\n\n"});
    EXPECT_EQ(got.end, CSocketClient::ReplyEnd::Closed);
    EXPECT_EQ(got.text.substr(0, 3000), std::string(3000, 'a'));
    EXPECT_EQ(got.text.substr(3000), "tail") << "a chunk is taken up to its first zero byte";
}

TEST(SocketClient, LimitsEndTheReplyAndFailuresTheExchange)
{
    CFixtureServer silent([](const std::string&) { return CFixtureServer::Silent("partial reply"); });
    CFixtureServer flood([](const std::string&) { return CFixtureServer::Flood(); });
    const CSocketClient client(kShortLimits);

    const CSocketClient::Reply stalled = client.Exchange("127.0.0.1", silent.Port(), "request\n\n", {});
    EXPECT_EQ(stalled.end, CSocketClient::ReplyEnd::TimedOut);
    EXPECT_EQ(stalled.text, "partial reply");

    const CSocketClient::Reply flooded = client.Exchange("127.0.0.1", flood.Port(), "request\n\n", {});
    EXPECT_EQ(flooded.end, CSocketClient::ReplyEnd::TooLarge);
    // The text may be cut below the limit but must not exceed its 65536 bytes.
    EXPECT_LE(flooded.text.size(), kShortLimits.maxReplyBytes);

    try {
        client.Exchange("127.0.0.1", CFixtureServer::UnusedPort(), "request\n\n", {});
        // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
        ADD_FAILURE() << "a refused connection must fail";
    } catch (const NetworkError& error) {
        EXPECT_EQ(error.GetCause(), NetworkError::Cause::Failed);
        EXPECT_NE(std::string(error.what()).find("Connection refused"), std::string::npos) << error.what();
    }

    try {
        // The server is the one that gave a timeout above, so the different ending here comes from
        // the cancel check, which says yes at once.
        client.Exchange("127.0.0.1", silent.Port(), "request\n\n", [] { return true; });
        ADD_FAILURE() << "a cancelled exchange must end";
    } catch (const NetworkError& error) {
        EXPECT_EQ(error.GetCause(), NetworkError::Cause::Cancelled);
    }
}

}  // namespace

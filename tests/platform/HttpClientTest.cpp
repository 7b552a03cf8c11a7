/*
 * Runs the curl client against small local servers and checks the lines it delivers and the way
 * each failure is reported. A CFixtureServer answers through the handler it is given and records
 * what it was asked. Failure folds the cause and the message of a NetworkError into one string, so
 * that a table of addresses and expected beginnings can cover many failures.
 */
#include "platform/Errors.h"
#include "platform/HttpClient.h"
#include "support/FixtureServer.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

// The 300 ms show up below as "no reply for 0.3 s" and the 8 MiB as 8388608 bytes, so a change
// here must be made in those texts too.
constexpr NetworkLimits kShortLimits{1000ms, 300ms, 8 * 1024 * 1024};

/// The cause and message of the failure of a request, or "ok".
std::string Failure(IHttpClient& client, const std::string& address, const CancelCheck& cancelled = {})
{
    try {
        client.GetLines(address, "Agent", cancelled);
    } catch (const NetworkError& error) {
        // The cause is used as the index, so these texts must stay in the order of the values of
        // NetworkError::Cause.
        static const char* const kCauses[] = {"failed", "timed out", "too large", "cancelled"};
        return std::string(kCauses[static_cast<int>(error.GetCause())]) + ": " + error.what();
    }
    return "ok";
}

TEST(HttpClient, SendsTheUserAgentAndDeliversTheBodyAsLines)
{
    CFixtureServer server([](const std::string& request) {
        // The blank after the target keeps longer targets with the same beginning from matching.
        if (request.starts_with("GET /moved "))
            return CFixtureServer::Raw("HTTP/1.0 302 Found\r\nLocation: /page\r\nContent-Length: 0\r\n\r\n");
        // The body mixes CR LF, a bare LF, an empty line and an unfinished last line; the client
        // must give four lines without their ends.
        return CFixtureServer::Http("first\r\n\nthird\nlast without line end");
    });
    const auto client = MakeCurlHttpClient(kShortLimits);
    EXPECT_EQ(client->GetLines(server.Address() + "/moved", "My Session", {}),
              (Strings{"first", "", "third", "last without line end"}));
    EXPECT_EQ(server.Targets(), (Strings{"/moved", "/page"})) << "redirects are followed";
    EXPECT_NE(server.Requests()[0].find("\r\nUser-Agent: My Session\r\n"), std::string::npos) << server.Requests()[0];
}

TEST(HttpClient, EveryFailureEndsTheRequestWithItsCause)
{
    CFixtureServer silent([](const std::string&) { return CFixtureServer::Silent(); });
    CFixtureServer flood([](const std::string&) { return CFixtureServer::Flood("HTTP/1.0 200 OK\r\n\r\n"); });
    CFixtureServer fixed([](const std::string& request) {
        // 52428800 bytes are over the limit but only five are sent, so the declared length alone
        // must end the request.
        if (request.starts_with("GET /declared-50MB "))
            return CFixtureServer::Raw("HTTP/1.0 200 OK\r\nContent-Length: 52428800\r\n\r\nstart");
        // The body has 15 of the 100 bytes declared, which leaves the 85 named in the expected
        // message.
        if (request.starts_with("GET /truncated "))
            return CFixtureServer::Raw("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n<html>cut short");
        if (request.starts_with("GET /to-a-file "))
            return CFixtureServer::Raw("HTTP/1.0 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n");
        return CFixtureServer::Http("not here", "404 Not Found");
    });
    const auto client = MakeCurlHttpClient(kShortLimits);
    const std::string nobody = "http://127.0.0.1:" + std::to_string(CFixtureServer::UnusedPort());
    const struct {
        std::string address;
        std::string expected;  ///< the start of what Failure gives
    } cases[] = {
        {nobody + "/", "failed: Failed to connect to 127.0.0.1 port"},
        {silent.Address() + "/", "timed out: no reply for 0.3 s"},
        {flood.Address() + "/", "too large: the reply is larger than 8388608 bytes"},
        {fixed.Address() + "/declared-50MB", "too large: the reply is larger than 8388608 bytes"},
        {fixed.Address() + "/truncated", "failed: transfer closed with 85 bytes remaining"},
        {fixed.Address() + "/missing", "failed: the server answered 404"},
        {fixed.Address() + "/to-a-file", "failed: "},
        {"file:///etc/passwd", "failed: "},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.address);
        const std::string failure = Failure(*client, row.address);
        // Only the beginning is compared, since the rest of some messages is curl's own wording;
        // the whole text is printed on a mismatch.
        EXPECT_EQ(failure.substr(0, row.expected.size()), row.expected) << failure;
    }
}

TEST(HttpClient, TheUserCanStopARequestThatWaits)
{
    CFixtureServer silent([](const std::string&) { return CFixtureServer::Silent(); });
    // With a minute allowed for a reply, the silent server cannot end the request by a timeout
    // before the cancel check does.
    const auto client = MakeCurlHttpClient({1000ms, 60000ms, 1024});
    int asked = 0;
    // The first question is answered no and the second yes, so the count of 2 also shows that
    // nothing is asked after the stop.
    EXPECT_EQ(Failure(*client, silent.Address() + "/", [&] { return ++asked == 2; }), "cancelled: cancelled");
    EXPECT_EQ(asked, 2);
}

}  // namespace

#include "platform/Files.h"
#include "support/FixtureServer.h"
#include "support/RunKorvel.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// A Google page listing the addresses.
CFixtureServer::Reply GooglePage(const std::vector<std::string>& addresses)
{
    std::string page = "<div>";
    for (const std::string& address : addresses) page += "<p><a href=" + address + ">Title</a><br>";
    return CFixtureServer::Http(page + "</div>");
}

TEST(KorvelSearch, PrintsTheAddressesAnEngineFound)
{
    const CFixtureServer google([](const std::string&) {
        return GooglePage({"http://a.example/", "/relative", "https://b.example/x?y=1&z=\"2\""});
    });
    const std::string host = " --host google=" + google.Host() + " ";
    const KorvelRun run = RunKorvel("search --engine Google --results 5 --and" + host + "'text mining' agents");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "http://a.example/\nhttps://b.example/x?y=1&z=\"2\"\n");
    ASSERT_EQ(google.Targets().size(), 1u);
    EXPECT_NE(google.Targets()[0].find("&num=5&q=text+mining+%2B+agents&"), std::string::npos) << google.Targets()[0];

    const KorvelRun json = RunKorvel("search --json --engine google" + host + "x");
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\"engine\": \"Google\", \"results\": [\n {\"address\": \"http://a.example/\"},\n"
              " {\"address\": \"https://b.example/x?y=1&z=\\\"2\\\"\"}\n]}\n");
}

TEST(KorvelSearch, DownloadsTheFullTextsByTheResultsPlaces)
{
    const CFixtureServer web([](const std::string& request) {
        if (request.starts_with("GET /gone ")) return CFixtureServer::Http("", "404 Not Found");
        return CFixtureServer::Http("<html>\r\n<body>full text</body>\r\n");
    });
    const CFixtureServer google([&](const std::string&) {
        return GooglePage({web.Address() + "/one", web.Address() + "/gone", web.Address() + "/three"});
    });
    const CTempFolder folder;
    folder.Write("pages/H7.html", "an earlier search's page");
    const std::string pages = (folder.Path() / "pages").string();

    const KorvelRun run =
        RunKorvel("search --engine google --host google=" + google.Host() + " --download --into " + pages + " x");
    EXPECT_EQ(run.exitCode, 1) << "a result was not stored";
    EXPECT_EQ(run.out,
              web.Address() + "/one\t" + pages + "/H0.html\n" + web.Address() + "/three\t" + pages + "/H2.html\n");
    EXPECT_EQ(run.err, "korvel: " + web.Address() + "/gone: the server answered 404\n");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "pages/H0.html"), "<html>\n<body>full text</body>\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pages/H1.html"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pages/H7.html")) << "earlier result pages are removed";

    folder.Write("mine/notes.txt", "the user's own file");
    const KorvelRun refused = RunKorvel("search --engine google --host google=" + google.Host() +
                                        " --download --into " + (folder.Path() / "mine").string() + " x");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("holds other files than result pages"), std::string::npos) << refused.err;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "mine/notes.txt"));
}

TEST(KorvelSearch, HostsComeFromTheProfile)
{
    const CFixtureServer lycos(
        [](const std::string&) { return CFixtureServer::Http("<font color=\"#999999\">http://a.example/</font>\n"); });
    const CTempFolder config;
    config.Write("brindlemark/profile.ini", "[Web Search]\nLycosHost=" + lycos.Host() + "\n");
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string previous = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    const KorvelRun run = RunKorvel("search --engine lycos --results 1 x");
    if (saved)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "http://a.example/\n");
}

TEST(KorvelSearch, UsageErrors)
{
    const struct {
        std::string args;
        std::string_view inError;
    } cases[] = {
        {"search x", "--engine takes google, yahoo"},
        {"search --engine altavista x", "--engine takes google, yahoo"},
        {"search --engine google --results 0 x", "--results takes a whole number above 0"},
        {"search --engine google --results 5x x", "--results takes a whole number above 0"},
        {"search --engine google --download x", "--download and --into DIR go together"},
        {"search --engine google --into /tmp x", "--download and --into DIR go together"},
        {"search --engine google --host google x", "--host takes NAME=HOST"},
        {"search --engine google --host google=a/b x", "--host takes NAME=HOST"},
        {"search --engine google --host bing=a.example x", "--host takes NAME=HOST"},
        {"search --engine google", "name at least one keyword"},
        {"search --engine google --later x", "unknown option '--later'"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.args);
        const KorvelRun run = RunKorvel(row.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(row.inError), std::string::npos) << run.err;
    }
}

}  // namespace

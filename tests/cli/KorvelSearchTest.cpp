/*
 * Runs the korvel program as a user would and checks its exit code, output and error text for the
 * search command. Local fixture servers play the search engines and literature services, and
 * korvel is sent to them by --host or, in one test, by a profile. Each server answers with a
 * canned page and records the request targets, so a test can check both what was asked and what
 * was made of the reply. The tests expect exit code 0 for success, 1 when a search or its storing
 * failed in part or whole, and 2 for wrong arguments.
 */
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
    // The href values stand unquoted, so an address that itself holds quotation marks reaches
    // korvel unchanged.
    std::string page = "<div>";
    for (const std::string& address : addresses) page += "<p><a href=" + address + ">Title</a><br>";
    return CFixtureServer::Http(page + "</div>");
}

TEST(KorvelSearch, PrintsTheAddressesAnEngineFound)
{
    // Three links go out but two are expected back: the relative one is no result, and the last
    // checks that &, = and quotes survive.
    const CFixtureServer google([](const std::string&) {
        return GooglePage({"http://a.example/", "/relative", "https://b.example/x?y=1&z=\"2\""});
    });
    // The spaces at both ends let this be joined straight onto the options before and after it.
    const std::string host = " --host google=" + google.Host() + " ";
    // The single quotes keep "text mining" together as one keyword beside "agents", which --and
    // then joins with a plus.
    const KorvelRun run = RunKorvel("search --engine Google --results 5 --and" + host + "'text mining' agents");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "http://a.example/\nhttps://b.example/x?y=1&z=\"2\"\n");
    // This has to come before the second run, which sends the same server another request. It is
    // an ASSERT because the next line reads the first element.
    ASSERT_EQ(google.Targets().size(), 1u);
    // --results 5 becomes num=5. Spaces are sent as + and the joining plus as %2B, so "text mining
    // + agents" arrives as text+mining+%2B+agents.
    EXPECT_NE(google.Targets()[0].find("&num=5&q=text+mining+%2B+agents&"), std::string::npos) << google.Targets()[0];

    // The engine is written in lower case here and as Google above; both are accepted, and the
    // JSON shows Google. Unlike the plain list, JSON has to escape the quotes in the second
    // address.
    const KorvelRun json = RunKorvel("search --json --engine google" + host + "x");
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\"engine\": \"Google\", \"results\": [\n {\"address\": \"http://a.example/\"},\n"
              " {\"address\": \"https://b.example/x?y=1&z=\\\"2\\\"\"}\n]}\n");
}

TEST(KorvelSearch, DownloadsTheFullTextsByTheResultsPlaces)
{
    // Only /gone fails; any other path gets a page with CRLF line ends, which the stored copy is
    // compared against below.
    const CFixtureServer web([](const std::string& request) {
        if (request.starts_with("GET /gone ")) return CFixtureServer::Http("", "404 Not Found");
        return CFixtureServer::Http("<html>\r\n<body>full text</body>\r\n");
    });
    // The handler reads web by reference at request time, so web is declared first and outlives
    // this server.
    const CFixtureServer google([&](const std::string&) {
        return GooglePage({web.Address() + "/one", web.Address() + "/gone", web.Address() + "/three"});
    });
    const CTempFolder folder;
    // A leftover page from a longer search: the new one has only places 0 to 2, so H7.html would
    // not be overwritten and has to be removed.
    folder.Write("pages/H7.html", "an earlier search's page");
    const std::string pages = (folder.Path() / "pages").string();

    const KorvelRun run =
        RunKorvel("search --engine google --host google=" + google.Host() + " --download --into " + pages + " x");
    // One failed page is enough for exit code 1, even though the other two are stored and listed.
    EXPECT_EQ(run.exitCode, 1) << "a result was not stored";
    // Files are numbered by the result's place, not by the count of stored pages: /one is place 0,
    // /gone keeps place 1, and /three is therefore H2.html.
    EXPECT_EQ(run.out,
              web.Address() + "/one\t" + pages + "/H0.html\n" + web.Address() + "/three\t" + pages + "/H2.html\n");
    EXPECT_EQ(run.err, "korvel: " + web.Address() + "/gone: the server answered 404\n");
    // The CRLF line ends the server sent are stored as plain LF.
    EXPECT_EQ(ReadWholeFile(folder.Path() / "pages/H0.html"), "<html>\n<body>full text</body>\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pages/H1.html"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pages/H7.html")) << "earlier result pages are removed";

    // A folder with anything besides result pages must be refused before the clearing seen above,
    // or the user's file would be lost.
    folder.Write("mine/notes.txt", "the user's own file");
    const KorvelRun refused = RunKorvel("search --engine google --host google=" + google.Host() +
                                        " --download --into " + (folder.Path() / "mine").string() + " x");
    // The arguments are well formed, so this is a failure at run time with code 1, not a usage
    // error with code 2.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("holds other files than result pages"), std::string::npos) << refused.err;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "mine/notes.txt"));
}

TEST(KorvelSearch, HostsComeFromTheProfile)
{
    // For this engine the address is the text of a font element, not the target of a link as in
    // GooglePage.
    const CFixtureServer lycos(
        [](const std::string&) { return CFixtureServer::Http("<font color=\"#999999\">http://a.example/</font>\n"); });
    const CTempFolder config;
    // No --host is given below, so the printed address proves that LycosHost was read from this
    // profile.
    config.Write("brindlemark/profile.ini", "[Web Search]\nLycosHost=" + lycos.Host() + "\n");
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards saved
    // serves only to tell whether the variable was set at all.
    const std::string previous = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    const KorvelRun run = RunKorvel("search --engine lycos --results 1 x");
    // Later tests in this process inherit the environment, so it is put back at once. A variable
    // that was unset is removed again, since an empty value is not the same thing.
    if (saved)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "http://a.example/\n");
}

TEST(KorvelSearch, UsageErrors)
{
    // Each row pairs the arguments with a part of the expected message, so the rest of the wording
    // may change freely.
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
        {"search --engine pubmed --since 20x1 x", "--since and --until take years"},
        {"search --engine google --since 2001 x", "--since, --until and --type go with the literature services"},
        {"search --engine pubmed --type thesis x", "--type takes article, review or preprint"},
        {"search --engine pubmed --host pubmed=ftp://a.example x", "--host takes NAME=HOST"},
    };
    for (const auto& row : cases) {
        // Names the row in a failure message, as the expectations below are shared by the whole
        // table.
        SCOPED_TRACE(row.args);
        const KorvelRun run = RunKorvel(row.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(row.inError), std::string::npos) << run.err;
    }
}

TEST(KorvelSearch, PrintsTheWorksAServiceFoundWithTheirIdentifiers)
{
    // The first item fills the fields korvel prints; the second has only an identifier, an address
    // and a title, to show how missing ones are written.
    const CFixtureServer crossref([](const std::string&) {
        return CFixtureServer::Http(R"({"status":"ok","message":{"total-results":2,"items":[
            {"DOI":"10.5/j","URL":"https://doi.org/10.5/j","title":["Grown \"thesauri\""],
             "author":[{"given":"Ida","family":"Wells"}],"container-title":["Lib"],"issued":{"date-parts":[[2017]]},
             "abstract":"<jats:p>Terms.</jats:p>"},
            {"DOI":"10.5/k","URL":"https://doi.org/10.5/k","title":["Bare"]}]}})");
    });
    const CTempFolder config;
    // An empty configuration folder keeps the profile of whoever runs the tests from changing the
    // result. It is handed to the run alone, so nothing needs restoring in this process.
    const std::string environment = "XDG_CONFIG_HOME=" + config.Path().string() + " ";
    const std::string host = " --host crossref=" + crossref.Address() + " ";

    const KorvelRun json =
        RunKorvel("search --json --engine crossref --since 2010 --until 2020" + host + "x", "", environment);
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // Missing values keep their keys: authors becomes an empty list, source and abstract empty
    // strings, year and the identifiers null. Given and family name are joined, and the abstract
    // loses its jats tags.
    EXPECT_EQ(json.out,
              "{\"engine\": \"Crossref\", \"results\": [\n {\"address\": \"https://doi.org/10.5/j\", \"title\": "
              "\"Grown \\\"thesauri\\\"\", \"authors\": [\"Ida Wells\"], \"year\": 2017, \"source\": \"Lib\", "
              "\"abstract\": \"Terms.\", \"doi\": \"10.5/j\", \"pmid\": null, \"pmcid\": null, \"arxiv\": null},\n"
              " {\"address\": \"https://doi.org/10.5/k\", \"title\": \"Bare\", \"authors\": [], \"year\": null, "
              "\"source\": \"\", \"abstract\": \"\", \"doi\": \"10.5/k\", \"pmid\": null, \"pmcid\": null, "
              "\"arxiv\": null}\n]}\n");
    ASSERT_EQ(crossref.Targets().size(), 1u);
    // Without --results, 30 rows are asked for. The two years become one filter, with its colons
    // sent as %3A and its comma as %2C.
    EXPECT_EQ(crossref.Targets()[0],
              "/works?query=x&rows=30&offset=0&filter=from-pub-date%3A2010%2Cuntil-pub-date%3A2020");

    const CTempFolder folder;
    const std::string pages = (folder.Path() / "pages").string();
    // The server still replies with both items, so the single output line shows that --results 1
    // also cuts the reply.
    const KorvelRun download =
        RunKorvel("search --engine crossref --results 1" + host + "--download --into " + pages + " x", "", environment);
    EXPECT_EQ(download.exitCode, 0) << download.err;
    EXPECT_EQ(download.out, "https://doi.org/10.5/j\t" + pages + "/H0.html\n");
    // The stored page carries the title and abstract from the service's reply, with quotes escaped
    // for HTML. A missing file reads as empty text, so the expectation fails instead of the
    // program breaking off.
    EXPECT_NE(ReadWholeFile(folder.Path() / "pages/H0.html")
                  .value_or("")
                  .find("<h1>Grown &quot;thesauri&quot;</h1>\n"
                        "<p>Terms.</p>"),
              std::string::npos);
}

}  // namespace

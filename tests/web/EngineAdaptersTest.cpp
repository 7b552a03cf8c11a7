/*
 * Runs the engine searches against local fixture servers and checks the requests sent, the
 * addresses collected, the description pages written and the messages shown. A test starts a
 * server with a canned reply, points the engine at it with Serve, then calls the adapter, which
 * appends to the shared results. Settings and services are changed after the adapters are built,
 * so the tests depend on the adapters reading them at search time. Description pages are numbered
 * by a result's index in results, so clearing that list starts the pages at 0 again.
 */
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/SocketClient.h"
#include "support/FixtureServer.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "web/EngineAdapters.h"
#include "web/ResultPages.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

/// The value of a query key in a request target ("" when absent).
std::string QueryValue(const std::string& request, const std::string& key)
{
    // The target ends at the second space of the request line: "GET /search?q=x&start=100
    // HTTP/1.1" leaves "GET /search?q=x&start=100", so headers and body cannot match.
    const std::string target = request.substr(0, request.find(' ', request.find(' ') + 1));
    // The first match counts, even at the end of a longer key, so a key passed here must not be
    // the tail of an earlier one.
    const std::size_t at = target.find(key + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size() + 1;
    // For the last key find returns npos; npos minus start is still more than what is left, and
    // substr stops at the end.
    return target.substr(start, target.find('&', start) - start);
}

/// A Google result page listing the addresses.
std::string GooglePage(const Strings& addresses)
{
    // The paragraph before the div is there to be passed over: results are read only inside the
    // div block.
    std::string page = "<html><p>header<div>";
    for (const std::string& address : addresses)
        page += "<p class=g><a href=" + address + "><b>Title</b> of " + address + "</a><br>Snippet<br>";
    return page + "</div></html>";
}

// The heading and the list after it are what the Yahoo scraper looks for; the text between the
// dash and the line break becomes the description.
std::string YahooPage(const Strings& addresses)
{
    std::string page = "<html>\nWeb Page Matches\n<ol start=1>\n";
    for (const std::string& address : addresses)
        page += "<li><big><a href=\"" + address + "\"> Title</a></big> - About " + address + "<br>\n";
    return page + "</ol>\n</html>\n";
}

class EngineAdapters : public ::testing::Test {
protected:
    // Static, so the settings member can be initialised from it while the fixture is still being
    // built.
    static WebSearchSettings ShortLimits()
    {
        WebSearchSettings settings = DefaultWebSearchSettings();
        // The second limit is the longest silence, shown as "0.3 s" in the messages, and the third
        // the largest reply, 64 * 1024 = 65536 bytes. Changing either changes the expected
        // messages.
        settings.limits = {1000ms, 300ms, 64 * 1024};
        return settings;
    }

    EngineAdapters() { ClearDescriptions(pages.Path()); }

    // Can be called again in one test to move an engine to another server. The parse result is
    // dereferenced unchecked, so the server's host text must parse.
    void Serve(SearchEngine engine, const CFixtureServer& server)
    {
        settings.Host(engine) = *ParseEngineHost(server.Host());
    }

    // Gives a fixed text when the page cannot be read, so a test can compare a missing page like
    // any other. Numbers start at 0.
    std::string Page(int number) const
    {
        return ReadWholeFile(ResultPagePath(DescriptionsFolder(pages.Path()), number)).value_or("(none)");
    }

    // The order of these members matters, as they are built from top to bottom: the clients need
    // settings, services needs the prompts and both clients, progress needs the display and the
    // window, and adapters needs services and progress. Destruction runs the other way, so nothing
    // outlives what it uses.
    CTempFolder pages;
    CScriptedPrompts prompts;
    WebSearchSettings settings = ShortLimits();
    std::unique_ptr<IHttpClient> http = MakeCurlHttpClient(settings.limits);
    CSocketClient sockets{settings.limits};
    WebSearchServices services{prompts, *http, sockets, settings, pages.Path()};
    SearchDisplay display;
    std::unique_ptr<IProgress> window = prompts.OpenProgress("Searching the web");
    CSearchProgress progress{display, *window};
    CEngineAdapters adapters{services, progress};
    // Searches append here without clearing, which is why two NCBI searches in a row leave two
    // addresses.
    Strings results;
};

// With 101 results wanted and 100 to a page, two requests go out, at start 0 and 100.
TEST_F(EngineAdapters, GoogleAsksForHundredsPerPageAndKeepsEveryResult)
{
    const std::string tail =
        "&lr=lang_en&as_ft=e&as_filetype=&as_qdr=all&as_occt=body&as_dt=i&as_sitesearch=&safe=images";
    const CFixtureServer google([](const std::string& request) {
        // The start value goes into the addresses, so the expected list shows which reply each
        // result came from.
        const std::string start = QueryValue(request, "start");
        return CFixtureServer::Http(
            GooglePage({"http://a.example/" + start, "/url?q=relative", "https://b.example/" + start}));
    });
    Serve(SearchEngine::Google, google);

    adapters.SearchGoogle({"&q=text+mining", "101", 101}, results);
    EXPECT_EQ(google.Targets(), (Strings{"/search?hl=en&num=101&q=text+mining" + tail + "&start=0&sa=N",
                                         "/search?hl=en&num=101&q=text+mining" + tail + "&start=100&sa=N"}));
    EXPECT_NE(google.Requests()[0].find("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)\r\n"),
              std::string::npos);
    EXPECT_EQ(results,
              (Strings{"http://a.example/0", "https://b.example/0", "http://a.example/100", "https://b.example/100"}))
        << "an address that is not a web address is no result";
    // The kept addresses stand at places 0 to 3 and the relative one takes no place, so the last
    // result owns page 3 and there is no page 4.
    EXPECT_EQ(Page(3),
              GoogleLayoutPage(
                  "Title of https://b.example/100",
                  {"<p class=g><a href=https://b.example/100>Title of https://b.example/100</a><br>", "Snippet<br>"}))
        << "pages are numbered by the results' places, across the result pages";
    EXPECT_EQ(Page(4), "(none)");
    EXPECT_EQ(display.statusLine, "searching ...");
    EXPECT_EQ(display.progressUpper, 101);
    // Counts the four results kept, not the six links served.
    EXPECT_EQ(display.progressPosition, 4);
}

// A bad status throws out of SearchGoogle, while SearchYahoo goes on to its next page. Addresses
// already appended stay in the caller's list.
TEST_F(EngineAdapters, GoogleFailureEndsTheSearchKeepingWhatCameBefore)
{
    const CFixtureServer google([](const std::string& request) {
        if (QueryValue(request, "start") == "100") return CFixtureServer::Http("gone", "500 Internal Server Error");
        return CFixtureServer::Http(GooglePage({"http://a.example/"}));
    });
    Serve(SearchEngine::Google, google);
    try {
        adapters.SearchGoogle({"&q=x", "200", 200}, results);
        ADD_FAILURE() << "the failed page must end the search";
    } catch (const NetworkError& error) {
        EXPECT_EQ(std::string(error.what()), "the server answered 500");
    }
    EXPECT_EQ(results, Strings{"http://a.example/"});

    // Only the port changes, so now the connection itself fails, and the caller must see the same
    // exception type as for a bad status.
    settings.Host(SearchEngine::Google).port = CFixtureServer::UnusedPort();
    EXPECT_THROW(adapters.SearchGoogle({"&q=x", "5", 5}, results), NetworkError);

    const CTempFolder noPages;
    services.pagesFolder = noPages.Path() / "missing";
    // The working server has to come back first: a page is written only once a result has arrived,
    // so the dead port would give NetworkError before any FileError.
    Serve(SearchEngine::Google, google);
    EXPECT_THROW(adapters.SearchGoogle({"&q=x", "5", 5}, results), FileError)
        << "a description page that cannot be written ends the search";
}

// With 41 results wanted at 20 to a page, three requests go out: one without b, then b=21 and
// b=41. Only the first succeeds, yet the search returns normally with its two results.
TEST_F(EngineAdapters, YahooPassesOverAPageThatFails)
{
    const CFixtureServer yahoo([](const std::string& request) {
        const std::string b = QueryValue(request, "b");
        if (b == "21") return CFixtureServer::Http("gone", "404 Not Found");
        if (b == "41") return CFixtureServer::Silent();
        return CFixtureServer::Http(YahooPage({"http://rd.yahoo.com/*http://a.example/", "http://b.example/"}));
    });
    Serve(SearchEngine::Yahoo, yahoo);
    adapters.SearchYahoo({"%22text+mining%22&o=a", "41", 41}, results);
    EXPECT_EQ(yahoo.Targets(), (Strings{"/bin/query?p=%22text+mining%22&o=a&h=w&n=41",
                                        "/bin/query?p=%22text+mining%22&o=a&h=w&n=41&b=21",
                                        "/bin/query?p=%22text+mining%22&o=a&h=w&n=41&b=41"}));
    EXPECT_NE(yahoo.Requests()[0].find("\r\nUser-Agent: Brindlemark\r\n"), std::string::npos);
    // The first address loses everything up to and including its star, which leaves the real
    // target of the redirect.
    EXPECT_EQ(results, (Strings{"http://a.example/", "http://b.example/"}));
    EXPECT_EQ(Page(1), StandardLayoutPage("Title", " About http://b.example/"));
    EXPECT_EQ(prompts.MessageTexts(), Strings{"Yahoo: no reply for 0.3 s"})
        << "a failed page goes silently, a silent server is named";
    EXPECT_EQ(display.progressPosition, 2);
}

// There is no paging here: qk=30 asks for everything at once, and three entries in the reply do
// not lead to a second request.
TEST_F(EngineAdapters, ExciteAsksOnceForAllResults)
{
    const CFixtureServer excite([](const std::string&) {
        return CFixtureServer::Http(
            "<html>\n1.&nbsp;&nbsp;<b>First</b><br>About one<span>http://a.example/</span>\n"
            "2.&nbsp;&nbsp;<b>Second</b><br>About two<span>http://b.example/</span>\n"
            "3.&nbsp;&nbsp;<b>Third</b><br>About three<span>http://c.example/</span>\n</html>");
    });
    Serve(SearchEngine::Excite, excite);
    adapters.SearchExcite({"a+AND+b", "30", 30}, results);
    EXPECT_EQ(excite.Targets(), Strings{"/info.xcite/dog/webresults.htm?&qkw=a+AND+b&qcat=web&qk=30"});
    EXPECT_NE(excite.Requests()[0].find("\r\nUser-Agent: My Session\r\n"), std::string::npos);
    EXPECT_EQ(results, (Strings{"http://a.example/", "http://b.example/", "http://c.example/"}));
    EXPECT_EQ(Page(2), StandardLayoutPage("Third", "About three"));
}

// Paging goes by the count asked for, not by what has come in. InfoSeek moves in steps of 15, so
// 30 results mean requests at 0, 15 and 30, although 20 lines a reply fill the count during the
// second.
TEST_F(EngineAdapters, InfoSeekAndLycosStopAtTheNumberAskedForButAskEveryPage)
{
    const CFixtureServer infoSeek([](const std::string& request) {
        std::string page;
        for (int i = 0; i < 20; ++i)
            page +=
                "<a>x</a><br><em>www.example.org/" + QueryValue(request, "view") + "/" + std::to_string(i) + "</em>\n";
        return CFixtureServer::Http(page);
    });
    const CFixtureServer lycos([](const std::string&) {
        return CFixtureServer::Http(
            "<font color=\"#999999\">http://a.example/</font>\n"
            "<font color=\"#999999\">www.no-scheme.example</font>\n");
    });
    Serve(SearchEngine::InfoSeek, infoSeek);
    Serve(SearchEngine::Lycos, lycos);

    adapters.SearchInfoSeek({"a+OR+b", "30", 30}, results);
    EXPECT_EQ(infoSeek.Targets(),
              (Strings{"/d/search/p/go/?Keywords=a+OR+b&view=1+0+0", "/d/search/p/go/?Keywords=a+OR+b&view=1+15+0",
                       "/d/search/p/go/?Keywords=a+OR+b&view=1+30+0"}));
    ASSERT_EQ(results.size(), 30u);
    EXPECT_EQ(results[29], "http://www.example.org/1+15+0/9");
    EXPECT_EQ(Page(0), "(none)") << "InfoSeek writes no description pages";

    results.clear();
    adapters.SearchLycos({"a+b", "30", 30}, results);
    EXPECT_EQ(lycos.Targets(), (Strings{"/main/default.asp?lpv=1&loc=searchhp&query=a+b",
                                        "/main/default.asp?lpv=1&query=a+b&first=11&page=more",
                                        "/main/default.asp?lpv=1&query=a+b&first=21&page=more",
                                        "/main/default.asp?lpv=1&query=a+b&first=31&page=more"}));
    // One address from each of four replies. The one without a scheme is dropped, since Lycos
    // addresses get no prefix as InfoSeek's do.
    EXPECT_EQ(results, Strings(4, "http://a.example/"));
}

// The whole request text is compared, down to the bare line feeds that end its lines, so a changed
// header, order or line ending shows up here.
TEST_F(EngineAdapters, VivisimoAndNcbiSendTheirOwnRequestBytes)
{
    const CFixtureServer vivisimo([](const std::string&) {
        return CFixtureServer::Raw(
            "HTTP/1.1 200 OK\r\n\r\nTree Data\nF(0,1,2,\"Top\")\n"
            "I(\"1\",\"http://a.example/\",\"Alpha\",\"About alpha\")\n");
    });
    const CFixtureServer ncbi([](const std::string&) {
        return CFixtureServer::Raw(
            "HTTP/1.0 200 OK\r\n\r\n<input name=\"uid\" type=\"checkbox\"><a "
            "href=\"http://ncbi.example/r?a=1&amp;b=2\">"
            "Article</a><dd>Authors.</dd>\n");
    });
    Serve(SearchEngine::Vivisimo, vivisimo);
    Serve(SearchEngine::Ncbi, ncbi);

    adapters.SearchVivisimo({"text+mining", "", 0}, results);
    EXPECT_EQ(vivisimo.Requests(),
              Strings{"GET /search?query=text+mining&v%3asources=Fast%2cYahoo%2cMSN%2cLooksmart&v%3aframe=tree& "
                      "HTTP/1.1\nAccept: */*\nAccept-Language: en-us\nAccept-Encoding: gzip, deflate\n"
                      "User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)\nHost: " +
                      vivisimo.Host() + "\nConnection: Keep-Alive\n\n"});
    EXPECT_EQ(results, Strings{"http://a.example/"});
    EXPECT_EQ(Page(0), StandardLayoutPage("Alpha", "About alpha"));

    // Needed for the page check below: the NCBI result takes place 0 again, and its page replaces
    // the Vivisimo one.
    results.clear();
    adapters.SearchNcbi({"text+mining", "30", 30}, results);
    // The count appears in dispmax, showndispmax and dispmax1. The closing line feed belongs to
    // the body and is counted in Content-Length.
    const std::string body =
        "db=PubMed&orig_db=PubMed&term=text+mining&cmd=search&cmd_current=&dopt=DocSum&sort=&dispmax=30"
        "&CrntRpt=DocSum&showndispmax=30&page=0&dopt1=DocSum&sort1=&dispmax1=30&query_key=1\n";
    EXPECT_EQ(
        ncbi.Requests(),
        Strings{"POST /entrez/query.fcgi?CMD=search&DB=PubMed HTTP/1.0\nAccept: *.*\nReferer: http://" + ncbi.Host() +
                "/entrez/query.fcgi?CMD=Display&DB=PubMed\nAccept-Language: en-us\n"
                "Content-Type: application/x-www-form-urlencoded\nAccept-Encoding: gzip, deflate\n"
                "User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)\nHost: " +
                ncbi.Host() + "\nConnection: Keep-Alive\nPragma: no-cache\nContent-Length: " +
                std::to_string(body.size()) + "\n\n" + body});
    // The ampersand entity in the link has become a plain ampersand.
    EXPECT_EQ(results, Strings{"http://ncbi.example/r?a=1&b=2"});
    EXPECT_EQ(Page(0), StandardLayoutPage("Article", "Authors."));
    EXPECT_TRUE(prompts.messages.empty());
}

// Covers a refused connection, a reply that falls silent and one that never stops. None of them
// throws; the last two keep their results and add a message.
TEST_F(EngineAdapters, SocketEnginesEndQuietlyWithoutAConnectionAndSayWhyAReplyWasCut)
{
    // Declared before the servers, whose handlers hold it by reference, so that it outlives them.
    const std::string row = "<input name=\"uid\" type=\"checkbox\"><a href=\"http://a.example/\">A</a><dd>D</dd>\n";
    const CFixtureServer silent(
        [&](const std::string&) { return CFixtureServer::Silent("HTTP/1.0 200 OK\r\n\r\nx" + row); });
    const CFixtureServer flood(
        [&](const std::string&) { return CFixtureServer::Flood("HTTP/1.0 200 OK\r\n\r\nx" + row); });

    settings.Host(SearchEngine::Vivisimo).port = CFixtureServer::UnusedPort();
    adapters.SearchVivisimo({"x", "", 0}, results);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(prompts.messages.empty()) << "a refused connection ends the search without a word";

    Serve(SearchEngine::Ncbi, silent);
    adapters.SearchNcbi({"x", "5", 5}, results);
    Serve(SearchEngine::Ncbi, flood);
    adapters.SearchNcbi({"x", "5", 5}, results);
    EXPECT_EQ(results, Strings(2, "http://a.example/")) << "what came before the limit is scanned";
    EXPECT_EQ(prompts.MessageTexts(),
              (Strings{"NCBI: nothing more of the reply came for 0.3 s; what came was used",
                       "NCBI: the reply is larger than 65536 bytes; only what came before was used"}));
}

}  // namespace

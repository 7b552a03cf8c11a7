/*
 * Runs searches from the search bar against a local server and checks what they leave behind. A
 * search takes the query and the count from the bar and the engine from the document, logs its
 * start, asks the engine, and joins the description pages of the results into one numbered
 * document list page. The fixture gives settings, log, document and bar their starting values, and
 * a test changes them before it calls Search. Two further tests check the bar's own values and the
 * joining of pages without a search.
 */
#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "platform/Files.h"
#include "platform/SocketClient.h"
#include "support/FixtureServer.h"
#include "support/LogLines.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WrittenPage.h"
#include "web/ResultPages.h"
#include "web/SearchBar.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr std::string_view kPageStart = "<html>\n<meta charset=\"utf-8\">\n<title></title>\n<head></head>\n<body>\n";
constexpr std::string_view kPageEnd = "</body>\n</html>";

TEST(SearchBar, ShowsTheDocumentsSearchAndRemembersQueries)
{
    CKorvelDoc document;
    // Code 2 stands at position 3 of the bar's list; the two numberings differ, so the code cannot
    // be used as an index.
    document.searchEngine = 2;
    document.resultsWanted = 40;
    SearchBarValues bar;
    RefreshFromDocument(bar, document);
    EXPECT_EQ(bar.engineIndex, 3);
    EXPECT_EQ(bar.countText, "40");
    EXPECT_EQ(bar.queryText, "");
    document.searchEngine = 0;
    document.searchKeywords = {"neural nets", "more"};
    RefreshFromDocument(bar, document);
    EXPECT_EQ(bar.engineIndex, 3) << "a code outside 1 to 7 keeps the engine shown";
    EXPECT_EQ(bar.queryText, "neural nets");

    EXPECT_EQ(FilterText("data mining"), "Filter: data+mining");

    Strings past;
    // "Data Mining" and "data" both start the first entry and are dropped; "mining" occurs in it,
    // but not at its start, and the last query is longer than the entry it begins with, so both
    // are added.
    for (const char* query : {"data mining", "Data Mining", "data", "mining", "data mining tools"})
        RememberQuery(past, query);
    EXPECT_EQ(past, (Strings{"data mining", "mining", "data mining tools"}))
        << "a query that starts an entry, ignoring case, is known already";
}

class SearchBarSearch : public ::testing::Test {
protected:
    SearchBarSearch()
    {
        std::filesystem::create_directory(program.Path() / "temp");
        settings.limits = {1000ms, 300ms, 64 * 1024};
        // Google is set to a port nobody listens on, so a test that serves no page of its own
        // fails to connect instead of reaching the public engine.
        settings.Host(SearchEngine::Google) = {"127.0.0.1", CFixtureServer::UnusedPort()};
        document.searchEngine = 1;
        bar.queryText = "data mining";
        bar.countText = "10";
    }

    std::optional<BarSearchPage> Search() { return RunBarSearch(bar, data, document, services, context); }

    // The leading colons pick the support function; without them the name would mean this member,
    // which takes no argument.
    Strings LogLines() const { return ::LogLines(log_); }

    CTempFolder program;
    CScriptedPrompts prompts;
    WebSearchSettings settings = DefaultWebSearchSettings();
    std::unique_ptr<IHttpClient> http = MakeCurlHttpClient({1000ms, 300ms, 64 * 1024});
    CSocketClient sockets{{1000ms, 300ms, 64 * 1024}};
    // Members are built in this order, so what the services are made from has to be declared above
    // them. They see later changes to settings, which lets a test name its server after the
    // fixture is built.
    WebSearchServices services{prompts, *http, sockets, settings, program.Path() / "temp"};
    CActionLog log_{program.Path()};
    BarSearchContext context{log_, program.Path(), [] { return std::time_t{1700000000}; }};
    CKorvelDoc document;
    SearchBarValues bar;
    BarSearchData data;
    const std::string time = CActionLog::TimePrefix(1700000000);
};

TEST_F(SearchBarSearch, GoogleResultsAreListedOnADocumentListPage)
{
    const CFixtureServer google([](const std::string&) {
        return CFixtureServer::Http(
            "<div><p class=g><a href=http://a.example/ onmousedown=\"return clk(1)\">Alpha</a><br>About alpha<br>"
            "<p class=g><a href=http://b.example/ onmousedown=\"return clk(2)\">Beta</a><br></div>");
    });
    settings.Host(SearchEngine::Google) = *ParseEngineHost(google.Host());
    document.pageCounter = 3;
    WriteResultPage(ResultPagePath(program.Path() / "temp", 0), "a full text the user downloaded");
    const auto shown = Search();
    ASSERT_TRUE(shown);
    EXPECT_EQ(google.Targets().size(), 1u);
    EXPECT_NE(google.Targets()[0].find("/search?hl=en&num=10&q=data+mining&lr="), std::string::npos);
    EXPECT_EQ(data.results, (Strings{"http://a.example/", "http://b.example/"}));
    EXPECT_EQ(data.queryList, Strings{"data mining"});
    EXPECT_EQ(data.documentCount, 10);
    EXPECT_EQ(shown->filterText, "Filter: data+mining");
    EXPECT_EQ(shown->page.error, "");
    // The page takes the counter's value before it is raised: 3 names doclist3.html and leaves 4.
    EXPECT_EQ(shown->page.page, program.Path() / "temp" / "doclist3.html");
    EXPECT_EQ(document.pageCounter, 4);
    EXPECT_EQ(ReadWrittenPage(shown->page.page),
              std::string(kPageStart) + "<p class=g><a href=http://a.example/ >Alpha</a><br>About alpha<br>" +
                  "<p class=g><a href=http://b.example/ >Beta</a><br>" + std::string(kPageEnd))
        << "the description pages' bodies, their line ends taken out";
    EXPECT_EQ(LogLines(), (Strings{time + "Search Web, 10 Documents, Query: data mining", time + "Search Done"}));
    EXPECT_EQ(prompts.statusTexts, Strings{"Searching the web......"});
    EXPECT_EQ(shown->status, "Google: 2 results");
    EXPECT_EQ(ReadWholeFile(ResultPagePath(program.Path() / "temp", 0)), "a full text the user downloaded")
        << "the pages the extraction reads are left alone";
}

TEST_F(SearchBarSearch, APageWithoutResultsSaysWhy)
{
    const CFixtureServer google([](const std::string&) { return CFixtureServer::Http("<div>nothing</div>"); });
    settings.Host(SearchEngine::Google) = *ParseEngineHost(google.Host());
    bar.queryText = "<b>rare</b> words";
    const auto shown = Search();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status, "Google: 0 results");
    EXPECT_EQ(ReadWrittenPage(shown->page.page), std::string(kPageStart) +
                                                     "<p>Google found no results for \"&lt;b&gt;rare&lt;/b&gt; "
                                                     "words\".</p>\n" +
                                                     std::string(kPageEnd));
}

TEST_F(SearchBarSearch, OtherEnginesAreNotAskedAndListNothing)
{
    document.searchEngine = 2;
    data.results = {"http://stale.example/"};
    const auto shown = Search();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(data.results.empty());
    EXPECT_EQ(ReadWrittenPage(shown->page.page),
              std::string(kPageStart) +
                  "<p>The search bar asks Google and the literature services only: choose one in its list, or "
                  "search Yahoo with Tools &gt; Search the Web.</p>\n" +
                  std::string(kPageEnd));
    EXPECT_EQ(shown->status, "Ready");
    EXPECT_EQ(LogLines().size(), 2u);

    // 13 is the highest code, so 14 is no engine: the start is logged, but no "Search Done"
    // follows, which makes three lines and not four.
    document.searchEngine = 14;
    EXPECT_FALSE(Search());
    EXPECT_EQ(LogLines().size(), 3u) << "the search is logged before the engine is looked at";

    bar.queryText = "";
    EXPECT_FALSE(Search());
    EXPECT_EQ(LogLines().size(), 3u) << "an empty query does nothing";
}

TEST_F(SearchBarSearch, AFailedSearchShowsNoPage)
{
    EXPECT_FALSE(Search());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.starts_with("Google: Failed to connect")) << prompts.messages[0].text;
    // The start line is there without "Search Done", and the counter has not moved, so the next
    // page takes the number this one would have had.
    EXPECT_EQ(LogLines(), Strings{time + "Search Web, 10 Documents, Query: data mining"});
    EXPECT_EQ(document.pageCounter, 0);
}

TEST(SearchResultsPage, ReadsTheDescriptionPagesOfTheWebAddressesInOrder)
{
    const CTempFolder program;
    const auto temp = program.Path() / "temp";
    std::filesystem::create_directory(temp);
    // The body tags are found whatever their case, and the CR goes with the line end, which leaves
    // "one" from this page. The next page has no line of its own between its body tags and adds
    // nothing.
    WriteResultPage(ResultPagePath(temp, 0), "<html>\r\n<BODY>\r\none\r\n</Body>\r\nafter\r\n");
    WriteResultPage(ResultPagePath(temp, 1), "<html><body>no body line</body></html>\n");
    int counter = 0;
    // Page numbers count web addresses alone: the ftp address is passed over, so the https one
    // reads page 1. With three web addresses, below, page 2 is needed and is not there.
    const RenderedPage page = WriteSearchResultsPage(program.Path(), temp, counter,
                                                     {"http://a.example/", "ftp://b.example/", "https://c/"}, "none");
    EXPECT_EQ(page.error, "");
    EXPECT_EQ(ReadWrittenPage(page.page), std::string(kPageStart) + "one" + std::string(kPageEnd));

    const RenderedPage missing =
        WriteSearchResultsPage(program.Path(), temp, counter, {"http://a/", "http://b/", "http://c/"}, "none");
    EXPECT_EQ(missing.error, "Cannot open the result page " + ResultPagePath(temp, 2).string());
    EXPECT_TRUE(missing.page.empty());
}

}  // namespace

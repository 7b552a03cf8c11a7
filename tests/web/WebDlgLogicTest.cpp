/*
 * Drives the logic behind the web search dialog without a window, against local servers and
 * scripted answers. Load copies the document's search into the state, a search fills the result
 * list and rows from the state, and UseResults then writes the pages and hands the results to the
 * document. A search by itself leaves the document as it was. DownloadFullText can also be called
 * directly on the result list. The tests check the state, the page files, the messages and the
 * requests that reached the servers.
 */
#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "platform/Files.h"
#include "platform/SocketClient.h"
#include "support/FixtureServer.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "web/ResultPages.h"
#include "web/SearchQuery.h"
#include "web/WebDlgLogic.h"

#include <tuple>

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

class WebDlgLogic : public ::testing::Test {
protected:
    WebDlgLogic()
    {
        // Short waits keep a test quick when an engine is meant not to answer; the ports below
        // refuse a connection instead of the public hosts being asked.
        settings.limits = {1000ms, 300ms, 64 * 1024};
        // Nothing answers unless a test serves an engine.
        for (EngineHost& host : settings.hosts) host = {"127.0.0.1", CFixtureServer::UnusedPort()};
    }

    void Serve(SearchEngine engine, const CFixtureServer& server)
    {
        // This works after the logic is built because the services look at the settings when a
        // search runs. The server must stay alive for as long as the test searches.
        settings.Host(engine) = *ParseEngineHost(server.Host());
    }

    std::string Page(int number) const
    {
        // A page that cannot be read gives "(none)", which keeps it apart from a page that is
        // there but empty.
        return ReadWholeFile(ResultPagePath(pages.Path(), number)).value_or("(none)");
    }

    CTempFolder pages;
    CScriptedPrompts prompts;
    WebSearchSettings settings = DefaultWebSearchSettings();
    // The limits are written out again, as this member is built before the constructor's body
    // changes settings.limits.
    std::unique_ptr<IHttpClient> http = MakeCurlHttpClient({1000ms, 300ms, 64 * 1024});
    CSocketClient sockets{{1000ms, 300ms, 64 * 1024}};
    WebSearchServices services{prompts, *http, sockets, settings, pages.Path()};
    CWebDlgLogic logic{services};
    // An alias into logic, so it must be declared after it; changing it stands for the user
    // changing the dialog's controls.
    WebDlgState& state = logic.state;
    CKorvelDoc document;
};

/// A Google page listing the addresses.
CFixtureServer::Reply GoogleReply(const Strings& addresses)
{
    std::string page = "<div>";
    for (const std::string& address : addresses) page += "<p><a href=" + address + ">Title</a><br>";
    return CFixtureServer::Http(page + "</div>");
}

TEST_F(WebDlgLogic, OpensWithTheDocumentsSearchAndEditsTheKeywordList)
{
    document.searchEngine = 3;
    document.resultsWanted = 50;
    document.matchAllKeywords = 1;
    document.searchKeywords = {"data mining", "web", "agents"};
    document.selectedDocuments = {"http://a.example/", "http://b.example/"};
    state.display.statusLine = "End searching, found 9 web pages.";
    logic.Load(document);
    EXPECT_EQ(state.engine, 3);
    EXPECT_EQ(state.resultCountText, "50");
    EXPECT_EQ(state.matchAll, 1);
    EXPECT_EQ(state.keywordText, "data mining");
    EXPECT_EQ(state.keywordRows, document.searchKeywords);
    EXPECT_EQ(state.resultList, document.selectedDocuments);
    EXPECT_EQ(state.resultRows, document.selectedDocuments);
    EXPECT_EQ(state.display.statusLine, "");

    state.keywordText = "";
    logic.AddKeyword();
    EXPECT_EQ(state.keywordRows.back(), "") << "an empty text is added as an empty entry";

    // Nothing is selected yet, so this call must ask for a selection and leave the list alone.
    logic.RemoveKeyword();
    EXPECT_EQ(prompts.MessageTexts(), Strings{"Please select item from keyword list first"});
    state.selectedKeyword = 1;
    logic.RemoveKeyword();
    // Four entries were there; taking out number 1, "web", moves "agents" into its place.
    EXPECT_EQ(state.keywordRows, (Strings{"data mining", "agents", ""}));
    EXPECT_EQ(state.selectedKeyword, 1) << "the entry now at the same place is selected";
    state.selectedKeyword = 2;
    logic.RemoveKeyword();
    EXPECT_EQ(state.selectedKeyword, -1) << "none after the last entry went";
}

TEST_F(WebDlgLogic, EachEngineChecksWhatItUsesInItsOwnOrder)
{
    // The rows with two faults show the order of the checks, as only the first fault is reported:
    // with no keywords and a count of 0, Vivisimo and NCBI name the keywords, while Google names
    // the count.
    const struct {
        int engine;
        Strings keywords;
        std::string count;
        Strings messages;
    } cases[] = {
        {1, {}, "0", {"Please select total number of results!"}},
        {1, {"x"}, "thirty", {"Please select total number of results!"}},
        {1, {}, "30", {"Please input keywords first!"}},
        {6, {}, "-5", {"Please select total number of results!"}},
        {4, {}, "0", {"Please input keywords first!"}},
        {4, {"x"}, "0", {}},  // Vivisimo does not use the number; its server is not there
        {7, {}, "0", {"Please input keywords first!"}},
        {7, {"x"}, "0", {"Please select total number of results!"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.engine) + " " + row.count);
        prompts.messages.clear();
        state.engine = row.engine;
        state.keywordRows = row.keywords;
        state.resultCountText = row.count;
        state.resultList = {"http://old.example/"};
        // A refused search still ends as Finished, with no results. So does Vivisimo without a
        // server, where Google would be Interrupted.
        EXPECT_EQ(logic.RunSearch(), SearchOutcome::Finished);
        EXPECT_EQ(prompts.MessageTexts(), row.messages);
        EXPECT_TRUE(state.resultRows.empty());
        EXPECT_EQ(state.display.statusLine, "End searching, found 0 web pages.");
    }

    // The year in the first row ends in the letter O, and the second row's years run backwards.
    // The last two rows ask a service for something it cannot filter by, which is refused with a
    // message and not silently left out of the query.
    for (const auto& [engine, since, until, message] :
         std::vector<std::tuple<int, std::string, std::string, std::string>>{
             {8, "199O", "", std::string(kBadYearsMessage)},
             {9, "2020", "2019", std::string(kBadYearsMessage)},
             {13, "2020", "", "SearXNG cannot be asked for years of publication."},
             {11, "", "", "Crossref cannot be asked for works of the type \"review\"."}}) {
        SCOPED_TRACE(engine);
        prompts.messages.clear();
        state.engine = engine;
        state.keywordRows = {"x"};
        state.resultCountText = "30";
        state.sinceText = since;
        state.untilText = until;
        // Set back for the other rows, as the state is kept from one pass to the next.
        state.workType = engine == 11 ? WorkType::Review : WorkType::Any;
        EXPECT_EQ(logic.RunSearch(), SearchOutcome::Finished);
        EXPECT_EQ(prompts.MessageTexts(), Strings{message});
    }

    state.engine = 14;
    // Both lists are filled to show that they part here: the list of results is emptied, the rows
    // on display are not.
    state.resultList = {"http://old.example/"};
    state.resultRows = {"http://old.example/"};
    state.display.statusLine = "before";
    EXPECT_EQ(logic.RunSearch(), SearchOutcome::Finished);
    EXPECT_TRUE(state.resultList.empty());
    EXPECT_EQ(state.resultRows, Strings{"http://old.example/"}) << "an unknown engine ends the search at once";
    EXPECT_EQ(state.display.statusLine, "before");
}

TEST_F(WebDlgLogic, SearchingShowsTheResultsAndUsingThemHandsThemToTheDocument)
{
    const CFixtureServer google([](const std::string&) {
        return GoogleReply({"http://a.example/", "http://b.example/"});
    });
    Serve(SearchEngine::Google, google);
    BeginWebSearch(document);
    state.engine = 1;
    // SearchKeyword takes this text and passes over the keyword list below. The query is sent
    // without the outer blanks, while the document later gets the text as typed.
    state.keywordText = " text mining ";
    state.keywordRows = {"ignored"};
    state.matchAll = 1;
    state.resultCountText = "20";
    EXPECT_FALSE(state.searched);
    ASSERT_EQ(logic.SearchKeyword(), SearchOutcome::Finished);
    EXPECT_TRUE(state.searched);
    EXPECT_EQ(google.Targets().size(), 1u);
    EXPECT_NE(google.Targets()[0].find("&num=20&q=text+mining&"), std::string::npos) << google.Targets()[0];
    EXPECT_EQ(state.resultRows, (Strings{"http://a.example/", "http://b.example/"}));
    EXPECT_EQ(state.display.statusLine, "End searching, found 2 web pages.");
    EXPECT_EQ(Page(1), "(none)") << "a search alone stores no pages";
    EXPECT_TRUE(document.selectedDocuments.empty()) << "nor changes the document";

    // Controls changed after the search do not go with its results.
    state.engine = 3;
    // The document must get what the search was run with, here engine 1, the flag 1 and 20
    // results, so those values are kept from the time of the search and not read again from the
    // controls.
    state.matchAll = 0;
    state.resultCountText = "5";
    ASSERT_TRUE(logic.UseResults(document));
    EXPECT_EQ(Page(1), GoogleLayoutPage("Title", {"<p><a href=http://b.example/>Title</a><br>"}));
    EXPECT_EQ(state.pagesStored, 2);
    EXPECT_EQ(document.selectedDocuments, state.resultList);
    EXPECT_EQ(document.searchKeywords, Strings{" text mining "});
    EXPECT_EQ(document.query, " text mining ");
    EXPECT_EQ(document.resultsWanted, 20);
    EXPECT_EQ(document.matchAllKeywords, 1);
    EXPECT_EQ(document.searchEngine, 1);
    EXPECT_EQ(document.sourceMode, static_cast<int>(SourceMode::DownloadedPages));
    EXPECT_TRUE(document.modified);

    // A number that is not one stops the search; its empty result may still be used, and no
    // description page of a search looked at before comes with it.
    ASSERT_EQ(logic.SearchKeyword(), SearchOutcome::Finished);
    // The engine is still 3, which has no server: the search just made found nothing and gave no
    // message, so the one message expected below comes from the count.
    state.resultCountText = "many";
    ASSERT_EQ(logic.SearchKeyword(), SearchOutcome::Finished);
    EXPECT_EQ(prompts.MessageTexts(), Strings{"Please select total number of results!"});
    ASSERT_TRUE(logic.UseResults(document));
    EXPECT_TRUE(document.selectedDocuments.empty());
    EXPECT_EQ(document.resultsWanted, 0);
    EXPECT_EQ(Page(0), "(none)") << "the pages of the results used before are gone with them";
}

TEST_F(WebDlgLogic, ASearchForAddressesAloneWritesNoPages)
{
    const CFixtureServer google([](const std::string&) { return GoogleReply({"http://a.example/"}); });
    Serve(SearchEngine::Google, google);
    // An empty folder and false as the last value ask for addresses without pages. Pages written
    // all the same would go under a relative path, so the test looks for a descriptions folder in
    // the working folder.
    WebSearchServices addressesOnly{prompts, *http, sockets, settings, "", false};
    CWebDlgLogic search(addressesOnly);
    search.state.keywordRows = {"x"};
    search.state.resultCountText = "5";
    // Without this a folder left from an earlier run would be taken for one made by the search.
    ASSERT_FALSE(std::filesystem::exists("descriptions"));
    ASSERT_EQ(search.RunSearch(), SearchOutcome::Finished);
    EXPECT_EQ(search.state.resultList, Strings{"http://a.example/"});
    EXPECT_FALSE(std::filesystem::exists("descriptions")) << "nothing is made where the program runs";
}

TEST_F(WebDlgLogic, AnInterruptedSearchKeepsTheDialogOpenAndTheDocumentAsItWas)
{
    document.selectedDocuments = {"http://kept.example/"};
    logic.Load(document);
    state.engine = 1;
    state.keywordText = "x";
    // No server is set up yet, so the connection is refused and the search ends without touching
    // the rows; a search refused by its own checks empties them.
    EXPECT_EQ(logic.SearchKeyword(), SearchOutcome::Interrupted);
    EXPECT_FALSE(state.searched);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.starts_with("Google: Failed to connect to 127.0.0.1 port"))
        << prompts.messages[0].text;
    EXPECT_EQ(state.resultRows, Strings{"http://kept.example/"});
    EXPECT_EQ(document.selectedDocuments, Strings{"http://kept.example/"});
    EXPECT_FALSE(document.modified);

    // Stopped by the user after the first result of two pages.
    const CFixtureServer google([](const std::string&) { return GoogleReply({"http://a.example/"}); });
    Serve(SearchEngine::Google, google);
    prompts.messages.clear();
    // 200 results need more than one page from Google, so there is a second request to hold back.
    // The stop comes at the first step of progress, when one page has been read.
    prompts.cancelAtAdvance = 1;
    state.resultCountText = "200";
    EXPECT_EQ(logic.RunSearch(), SearchOutcome::Interrupted);
    EXPECT_EQ(prompts.MessageTexts(), Strings{"Progress Cancelled"});
    EXPECT_EQ(google.Targets().size(), 1u) << "no request after the user stopped";
    EXPECT_EQ(prompts.progressEvents.back(), "close");
}

TEST_F(WebDlgLogic, TheFullTextDownloadNumbersEachPageByItsResultsPlace)
{
    // The path is cut out of the request line: in "GET /first HTTP/1.1" it starts at 4 and the
    // next blank is at 10, so 6 characters are taken.
    const CFixtureServer web([](const std::string& request) {
        if (request.starts_with("GET /missing ")) return CFixtureServer::Http("gone", "404 Not Found");
        return CFixtureServer::Http("<html>\r\n<body>" + request.substr(4, request.find(' ', 4) - 4) + "</body>");
    });
    pages.Write("old.html", "from an earlier search");
    pages.Write("sub/kept.html", "in a folder of its own");
    // The failing address stands between two good ones, to show that the download goes on after
    // it; the last one is not for the web at all.
    const Strings addresses = {web.Address() + "/first", web.Address() + "/missing", web.Address() + "/third",
                               "file:///etc/passwd"};
    state.resultList = addresses;
    state.resultRows = addresses;
    logic.DownloadFullText();

    const std::string first = ResultPagePath(pages.Path(), 0).string();
    const std::string third = ResultPagePath(pages.Path(), 2).string();
    // The list closes up over the failures and holds files from now on, while the rows keep their
    // four places. The third result stays number 2 in its file name, so a page can be matched to
    // its row.
    EXPECT_EQ(state.resultList, (Strings{first, third}));
    EXPECT_EQ(state.resultRows, (Strings{first, addresses[1], third, addresses[3]}));
    // Line ends become a single LF, and the last line gets one as well.
    EXPECT_EQ(Page(0), "<html>\n<body>/first</body>\n");
    EXPECT_EQ(Page(1), "(none)") << "a failed result leaves its number free";
    EXPECT_EQ(Page(3), "(none)");
    // Files directly in the folder are removed before a download; a folder inside it is left.
    EXPECT_FALSE(std::filesystem::exists(pages.Path() / "old.html"));
    EXPECT_TRUE(std::filesystem::exists(pages.Path() / "sub/kept.html"));
    EXPECT_EQ(state.display.statusLine, "2 web pages downloaded successfully.");
    EXPECT_EQ(state.display.progressPosition, 0);
    ASSERT_EQ(state.downloadFailures.size(), 2u);
    EXPECT_EQ(state.downloadFailures[0].number, 1);
    EXPECT_EQ(state.downloadFailures[0].cause, "the server answered 404");
    EXPECT_EQ(state.downloadFailures[1].cause, "not a web address");
    EXPECT_EQ(web.Targets(), (Strings{"/first", "/missing", "/third"}));
    EXPECT_NE(web.Requests()[0].find("\r\nUser-Agent: My Session\r\n"), std::string::npos);
    EXPECT_TRUE(prompts.messages.empty()) << "a failed download is counted, not announced";

    // NCBI results are stored as abstracts.
    const CFixtureServer ncbi(
        [](const std::string&) { return CFixtureServer::Http("<html>\n<dl>\n<dd>Abstract text</dd>\n<p>after\n"); });
    // The engine set at the time of the download decides how a page is stored; no search is run
    // here.
    state.engine = 7;
    state.resultList = {ncbi.Address() + "/abstract"};
    logic.DownloadFullText();
    EXPECT_EQ(Page(0), AbstractPage({"<dd>Abstract text</dd>"}));
    EXPECT_EQ(Page(2), "(none)") << "the folder is emptied first";

    // An empty list still empties the folder.
    state.resultList.clear();
    logic.DownloadFullText();
    EXPECT_EQ(state.display.statusLine, "0 web pages downloaded successfully.");
    EXPECT_EQ(Page(0), "(none)");
}

TEST_F(WebDlgLogic, DownloadedFullTextsAreReplacedOnlyWhenTheUserAgrees)
{
    const CFixtureServer web([](const std::string& request) {
        return CFixtureServer::Http("full text of " + request.substr(4, request.find(' ', 4) - 4));
    });
    // The Google server reads this variable by reference, so setting it anew changes what the next
    // search finds.
    Strings found = {web.Address() + "/first"};
    const CFixtureServer google([&](const std::string&) { return GoogleReply(found); });
    Serve(SearchEngine::Google, google);
    state.engine = 1;
    state.resultCountText = "5";
    const auto searchAndUse = [&](const std::string& keyword, bool download) {
        state.keywordText = keyword;
        state.downloadFullText = download;
        EXPECT_EQ(logic.SearchKeyword(), SearchOutcome::Finished);
        return logic.UseResults(document);
    };

    ASSERT_TRUE(searchAndUse("first", true));
    EXPECT_EQ(document.selectedDocuments, Strings{web.Address() + "/first"}) << "the addresses, not the pages";
    EXPECT_EQ(state.resultList, Strings{ResultPagePath(pages.Path(), 0).string()});
    EXPECT_EQ(state.pagesStored, 1);
    EXPECT_EQ(Page(0), "full text of /first\n");

    // Later searches, with or without download, ask first; "No" keeps pages and document.
    found = {web.Address() + "/second"};
    // Either way page 0 would be overwritten, so both must ask; the answer is set anew for each
    // pass.
    for (const bool download : {false, true}) {
        prompts.answers = {MessageResult::No};
        EXPECT_FALSE(searchAndUse("second", download));
        EXPECT_EQ(Page(0), "full text of /first\n");
        EXPECT_EQ(document.selectedDocuments, Strings{web.Address() + "/first"});
        ASSERT_FALSE(prompts.messages.empty());
        // The question names the query whose texts would be lost, not the one just searched for.
        EXPECT_EQ(prompts.messages.back().text,
                  "Replace the full texts downloaded for \"first\" with the pages of this search?");
    }

    prompts.answers = {MessageResult::Yes};
    ASSERT_TRUE(searchAndUse("second", false));
    EXPECT_EQ(Page(0), GoogleLayoutPage("Title", {"<p><a href=" + web.Address() + "/second>Title</a><br>"}));
    EXPECT_EQ(document.selectedDocuments, Strings{web.Address() + "/second"});
    const std::size_t asked = prompts.messages.size();
    ASSERT_TRUE(searchAndUse("third", false));
    EXPECT_EQ(prompts.messages.size(), asked) << "description pages are replaced without a question";
}

TEST_F(WebDlgLogic, OpeningSwitchesToInternetModeAndConfirmingIsLogged)
{
    BeginWebSearch(document);
    EXPECT_EQ(document.sourceMode, static_cast<int>(SourceMode::DownloadedPages));

    const CTempFolder program;
    const CActionLog log(program.Path());
    document.resultsWanted = 30;
    document.query = "data AND mining";
    ASSERT_TRUE(LogWebSearch(document, log, 1700000000));
    // Count and query are taken from the document; the line ends in CR LF.
    EXPECT_EQ(ReadWholeFile(log.File()),
              CActionLog::TimePrefix(1700000000) + "Search Web, 30 Documents, Query: data AND mining\r\n");
}

/// A folder's files and their contents, one after another.
std::string AllFilesIn(const std::filesystem::path& folder)
{
    // Paths are taken in as well, so a text searched for is also found in a file name; a file that
    // cannot be read adds just its path.
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            all += entry.path().string() + "\n" + ReadWholeFile(entry.path()).value_or("") + "\n";
    return all;
}

TEST_F(WebDlgLogic, APubMedSearchBecomesDescriptionsAndPagesOfTitleAndAbstract)
{
    // A search request gets the ids and any other gets both records in one reply, so two requests
    // serve the whole test.
    const CFixtureServer pubmed([](const std::string& request) {
        if (request.starts_with("GET /entrez/eutils/esearch.fcgi?"))
            return CFixtureServer::Http(R"({"esearchresult":{"count":"2","idlist":["5","6"]}})");
        return CFixtureServer::Http(
            "<PubmedArticleSet><PubmedArticle><MedlineCitation><PMID>5</PMID><Article><Journal><Title>J</Title>"
            "</Journal><ArticleTitle>Ontology learning</ArticleTitle><Abstract><AbstractText>Concepts from "
            "text.</AbstractText></Abstract></Article></MedlineCitation></PubmedArticle><PubmedArticle>"
            "<MedlineCitation><PMID>6</PMID><Article><ArticleTitle>Untold</ArticleTitle></Article>"
            "</MedlineCitation></PubmedArticle></PubmedArticleSet>");
    });
    settings.Service(SearchEngine::PubMed) = {*ParseServiceHost(pubmed.Address()), 1ms};
    // These two values are given so that the end of the test can look for them in what was
    // written.
    settings.contactEmail = "secret.person@example.org";
    settings.pubMedApiKey = "s3cr3tk3y";
    state.engine = static_cast<int>(SearchEngine::PubMed);
    state.keywordRows = {"ontology"};
    state.resultCountText = "10";
    state.downloadFullText = true;

    ASSERT_EQ(logic.RunSearch(), SearchOutcome::Finished);
    EXPECT_TRUE(prompts.MessageTexts().empty());
    EXPECT_EQ(state.resultRows, (Strings{"https://pubmed.ncbi.nlm.nih.gov/5/", "https://pubmed.ncbi.nlm.nih.gov/6/"}));
    // The description is there before UseResults, in a folder of its own, so a search does not
    // touch the pages already in use.
    const std::string description =
        ReadWholeFile(ResultPagePath(DescriptionsFolder(pages.Path()), 0)).value_or("(none)");
    EXPECT_NE(description.find("PMID: <a href=\"https://pubmed.ncbi.nlm.nih.gov/5/\">5</a>"), std::string::npos)
        << description;

    ASSERT_TRUE(logic.UseResults(document));
    EXPECT_EQ(state.resultList, (Strings{pages.Path() / "H0.html", pages.Path() / "H1.html"}));
    EXPECT_EQ(Page(0),
              "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Ontology learning</title>\n</head>\n"
              "<body>\n<h1>Ontology learning</h1>\n<p>Concepts from text.</p>\n</body>\n</html>\n");
    EXPECT_NE(Page(1).find("<h1>Untold</h1>"), std::string::npos) << "a work without an abstract keeps its title";
    EXPECT_EQ(pubmed.Requests().size(), 2u) << "the pages come from the search's records";

    const CTempFolder program;
    const CActionLog log(program.Path());
    ASSERT_TRUE(LogWebSearch(document, log, 1700000000));
    // Taken after the pages and the log are written, and over subfolders too, so the descriptions
    // are searched as well.
    const std::string written = AllFilesIn(pages.Path()) + AllFilesIn(program.Path());
    for (const char* secret : {"secret.person", "s3cr3tk3y"})
        EXPECT_EQ(written.find(secret), std::string::npos) << secret << " is written";
}

TEST_F(WebDlgLogic, EuropePmcFullTextsJoinTheAbstractAndSearxngResultsAreFetchedAsPages)
{
    std::unique_ptr<CFixtureServer> web;
    // Full text is served for PMC7 alone. The second record has a PMC number but no inEPMC mark,
    // and its page must end after the abstract.
    const CFixtureServer europe([](const std::string& request) {
        if (request.starts_with("GET /europepmc/webservices/rest/PMC7/fullTextXML "))
            return CFixtureServer::Http(
                "<article><front><article-meta><title-group><article-title>T</article-title></title-group>"
                "</article-meta></front><body><sec><title>Introduction</title><p>Thesauri <italic>grow</italic>."
                "</p></sec></body></article>");
        return CFixtureServer::Http(
            R"({"hitCount":2,"nextCursorMark":"","resultList":{"result":[
                {"id":"7","source":"MED","pmid":"7","pmcid":"PMC7","title":"Open","abstractText":"Open abstract.",
                 "inEPMC":"Y"},
                {"id":"8","source":"MED","pmid":"8","pmcid":"PMC8","title":"Closed","abstractText":"Only this."}]}})");
    });
    settings.Service(SearchEngine::EuropePmc) = {*ParseServiceHost(europe.Address()), 1ms};
    state.engine = static_cast<int>(SearchEngine::EuropePmc);
    state.keywordRows = {"thesaurus"};
    state.resultCountText = "10";
    ASSERT_EQ(logic.RunSearch(), SearchOutcome::Finished);
    logic.DownloadFullText();
    // The abstract comes first; the section's title and its text follow as paragraphs, with the
    // italic markup gone and its word kept.
    EXPECT_NE(Page(0).find("<p>Open abstract.</p>\n<p>Introduction</p>\n<p>Thesauri grow.</p>\n"), std::string::npos)
        << Page(0);
    EXPECT_NE(Page(1).find("<p>Only this.</p>\n</body>"), std::string::npos) << Page(1);

    // This server comes first because the search reply below carries its address.
    const CFixtureServer site([](const std::string&) { return CFixtureServer::Http("<html>a page</html>\n"); });
    const CFixtureServer searx([&](const std::string&) {
        return CFixtureServer::Http(R"({"results":[{"url":")" + site.Address() + R"(/p","title":"P"}]})");
    });
    settings.Service(SearchEngine::Searxng) = {*ParseServiceHost(searx.Address()), 1ms};
    state.engine = static_cast<int>(SearchEngine::Searxng);
    ASSERT_EQ(logic.RunSearch(), SearchOutcome::Finished);
    logic.DownloadFullText();
    EXPECT_EQ(Page(0), "<html>a page</html>\n");
    EXPECT_EQ(site.Targets(), Strings{"/p"});
    // Ten results are wanted and one came, so a second page is asked for; it repeats the address
    // and ends the search.
    EXPECT_EQ(searx.Targets().size(), 2u) << "a page that lists nothing new ends the search";
}

}  // namespace

/*
 * Checks how the literature search services build their requests and read their replies, with a
 * local HTTP server standing in for each one. A test writes a server as a lambda from request to
 * reply, points the fixture's settings at it with Serve, then calls Search or Failure, which build
 * a client and a service from those settings and run the whole paged search. The results are
 * compared as records put on one line, as request addresses in the order the server received them,
 * or as failure text. Settings, query and cancel check have to be in place before the search
 * starts, and the server has to live until it ends. The plain tests near the end need no server,
 * since they check only addresses, pages and host parsing.
 */
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/SocketClient.h"
#include "support/FixtureServer.h"
#include "support/ScriptedPrompts.h"
#include "web/ApiClient.h"
#include "web/ApiServices.h"
#include "web/EngineAdapters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

/// A record on one line: title | authors | year | source | identifiers | address | abstract.
std::string Render(const LiteratureRecord& record)
{
    std::string authors;
    // The separator goes in front of every name but the first, so two authors read "Ann Smith; The
    // Text Group" with nothing trailing.
    for (const std::string& author : record.authors) authors += (authors.empty() ? "" : "; ") + author;
    std::string ids;
    // Pointers spare copying the strings, and the order of this table is the order in the output:
    // a record with a DOI and a PMID gives "doi=10.2/two pmid=222". Expected lines in the tests
    // rely on that order.
    const std::pair<const char*, const std::string*> named[] = {
        {"doi", &record.doi}, {"pmid", &record.pmid}, {"pmcid", &record.pmcid}, {"arxiv", &record.arxivId}};
    for (const auto& [name, value] : named)
        if (!value->empty()) ids += (ids.empty() ? "" : " ") + std::string(name) + "=" + *value;
    // An unset year shows as "-", while other empty fields leave nothing between their bars. The
    // fields keep their places, so a record with only a title and a DOI reads "Bare |  | - |  |
    // doi=10.5/k | ...".
    return record.title + " | " + authors + " | " + (record.year ? std::to_string(*record.year) : "-") + " | " +
           record.source + " | " + ids + " | " + record.address + " | " + record.abstract;
}

// Keeps the order of the records, so comparing the lines also checks the order in which a search
// returned them.
Strings Rendered(const std::vector<LiteratureRecord>& records)
{
    Strings lines;
    for (const LiteratureRecord& record : records) lines.push_back(Render(record));
    return lines;
}

/// The header's value in a request ("" when absent).
std::string Header(const std::string& request, const std::string& name)
{
    // The leading line break ties the match to the start of a header line, so the name is not
    // found inside another header's value or in the request line. The match is case-sensitive and
    // expects one space after the colon.
    const std::size_t at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) return {};
    // The 4 covers the line break before the name and the colon and space after it.
    const std::size_t start = at + name.size() + 4;
    // If no line break follows, find gives npos and the count is larger than what is left, so
    // substr takes the rest of the request.
    return request.substr(start, request.find("\r\n", start) - start);
}

/// The services' clients and settings, with every service on a port nothing listens on until a
/// test serves it, and short waits.
class ApiServices : public ::testing::Test {
protected:
    // Static, because it supplies the initial value of a member while the fixture is still being
    // built. The 500 ms and the 64 KiB come back in expected failures as "no reply for 0.5 s" and
    // "larger than 65536 bytes", so a change here has to be made there too.
    static WebSearchSettings ShortLimits()
    {
        WebSearchSettings settings = DefaultWebSearchSettings();
        settings.limits = {1000ms, 500ms, 64 * 1024};
        return settings;
    }

    // Runs after the member initialisers, so the HTTP and socket clients already have their limits
    // by now; only retry and service settings are changed here.
    ApiServices()
    {
        // Long enough for the one-second waits in the retry test to run in full, yet short enough
        // that a server asking for an hour costs a test only seconds.
        settings.longestRetryWait = 1500ms;
        // Replaces the public hosts, so a test that asks a service it did not serve meets a
        // refused connection instead of the internet. The 1 ms request interval keeps tests that
        // page through results quick.
        for (ServiceSettings& service : settings.services)
            service = {{"http", "127.0.0.1", CFixtureServer::UnusedPort()}, 1ms};
    }

    // Changes the host alone and leaves the request interval as it was. Call it before Search or
    // Failure, which hand the settings to the service they make, and keep the server alive until
    // they return.
    void Serve(SearchEngine engine, const CFixtureServer& server)
    {
        settings.Service(engine).host = *ParseServiceHost(server.Address());
    }

    // Makes a new client and a new service on each call, so settings changed between two searches
    // take effect in the second. The fixture's services object is shared by all searches of a
    // test, which is what makes two calls one session.
    std::vector<LiteratureRecord> Search(SearchEngine engine, const ApiQuery& query, int wanted)
    {
        CApiClient client = ApiClientFor(engine, services, cancelled);
        return SearchApiService(*MakeApiService(engine, settings), client, query, wanted);
    }

    /// The failure of a search, "cause: message", or "" when it ended well.
    std::string Failure(SearchEngine engine, const ApiQuery& query, int wanted)
    {
        // Only a NetworkError becomes text. Another exception passes through, and GoogleTest
        // reports it as a failure of the test.
        try {
            Search(engine, query, wanted);
        } catch (const NetworkError& error) {
            // Indexed by the number of the cause, so the names have to stay in the order of the
            // enum, and a cause added to it needs a name here.
            static const char* const kCauses[] = {"Failed", "TimedOut", "TooLarge", "Cancelled"};
            return std::string(kCauses[static_cast<int>(error.GetCause())]) + ": " + error.what();
        }
        // A search that finds nothing also ends here, so "" means no error and says nothing about
        // the number of records.
        return {};
    }

    // Members are initialised in the order of declaration: the clients take their limits from the
    // settings, and the services object takes the prompts, both clients and the settings. Moving
    // one above what it uses would hand over an object that is not yet built.
    WebSearchSettings settings = ShortLimits();
    std::unique_ptr<IHttpClient> http = MakeCurlHttpClient(settings.limits);
    CScriptedPrompts prompts;
    CSocketClient sockets{settings.limits};
    WebSearchServices services{prompts, *http, sockets, settings, {}};
    // Lets searches run to their end unless a test assigns another check. Search passes it on when
    // called, so the assignment has to come first.
    CancelCheck cancelled = [] { return false; };
};

// A phrase and a single word with matchAll set and no years. The space in the phrase shows which
// services quote it: most addresses below carry %22text%20mining%22, Crossref's has the bare
// words.
const ApiQuery kTextMining{{"text mining", "agents"}, true, {}, {}};

// ---- replies in the services' documented shapes ----

std::string EsearchReply(const Strings& ids, long long count)
{
    // Builds the quoted list, "222","111" for two ids. The total is a separate argument, so a
    // reply can report more hits than its page holds, as the paging test needs.
    std::string list;
    for (const std::string& id : ids) list += (list.empty() ? "\"" : ",\"") + id + "\"";
    return R"({"header":{"type":"esearch","version":"0.3"},"esearchresult":{"count":")" + std::to_string(count) +
           R"(","retmax":")" + std::to_string(ids.size()) + R"(","retstart":"0","idlist":[)" + list +
           R"(],"translationset":[],"querytranslation":"x"}})";
}

// Puts the PMID both in the citation and in the id list, with the extra ids ahead of it in that
// list. The inner text is inserted as it is and has to be well-formed XML.
std::string PubmedArticle(const std::string& pmid, const std::string& inner, const std::string& ids = {})
{
    return "<PubmedArticle><MedlineCitation Status=\"MEDLINE\" Owner=\"NLM\"><PMID Version=\"1\">" + pmid +
           "</PMID><Article PubModel=\"Print\">" + inner + "</Article></MedlineCitation><PubmedData><ArticleIdList>" +
           ids + "<ArticleId IdType=\"pubmed\">" + pmid + "</ArticleId></ArticleIdList></PubmedData></PubmedArticle>";
}

// Keeps the XML declaration and a DOCTYPE that names an external DTD, so the reader has to get
// past both before it reaches the articles.
std::string EfetchReply(const std::string& articles)
{
    return "<?xml version=\"1.0\" ?>\n<!DOCTYPE PubmedArticleSet PUBLIC \"-//NLM//DTD PubMedArticle, 1st January "
           "2024//EN\" \"https://dtd.nlm.nih.gov/ncbi/pubmed/out/pubmed_240101.dtd\">\n<PubmedArticleSet>" +
           articles + "</PubmedArticleSet>";
}

TEST_F(ApiServices, PubMedListsIdsThenFetchesTheirAbstracts)
{
    // Covers inline markup in a title, labelled abstract sections, a line break inside text, a
    // group as author and a DOI given as ELocationID. The labels should turn into "BACKGROUND:
    // ..." and "RESULTS: ..." paragraphs, and the broken line into "They mine text."
    const std::string first = PubmedArticle(
        "111",
        "<Journal><JournalIssue><PubDate><Year>2019</Year><Month>Nov</Month></PubDate></JournalIssue>"
        "<Title>Journal of Text</Title></Journal><ArticleTitle>Mining <i>text</i> with agents.</ArticleTitle>"
        "<ELocationID EIdType=\"doi\" ValidYN=\"Y\">10.1/one</ELocationID><Abstract>"
        "<AbstractText Label=\"BACKGROUND\">Agents read.</AbstractText><AbstractText Label=\"RESULTS\">They "
        "mine\n  text.</AbstractText></Abstract><AuthorList><Author><LastName>Smith</LastName><ForeName>Ann</ForeName>"
        "</Author><Author><CollectiveName>The Text Group</CollectiveName></Author></AuthorList>",
        "<ArticleId IdType=\"pmc\">PMC9</ArticleId>");
    // A record without an abstract, dated the MEDLINE way.
    const std::string second =
        PubmedArticle("222",
                      "<Journal><JournalIssue><PubDate><MedlineDate>2008 Nov-Dec</MedlineDate></PubDate></JournalIssue>"
                      "<Title>Letters</Title></Journal><ArticleTitle>No abstract here</ArticleTitle>"
                      "<AuthorList><Author><LastName>Lee</LastName><Initials>K</Initials></Author></AuthorList>",
                      "<ArticleId IdType=\"doi\">10.2/two</ArticleId>");
    // The search lists 222 before 111 but the fetch describes 111 first, so the expected order can
    // only come from matching the fetched articles to the listed ids.
    const CFixtureServer pubmed([&](const std::string& request) {
        // A request that is not the search is taken to be the fetch; the list of targets checked
        // below confirms its address.
        if (request.starts_with("GET /entrez/eutils/esearch.fcgi?"))
            return CFixtureServer::Http(EsearchReply({"222", "111", "333"}, 3));
        // 333 is not described: it is passed over; the search's order stands.
        return CFixtureServer::Http(EfetchReply(first + second));
    });
    Serve(SearchEngine::PubMed, pubmed);
    // The contact address is expected in two places: as the email parameter, with its @ encoded as
    // %40, and in the User-Agent header.
    settings.contactEmail = "me@example.org";
    settings.pubMedApiKey = "k3y";
    ApiQuery query = kTextMining;
    // Only the first year is set, and the expected address closes the range itself with
    // maxdate=3000.
    query.since = 2005;

    EXPECT_EQ(Rendered(Search(SearchEngine::PubMed, query, 5)),
              (Strings{"No abstract here | K Lee | 2008 | Letters | doi=10.2/two pmid=222 | "
                       "https://pubmed.ncbi.nlm.nih.gov/222/ | ",
                       "Mining text with agents. | Ann Smith; The Text Group | 2019 | Journal of Text | doi=10.1/one "
                       "pmid=111 pmcid=PMC9 | https://pubmed.ncbi.nlm.nih.gov/111/ | BACKGROUND: Agents read.\n\n"
                       "RESULTS: They mine text."}));
    // Both requests have to end with these parameters, not just the search.
    const std::string caller = "&tool=tolvane&email=me%40example.org&api_key=k3y";
    EXPECT_EQ(pubmed.Targets(),
              (Strings{"/entrez/eutils/esearch.fcgi?db=pubmed&retmode=json&term=%22text%20mining%22%20AND%20agents"
                       "&retstart=0&retmax=5&datetype=pdat&mindate=2005&maxdate=3000" +
                           caller,
                       "/entrez/eutils/efetch.fcgi?db=pubmed&rettype=abstract&retmode=xml&id=222,111,333" + caller}));
    EXPECT_EQ(Header(pubmed.Requests()[0], "User-Agent"), "Tolvane/1.0.0 (mailto:me@example.org)");
}

// Asks for 500 of 230 hits, so the search has to end at the count the service reports and not at
// the number wanted.
TEST_F(ApiServices, PubMedPagesToTheNumberAskedAndStopsAtItsCount)
{
    const CFixtureServer pubmed([&](const std::string& request) {
        if (request.starts_with("GET /entrez/eutils/efetch.fcgi?")) {
            // The 4 skips "&id=" itself, so the position is that of the first id.
            const std::size_t at = request.find("&id=") + 4;
            // The comma added at the end lets the loop below treat the last id like the others:
            // "1000,1001" becomes "1000,1001," and gives two articles.
            std::string ids = request.substr(at, request.find('&', at) - at) + ",";
            std::string articles;
            for (std::size_t start = 0, end; (end = ids.find(',', start)) != std::string::npos; start = end + 1)
                articles += PubmedArticle(ids.substr(start, end - start), "<ArticleTitle>t</ArticleTitle>");
            return CFixtureServer::Http(EfetchReply(articles));
        }
        // "&retstart=" is 10 characters long, and stoi stops at the & after the number.
        const int start = std::stoi(request.substr(request.find("&retstart=") + 10));
        Strings ids;
        // The first page gives 1000 to 1199. The second starts at 200, and the bound min(400, 230)
        // leaves the 30 ids from 1200 to 1229.
        for (int id = start; id < std::min(start + 200, 230); ++id) ids.push_back(std::to_string(1000 + id));
        return CFixtureServer::Http(EsearchReply(ids, 230));
    });
    Serve(SearchEngine::PubMed, pubmed);

    const std::vector<LiteratureRecord> records = Search(SearchEngine::PubMed, kTextMining, 500);
    ASSERT_EQ(records.size(), 230u);
    // The last hit has index 229, hence the id 1000 + 229.
    EXPECT_EQ(records[229].pmid, "1229");
    const Strings targets = pubmed.Targets();
    // Searches and fetches alternate, so the search addresses are at 0 and 2. The assertion stops
    // the test before a shorter list is indexed.
    ASSERT_EQ(targets.size(), 4u) << "two search pages, each followed by its fetch";
    EXPECT_NE(targets[0].find("&retstart=0&retmax=200&"), std::string::npos) << targets[0];
    EXPECT_NE(targets[2].find("&retstart=200&retmax=200&"), std::string::npos) << targets[2];
}

TEST_F(ApiServices, EuropePmcPagesByCursorAndKeepsTheFullTextAddress)
{
    const CFixtureServer europe([&](const std::string& request) {
        // %2A is an encoded asterisk, the cursor of a first request; a later one carries the mark
        // from the previous reply.
        const bool first = request.find("cursorMark=%2A") != std::string::npos;
        // Each page brings two records and three are wanted, so the second page is needed and its
        // last record, "Fourth", has to be dropped. The two on the first page name their authors
        // differently: as a list of full names, and as one string to be split at the commas and
        // freed of its final full stop.
        const std::string results =
            first ? R"({"id":"31","source":"MED","pmid":"31","pmcid":"PMC31","doi":"10.3/a","title":"Gene <i>text</i>",
                       "authorList":{"author":[{"fullName":"Roe J"},{"fullName":"Poe E"}]},"pubYear":"2021",
                       "journalInfo":{"journal":{"title":"Genes"}},"abstractText":"<h4>Aim</h4>Find genes.",
                       "inEPMC":"Y","isOpenAccess":"Y"},
                      {"id":"PPR5","source":"PPR","title":"A preprint","authorString":"Doe A, Moe B.","pubYear":"2022"})"
                  : R"({"id":"33","source":"MED","pmid":"33","title":"Third","pubYear":"2020"},
                       {"id":"34","source":"MED","pmid":"34","title":"Fourth","pubYear":"2020"})";
        // The hit count of 40 stays out of reach, so it is the number wanted that ends this
        // search.
        return CFixtureServer::Http(R"({"version":"6.9","hitCount":40,"nextCursorMark":")" +
                                    std::string(first ? "AoJ1" : "AoJ2") +
                                    R"(","request":{},"resultList":{"result":[)" + results + "]}}");
    });
    Serve(SearchEngine::EuropePmc, europe);
    ApiQuery query = kTextMining;
    // Joins the terms with OR, and the expected query puts them in brackets so that the year
    // condition applies to both.
    query.matchAll = false;
    query.since = 2020;
    query.until = 2022;

    const std::vector<LiteratureRecord> records = Search(SearchEngine::EuropePmc, query, 3);
    EXPECT_EQ(Rendered(records),
              (Strings{"Gene text | Roe J; Poe E | 2021 | Genes | doi=10.3/a pmid=31 pmcid=PMC31 | "
                       "https://europepmc.org/article/MED/31 | Aim\n\nFind genes.",
                       "A preprint | Doe A; Moe B | 2022 |  |  | https://europepmc.org/article/PPR/PPR5 | ",
                       "Third |  | 2020 |  | pmid=33 | https://europepmc.org/article/MED/33 | "}));
    // Built on the configured host, so a full text is fetched from the same server as the search.
    EXPECT_EQ(records[0].fullTextAddress, europe.Address() + "/europepmc/webservices/rest/PMC31/fullTextXML");
    const std::string search =
        "/europepmc/webservices/rest/search?query=%28%22text%20mining%22%20OR%20agents%29"
        "%20AND%20PUB_YEAR%3A%5B2020%20TO%202022%5D&resultType=core&format=json&pageSize=3";
    // The page size stays 3 on the second request, although only one record is still needed; just
    // the cursor changes.
    EXPECT_EQ(europe.Targets(), (Strings{search + "&cursorMark=%2A", search + "&cursorMark=AoJ1"}));
}

TEST_F(ApiServices, ArxivReadsTheAtomFeedAndReportsItsErrorFeed)
{
    // The search word picks the reply: "broken" gets the error feed. That feed is shaped like a
    // normal one with a single entry, so a reader that missed it would return a record titled
    // "Error".
    const CFixtureServer arxiv([&](const std::string& request) {
        if (request.find("all%3Abroken") != std::string::npos)
            return CFixtureServer::Http(
                R"(<?xml version="1.0"?><feed xmlns="http://www.w3.org/2005/Atom"><entry><id>http://arxiv.org/api/errors#incorrect_id_format</id><title>Error</title><summary>incorrect id format</summary></entry></feed>)");
        return CFixtureServer::Http(R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xmlns="http://www.w3.org/2005/Atom" xmlns:opensearch="http://a9.com/-/opensearch/1.1/" xmlns:arxiv="http://arxiv.org/schemas/atom">
  <opensearch:totalResults>1</opensearch:totalResults>
  <entry>
    <id>http://arxiv.org/abs/2101.00001v2</id>
    <published>2021-01-01T00:00:00Z</published>
    <title>Agents that
      mine text</title>
    <summary>  We mine &amp; read.
    </summary>
    <author><name>Ada Byron</name></author>
    <author><name>Alan Turing</name></author>
    <arxiv:doi>10.4/x</arxiv:doi>
    <link href="http://arxiv.org/abs/2101.00001v2" rel="alternate" type="text/html"/>
    <link title="pdf" href="http://arxiv.org/pdf/2101.00001v2" rel="related" type="application/pdf"/>
  </entry>
</feed>)");
    });
    Serve(SearchEngine::Arxiv, arxiv);
    ApiQuery query = kTextMining;
    // With only a last year set, the expected range opens at the year 1000 and closes at the last
    // minute of 2021, 202112312359.
    query.until = 2021;

    const std::vector<LiteratureRecord> records = Search(SearchEngine::Arxiv, query, 10);
    EXPECT_EQ(
        Rendered(records),
        (Strings{"Agents that mine text | Ada Byron; Alan Turing | 2021 | arXiv | doi=10.4/x arxiv=2101.00001v2 | "
                 "http://arxiv.org/abs/2101.00001v2 | We mine & read."}));
    // Stops the test here if the list is empty, as the next line reads its first element.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fullTextAddress, "http://arxiv.org/pdf/2101.00001v2") << "the full text is the PDF";
    EXPECT_EQ(arxiv.Targets(),
              (Strings{"/api/query?search_query=%28all%3A%22text%20mining%22%20AND%20all%3Aagents%29%20AND%20"
                       "submittedDate%3A%5B100001010000%20TO%20202112312359%5D&start=0&max_results=10"}));
    EXPECT_EQ(Failure(SearchEngine::Arxiv, {{"broken"}, false, {}, {}}, 10),
              "Failed: the service said: incorrect id format");
}

TEST_F(ApiServices, ArxivsFullTextIsThePdfAsServed)
{
    // The build has to define the fixture directory as a string. The assertion that follows ends
    // the test when the file cannot be read.
    const auto pdf = ReadWholeFile(std::filesystem::path(KORVEL_DOCUMENT_FIXTURES) / "one-column.pdf");
    ASSERT_TRUE(pdf);
    // Answers whatever path is asked with the bytes of the file, so the path in the record's
    // address does not matter.
    const CFixtureServer server([&](const std::string&) { return CFixtureServer::Http(*pdf); });
    LiteratureRecord record;
    record.title = "Agents that mine text";
    record.fullTextAddress = server.Address() + "/pdf/2101.00001v2";
    // No Serve is needed, because the record carries the full address of the server itself.
    CApiClient client = ApiClientFor(SearchEngine::Arxiv, services, cancelled);
    const auto arxiv = MakeApiService(SearchEngine::Arxiv, settings);
    EXPECT_EQ(arxiv->FullTextPage(record, client), *pdf) << "stored as it came, for the PDF reader to read";

    // Nothing listens on this port, so the fetch fails and a page made from the record has to be
    // returned instead of an exception. The record has no abstract, which leaves the title to look
    // for.
    record.fullTextAddress = "http://127.0.0.1:" + std::to_string(CFixtureServer::UnusedPort()) + "/pdf/x";
    EXPECT_NE(arxiv->FullTextPage(record, client).find("Agents that mine text"), std::string::npos)
        << "the title and abstract when the PDF cannot be had";
}

TEST_F(ApiServices, CrossrefTurnsJatsAbstractsIntoText)
{
    // The abstract checks that JATS titles and paragraphs become paragraphs of their own while
    // italics stay within the sentence. The second item has a null date and no URL: its year has
    // to stay unset and its address has to be made from the DOI.
    const CFixtureServer crossref([&](const std::string&) {
        return CFixtureServer::Http(R"({"status":"ok","message-type":"work-list","message-version":"1.0.0","message":{
            "total-results":1,"items-per-page":20,"items":[{"DOI":"10.5/j","URL":"https://doi.org/10.5/j",
            "title":["Thesauri <i>grown</i>"],"container-title":["Lib. Sci."],
            "author":[{"given":"Ida","family":"Wells","sequence":"first"},{"name":"Library Group"}],
            "issued":{"date-parts":[[2017,3]]},
            "abstract":"<jats:title>Abstract</jats:title><jats:p>Terms &amp; <jats:italic>concepts</jats:italic>.</jats:p><jats:p>More.</jats:p>"},
            {"DOI":"10.5/k","title":["Bare"],"issued":{"date-parts":[[null]]}}]}})");
    });
    Serve(SearchEngine::Crossref, crossref);
    settings.contactEmail = "me@example.org";
    ApiQuery query = kTextMining;
    query.since = 2015;
    query.until = 2018;

    EXPECT_EQ(Rendered(Search(SearchEngine::Crossref, query, 2)),
              (Strings{"Thesauri grown | Ida Wells; Library Group | 2017 | Lib. Sci. | doi=10.5/j | "
                       "https://doi.org/10.5/j | Abstract\n\nTerms & concepts.\n\nMore.",
                       "Bare |  | - |  | doi=10.5/k | https://doi.org/10.5/k | "}));
    // Both years share one filter parameter, so the colons and the comma between the conditions
    // are encoded as %3A and %2C.
    EXPECT_EQ(crossref.Targets(),
              (Strings{"/works?query=text%20mining%20agents&rows=2&offset=0&filter=from-pub-date%3A2015%2C"
                       "until-pub-date%3A2018&mailto=me%40example.org"}));
}

TEST_F(ApiServices, OpenAlexRebuildsTheAbstractFromItsInvertedIndex)
{
    // The index maps each word to its positions: Concept at 0, maps at 1 and 4, and at 2, trees at
    // 3, help. at 5, which reads "Concept maps and trees maps help." The word at 99999999 has to
    // be left out without filling the gap before it.
    const CFixtureServer openalex([&](const std::string&) {
        return CFixtureServer::Http(R"({"meta":{"count":1,"db_response_time_ms":5,"page":1,"per_page":25},"results":[
            {"id":"https://openalex.org/W1","doi":"https://doi.org/10.6/o","display_name":"Concept maps",
             "publication_year":2012,"ids":{"openalex":"https://openalex.org/W1","pmid":"https://pubmed.ncbi.nlm.nih.gov/77"},
             "authorships":[{"author":{"id":"https://openalex.org/A1","display_name":"Mo Chen"}}],
             "primary_location":{"source":{"display_name":"Knowledge Org."}},
             "abstract_inverted_index":{"maps":[1,4],"Concept":[0],"help.":[5],"and":[2],"trees":[3],"far":[99999999]}},
            {"id":"https://openalex.org/W2","display_name":"Untitled","publication_year":null,
             "abstract_inverted_index":null}]})");
    });
    Serve(SearchEngine::OpenAlex, openalex);

    // The DOI and PMID arrive as web addresses and are cut down to 10.6/o and 77. The second work
    // has neither, so its OpenAlex id serves as its address.
    EXPECT_EQ(Rendered(Search(SearchEngine::OpenAlex, kTextMining, 2)),
              (Strings{"Concept maps | Mo Chen | 2012 | Knowledge Org. | doi=10.6/o pmid=77 | https://doi.org/10.6/o | "
                       "Concept maps and trees maps help.",
                       "Untitled |  | - |  |  | https://openalex.org/W2 | "}));
    EXPECT_EQ(openalex.Targets(), (Strings{"/works?search=%22text%20mining%22%20AND%20agents&per_page=2&page=1"}));
}

TEST_F(ApiServices, SearxngPagesByNumberUntilEnoughCame)
{
    const CFixtureServer searx([&](const std::string& request) {
        // Takes a single digit after "pageno=", which is enough for the pages 1 and 2 asked for
        // here.
        const std::string page = request.substr(request.find("pageno=") + 7, 1);
        std::string results;
        // Each page holds ten results with addresses of their own. The reply gives a total of 0,
        // so the search cannot rely on that number to decide whether to go on.
        for (int n = 0; n < 10; ++n)
            results += std::string(n ? "," : "") + R"({"url":"https://site.example/)" + page + "/" + std::to_string(n) +
                       R"(","title":"Page )" + std::to_string(n) + R"(","content":"About it","engine":"duckduckgo"})";
        return CFixtureServer::Http(R"({"query":"x","number_of_results":0,"results":[)" + results + "]}");
    });
    Serve(SearchEngine::Searxng, searx);

    const std::vector<LiteratureRecord> records = Search(SearchEngine::Searxng, kTextMining, 15);
    ASSERT_EQ(records.size(), 15u);
    // Fifteen records are the ten of page 1 and five of page 2, so index 14 is result 4 on page 2.
    EXPECT_EQ(Render(records[14]), "Page 4 |  | - | duckduckgo |  | https://site.example/2/4 | About it");
    EXPECT_EQ(searx.Targets(), (Strings{"/search?q=%22text%20mining%22%20AND%20agents&format=json&pageno=1",
                                        "/search?q=%22text%20mining%22%20AND%20agents&format=json&pageno=2"}));
}

TEST(ApiServiceTypes, EachServiceIsAskedForAKindOfWorkInItsOwnTerms)
{
    struct Case {
        SearchEngine engine;
        WorkType type;
        const char* inAddress;  ///< null: the service cannot be asked for it
    };
    // The & closing several of the expected texts pins the end of the parameter. In the last case
    // it proves that WorkType::Any adds no condition, although TypeCondition still has to return a
    // value for it.
    const Case cases[] = {
        {SearchEngine::PubMed, WorkType::Review, "term=%28agents%29%20AND%20review%5Bpt%5D&"},
        {SearchEngine::PubMed, WorkType::Article, "term=%28agents%29%20AND%20%22journal%20article%22%5Bpt%5D&"},
        {SearchEngine::EuropePmc, WorkType::Preprint, "query=%28agents%29%20AND%20SRC%3APPR&"},
        {SearchEngine::Crossref, WorkType::Article, "&filter=type%3Ajournal-article"},
        {SearchEngine::Crossref, WorkType::Review, nullptr},
        {SearchEngine::OpenAlex, WorkType::Preprint, "&filter=type%3Apreprint"},
        {SearchEngine::Arxiv, WorkType::Article, nullptr},
        {SearchEngine::Searxng, WorkType::Review, nullptr},
        {SearchEngine::Arxiv, WorkType::Any, "search_query=all%3Aagents&"},
    };
    // The default settings will do, since only addresses are formed and no client takes part.
    const WebSearchSettings settings = DefaultWebSearchSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EngineName(c.engine)) + " " + std::string(WorkTypeName(c.type)));
        // A service that cannot be asked for the type has to say so by returning no condition; the
        // address is not looked at in that case.
        EXPECT_EQ(TypeCondition(c.engine, c.type).has_value(), c.inAddress != nullptr);
        if (!c.inAddress) continue;
        const ApiQuery query{{"agents"}, false, {}, {}, c.type};
        const std::string address = MakeApiService(c.engine, settings)->PageAddress(query, {0, 5, {}});
        EXPECT_NE(address.find(c.inAddress), std::string::npos) << address;
    }
}

TEST_F(ApiServices, ReportsRepliesThatCannotBeUsed)
{
    struct Case {
        const char* why;
        SearchEngine engine;
        CFixtureServer::Reply reply;
        std::string failure;
    };
    // Promises 100 bytes but brings only the 12 of the opening JSON, so the client keeps waiting
    // until its 500 ms without data are over.
    const std::string partial = "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n{\"results\":[";
    // The expected text begins with the cause that Failure puts before the message, and "" means
    // the search has to end without an error.
    const Case cases[] = {
        {"malformed JSON", SearchEngine::Crossref, CFixtureServer::Http("{\"status\":\"ok\",\"message\":{"),
         "Failed: the reply is not the JSON Crossref sends"},
        {"JSON of another kind", SearchEngine::OpenAlex, CFixtureServer::Http("[1,2]"),
         "Failed: the reply is not the JSON OpenAlex sends"},
        {"malformed XML", SearchEngine::Arxiv, CFixtureServer::Http("<feed><entry><id>x</feed>"),
         "Failed: the reply is not the XML arXiv sends"},
        {"an error object", SearchEngine::PubMed, CFixtureServer::Http(R"({"error":"API key invalid"})"),
         "Failed: the service said: API key invalid"},
        {"an error status", SearchEngine::EuropePmc, CFixtureServer::Http("gone", "404 Not Found"),
         "Failed: the server answered 404"},
        {"a huge body", SearchEngine::Searxng, CFixtureServer::Flood("HTTP/1.0 200 OK\r\n\r\n"),
         "TooLarge: the reply is larger than 65536 bytes"},
        {"a body that stops coming", SearchEngine::Searxng, CFixtureServer::Silent(partial),
         "TimedOut: no reply for 0.5 s"},
        {"an empty result", SearchEngine::Searxng, CFixtureServer::Http(R"({"query":"x","results":[]})"), ""},
        // Each piece comes well within the read time-out, the whole body not.
        {"a slow body within the time-outs", SearchEngine::Searxng,
         CFixtureServer::Trickle(CFixtureServer::Http(R"({"results":[{"url":"http://a.example/","content":")" +
                                                      std::string(3000, 'x') + "\"}]}"),
                                 150ms),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case has its own server, which stops at the end of the iteration; the Serve below
        // replaces the address left by the case before.
        const CFixtureServer server([&](const std::string&) { return c.reply; });
        Serve(c.engine, server);
        EXPECT_EQ(Failure(c.engine, kTextMining, 1), c.failure);
    }
}

TEST_F(ApiServices, AsksAgainAfterTheWaitTheServerAskedFor)
{
    struct Case {
        const char* why;
        Strings statuses;  ///< of the replies in turn; the last one repeats
        std::chrono::milliseconds leastGap;
        std::string failure;
    };
    // The expected gaps lie 100 ms under the real waits to allow for imprecise timing: 900 for one
    // second, 1400 for the 1500 ms that longestRetryWait leaves of an hour.
    const Case cases[] = {
        {"429 with Retry-After: 1", {"429 Too Many Requests\r\nRetry-After: 1", "200 OK"}, 900ms, ""},
        {"503 without Retry-After: the first back-off", {"503 Service Unavailable", "200 OK"}, 900ms, ""},
        {"a wait longer than the settings allow is cut short",
         {"429 Too Many Requests\r\nRetry-After: 3600"},
         1400ms,
         "Failed: the server answered 429 to 5 requests in a row; try again later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Declared inside the loop, so each case starts again with its first status.
        std::size_t served = 0;
        const CFixtureServer server([&](const std::string&) {
            // The index stops at the last entry: two statuses give 0, 1, 1 and so on, a single one
            // gives 0 each time.
            const std::string& status = c.statuses[std::min(served++, c.statuses.size() - 1)];
            // An entry can carry a header after its status line. "429 Too Many
            // Requests\r\nRetry-After: 1" is split into the status and the header, which gets its
            // line break back; without a break the whole entry is the status.
            const std::size_t lineEnd = status.find("\r\n");
            const std::string headers = lineEnd == std::string::npos ? "" : status.substr(lineEnd + 2) + "\r\n";
            return CFixtureServer::Http(R"({"results":[]})", status.substr(0, lineEnd), headers);
        });
        Serve(SearchEngine::Searxng, server);
        EXPECT_EQ(Failure(SearchEngine::Searxng, kTextMining, 1), c.failure);
        const auto times = server.RequestTimes();
        ASSERT_GE(times.size(), 2u);
        // One refusal and one answer make two requests; when the refusals do not end, the client
        // gives up after the fifth.
        EXPECT_EQ(times.size(), c.failure.empty() ? 2u : 5u);
        for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], c.leastGap) << i;
    }
}

TEST_F(ApiServices, KeepsTheServersIntervalBetweenRequests)
{
    // One result a page, each with the page number in its address, so three records take three
    // requests.
    const CFixtureServer searx([&](const std::string& request) {
        const std::string page = request.substr(request.find("pageno=") + 7, 1);
        return CFixtureServer::Http(R"({"results":[{"url":"http://a.example/)" + page + R"("}]})");
    });
    Serve(SearchEngine::Searxng, searx);
    settings.Service(SearchEngine::Searxng).requestInterval = 1s;

    EXPECT_EQ(Search(SearchEngine::Searxng, kTextMining, 3).size(), 3u);
    // A second search in the session keeps the interval after the last request of the first.
    EXPECT_EQ(Search(SearchEngine::Searxng, kTextMining, 1).size(), 1u);
    const auto times = searx.RequestTimes();
    // Three requests for the first search and one for the second; the gap between the last two
    // shows that the interval outlives the client of the first search.
    ASSERT_EQ(times.size(), 4u);
    // Measured at the server: a loaded machine may deliver one request later than the next.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 700ms) << i;
}

TEST_F(ApiServices, TheUserStopsAWaitForTheServer)
{
    const CFixtureServer server(
        [&](const std::string&) { return CFixtureServer::Http("", "429 Too Many Requests", "Retry-After: 30\r\n"); });
    Serve(SearchEngine::Searxng, server);
    // Raised above the 30 seconds the server asks for, so the wait is not cut short and only the
    // cancel check can end it early.
    settings.longestRetryWait = 60s;
    // The user stops it well after the reply came, while the client waits to ask again.
    cancelled = [&] {
        // Counts from the arrival of the first request, so nothing is cancelled before the server
        // has been asked. It reads the server by reference, which therefore has to outlive the
        // search.
        const auto times = server.RequestTimes();
        return !times.empty() && std::chrono::steady_clock::now() - times.front() > 300ms;
    };

    EXPECT_EQ(Failure(SearchEngine::Searxng, kTextMining, 1), "Cancelled: cancelled");
    // A second request would mean that the client asked again instead of giving up its wait.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ApiServices, ASearxngWithoutServerSaysWhereToNameOne)
{
    // Puts back the default host, which the fixture's constructor had replaced with an unused
    // local port.
    settings.Service(SearchEngine::Searxng).host = DefaultWebSearchSettings().Service(SearchEngine::Searxng).host;
    EXPECT_EQ(Failure(SearchEngine::Searxng, kTextMining, 1),
              "Failed: no server is set; name one as SearXNGHost= in the profile's [Web Search] section");
}

TEST(ApiRecordPages, DescribeTheWorkWithLinksAndKeepTheTextForExtraction)
{
    LiteratureRecord record;
    record.title = "Terms <and> \"concepts\"";
    record.authors = {"Ann Smith", "Bo Li"};
    record.year = 2019;
    record.source = "Journal & Co";
    record.abstract = "First paragraph.\n\nSecond.";
    record.doi = "10.1/x";
    record.pmid = "111";
    record.arxivId = "2101.00001";
    record.address = "https://pubmed.ncbi.nlm.nih.gov/111/";
    // Title and source have to be escaped, the blank line in the abstract starts a new paragraph,
    // and an identifier that is not set, here the PMCID, gets no line.
    EXPECT_EQ(RecordDescriptionPage(record),
              "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Terms &lt;and&gt; &quot;concepts&quot;</title>\n"
              "</head>\n<body>\n<h1>Terms &lt;and&gt; &quot;concepts&quot;</h1>\n<p>Ann Smith, Bo Li</p>\n"
              "<p>Journal &amp; Co, 2019</p>\n<p>\nDOI: <a href=\"https://doi.org/10.1/x\">10.1/x</a><br>\n"
              "PMID: <a href=\"https://pubmed.ncbi.nlm.nih.gov/111/\">111</a><br>\n"
              "arXiv: <a href=\"https://arxiv.org/abs/2101.00001\">2101.00001</a><br>\n"
              "Page: <a href=\"https://pubmed.ncbi.nlm.nih.gov/111/\">https://pubmed.ncbi.nlm.nih.gov/111/</a><br>\n"
              "</p>\n<p>First paragraph.</p>\n<p>Second.</p>\n</body>\n</html>\n");
    // Authors, source and identifiers are left out here: the page holds the title, the abstract
    // and then the body text, each as paragraphs.
    EXPECT_EQ(RecordTextPage(record, "Body text."),
              "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Terms &lt;and&gt; &quot;concepts&quot;</title>\n"
              "</head>\n<body>\n<h1>Terms &lt;and&gt; &quot;concepts&quot;</h1>\n<p>First paragraph.</p>\n"
              "<p>Second.</p>\n<p>Body text.</p>\n</body>\n</html>\n");
}

TEST(ApiServiceHosts, ReadWithOrWithoutScheme)
{
    struct Case {
        const char* setting;
        const char* base;  ///< "" when it is no host
    };
    // A host without a scheme gets https, a scheme in capitals is lowered and a closing slash is
    // dropped. Another scheme, an empty host, a path, port 0 or a line break make the setting no
    // host at all.
    const Case cases[] = {
        {"eutils.ncbi.nlm.nih.gov", "https://eutils.ncbi.nlm.nih.gov"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"HTTPS://searx.example.org/", "https://searx.example.org"},
        {"searx.example.org:8443", "https://searx.example.org:8443"},
        {"ftp://x.example", ""},
        {"http://", ""},
        {"http://a.example/path", ""},
        {"http://a.example:0", ""},
        {"a.example\r\nX: y", ""},
    };
    for (const Case& c : cases) {
        const auto host = ParseServiceHost(c.setting);
        EXPECT_EQ(host ? host->BaseAddress() : "", c.base) << c.setting;
    }
}

}  // namespace

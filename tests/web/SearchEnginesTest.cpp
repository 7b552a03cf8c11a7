/*
 * Checks the table of search engines and the settings a web search runs with. An engine is known
 * by a code, a name and a position in the search bar, and the tests go from the code to the engine
 * and back through the other two. Settings are read from the Web Search section of a profile file
 * over built-in defaults; a host is parsed on the way, and a value that is refused leaves the
 * default in place.
 */
#include "platform/Profile.h"
#include "support/TempFolder.h"
#include "web/SearchEngines.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchEngines, CodesNamesAndSearchBarPositions)
{
    const struct {
        int code;
        std::string_view name;
        // The position is the code less one, except that Yahoo and Vivisimo change places: Yahoo,
        // code 2, is at 3 and Vivisimo, code 4, at 1.
        int barIndex;
    } engines[] = {{1, "Google", 0},    {2, "Yahoo", 3},  {3, "Excite", 2},     {4, "Vivisimo", 1},
                   {5, "InfoSeek", 4},  {6, "Lycos", 5},  {7, "NCBI", 6},       {8, "PubMed", 7},
                   {9, "EuropePMC", 8}, {10, "arXiv", 9}, {11, "Crossref", 10}, {12, "OpenAlex", 11},
                   {13, "SearXNG", 12}};
    for (const auto& row : engines) {
        SCOPED_TRACE(row.name);
        const auto engine = EngineOfCode(row.code);
        ASSERT_TRUE(engine);
        EXPECT_EQ(EngineName(*engine), row.name);
        EXPECT_EQ(EngineNamed(row.name), engine);
        EXPECT_EQ(BarIndexOf(*engine), row.barIndex);
        EXPECT_EQ(EngineAtBarIndex(row.barIndex), engine);
    }
    // Names are matched without regard to case, and NCBI and PubMed are two engines, of which
    // PubMed alone is an API service.
    EXPECT_EQ(EngineNamed("ncbi"), SearchEngine::Ncbi);
    for (const char* name : {"pubmed", "europepmc", "arxiv", "crossref", "openalex", "searxng"})
        EXPECT_TRUE(EngineNamed(name) && IsApiService(*EngineNamed(name))) << name;
    EXPECT_FALSE(IsApiService(SearchEngine::Ncbi));
    for (const int code : {0, 14, -1}) EXPECT_FALSE(EngineOfCode(code)) << code;
    EXPECT_FALSE(EngineNamed("altavista"));
    // Thirteen engines fill positions 0 to 12, so 13 is the first past the end.
    EXPECT_FALSE(EngineAtBarIndex(13));
}

TEST(SearchEngines, AHostSettingNamesAServerAndNothingMore)
{
    // Port 80 is the default for http and is left out of the authority; 65535 is the highest port,
    // so 65536 is refused. A line end has to be refused as well, since the host goes into the
    // request head, where it would begin a header line of its own.
    const struct {
        std::string setting;
        std::string authority;  ///< empty: refused
    } cases[] = {
        {"www.google.com", "www.google.com"},
        {"127.0.0.1:8080", "127.0.0.1:8080"},
        {"example.org:80", "example.org"},
        {"", ""},
        {"example.org:", ""},
        {"example.org:0", ""},
        {"example.org:65536", ""},
        {"example.org:80x", ""},
        {"http://example.org", ""},
        {"example.org/path", ""},
        {"example.org\nX-Header: 1", ""},
        {"user@example.org", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.setting);
        const auto host = ParseEngineHost(row.setting);
        EXPECT_EQ(host ? host->Authority() : "", row.authority);
    }
}

TEST(SearchEngines, SettingsComeFromTheProfileWithThePublicHostsAsDefaults)
{
    const CTempFolder folder;
    // No such file exists, which gives the defaults.
    const WebSearchSettings defaults = ReadWebSearchSettings(CProfile(folder.Path() / "none.ini"));
    EXPECT_EQ(defaults.Host(SearchEngine::Google).Endpoint(), "http://www.google.com");
    EXPECT_EQ(defaults.NcbiBaseAddress(), "http://www.ncbi.nlm.nih.gov");
    EXPECT_EQ(defaults.limits.connectTimeout, std::chrono::seconds(15));
    EXPECT_EQ(defaults.limits.readTimeout, std::chrono::seconds(30));
    EXPECT_EQ(defaults.limits.maxReplyBytes, 8u * 1024 * 1024);

    // One file mixes good and bad values to show that a bad one spoils its own key alone: the
    // blank in LycosHost and the negative ReadTimeout lose those two keys, while the rest take
    // effect.
    const auto file = folder.Write("profile.ini",
                                   "[Web Search]\nYahooHost=127.0.0.1:9000\nNCBIHost=ncbi.test\nLycosHost=bad host\n"
                                   "ConnectTimeout=2\nReadTimeout=-1\nMaxReplyBytes=4096\n");
    const WebSearchSettings settings = ReadWebSearchSettings(CProfile(file));
    EXPECT_EQ(settings.Host(SearchEngine::Yahoo).Endpoint(), "http://127.0.0.1:9000");
    EXPECT_EQ(settings.NcbiBaseAddress(), "http://ncbi.test") << "the base address follows the NCBI host";
    EXPECT_EQ(settings.Host(SearchEngine::Lycos).Authority(), "search.lycos.com") << "a bad host keeps the default";
    EXPECT_EQ(settings.limits.connectTimeout, std::chrono::seconds(2));
    EXPECT_EQ(settings.limits.readTimeout, std::chrono::seconds(30));
    EXPECT_EQ(settings.limits.maxReplyBytes, 4096u);

    // A base address given outright goes before one made from the NCBI host, and can name https.
    const auto based = folder.Write("based.ini", "[Web Search]\nNCBIBaseAddress=https://mirror.test\n");
    EXPECT_EQ(ReadWebSearchSettings(CProfile(based)).NcbiBaseAddress(), "https://mirror.test");
}

TEST(SearchEngines, TheServicesSettingsComeFromTheProfile)
{
    const CTempFolder folder;
    const WebSearchSettings defaults = ReadWebSearchSettings(CProfile(folder.Path() / "none.ini"));
    const struct {
        SearchEngine engine;
        std::string base;
        // Milliseconds between two requests: 334 keeps PubMed just under three a second without a
        // key, as 3 times 334 is 1002.
        int interval;
    } expected[] = {{SearchEngine::PubMed, "https://eutils.ncbi.nlm.nih.gov", 334},
                    {SearchEngine::EuropePmc, "https://www.ebi.ac.uk", 200},
                    {SearchEngine::Arxiv, "https://export.arxiv.org", 3000},
                    {SearchEngine::Crossref, "https://api.crossref.org", 200},
                    {SearchEngine::OpenAlex, "https://api.openalex.org", 200},
                    {SearchEngine::Searxng, "https://", 1000}};
    for (const auto& row : expected) {
        SCOPED_TRACE(EngineName(row.engine));
        EXPECT_EQ(defaults.Service(row.engine).host.BaseAddress(), row.base);
        EXPECT_EQ(defaults.Service(row.engine).requestInterval.count(), row.interval);
    }
    EXPECT_TRUE(defaults.Service(SearchEngine::Searxng).host.name.empty()) << "SearXNG has no public default";
    EXPECT_EQ(defaults.pubMedTool, "tolvane");

    // A service host may bring its scheme, as PubMed's does here; without one it gets https, as
    // SearXNG's does. The request interval is in milliseconds, LongestRetryWait in seconds.
    const auto file = folder.Write("profile.ini",
                                   "[Web Search]\nPubMedHost=http://127.0.0.1:8080\nSearXNGHost=searx.example.org\n"
                                   "ArxivRequestInterval=5000\nCrossrefHost=bad host\nContactEmail=me@example.org\n"
                                   "PubMedApiKey=secret\nPubMedTool=mytool\nLongestRetryWait=9\n");
    const WebSearchSettings settings = ReadWebSearchSettings(CProfile(file));
    EXPECT_EQ(settings.Service(SearchEngine::PubMed).host.BaseAddress(), "http://127.0.0.1:8080");
    EXPECT_EQ(settings.Service(SearchEngine::Searxng).host.BaseAddress(), "https://searx.example.org");
    EXPECT_EQ(settings.Service(SearchEngine::Crossref).host.BaseAddress(), "https://api.crossref.org");
    EXPECT_EQ(settings.Service(SearchEngine::Arxiv).requestInterval.count(), 5000);
    EXPECT_EQ(settings.Service(SearchEngine::PubMed).requestInterval.count(), 100) << "a key allows 10 a second";
    EXPECT_EQ(settings.contactEmail, "me@example.org");
    EXPECT_EQ(settings.pubMedApiKey, "secret");
    EXPECT_EQ(settings.pubMedTool, "mytool");
    EXPECT_EQ(settings.longestRetryWait, std::chrono::seconds(9));
}

}  // namespace

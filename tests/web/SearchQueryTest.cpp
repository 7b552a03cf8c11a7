/*
 * Checks how keywords become the query part of an engine's address and how a document words its
 * query. Three paths are covered: the keyword list with its flag for AND or OR, the document's
 * readable query, and the single text of the search bar. The number of results is read from free
 * text as well.
 */
#include "web/SearchQuery.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Google's AND is a plus sign between blanks: the blanks turn into + and the sign itself into %2B,
// which gives a+%2B+b. In the last row the line end becomes %0A and so stays inside the request
// line.
TEST(SearchQuery, EachEngineJoinsTheKeywordsItsOwnWay)
{
    const Strings twoWords = {"  text mining  "};
    const Strings ab = {"a", "b"};
    const struct {
        SearchEngine engine;
        Strings keywords;
        bool matchAll;
        std::string expected;
    } cases[] = {
        // One empty keyword, as confirming an empty edit box gives.
        {SearchEngine::Google, {""}, false, "&q="},
        {SearchEngine::Yahoo, {""}, false, "&o=o"},
        {SearchEngine::Yahoo, {""}, true, "&o=a"},
        {SearchEngine::Excite, {""}, true, ""},
        // Blanks around the words go, the blank between them becomes "+"; Yahoo and Vivisimo quote it.
        {SearchEngine::Google, twoWords, false, "&q=text+mining"},
        {SearchEngine::Excite, twoWords, false, "text+mining"},
        {SearchEngine::InfoSeek, twoWords, false, "text+mining"},
        {SearchEngine::Lycos, twoWords, false, "text+mining"},
        {SearchEngine::Ncbi, twoWords, false, "text+mining"},
        {SearchEngine::Yahoo, twoWords, false, "%22text+mining%22&o=o"},
        {SearchEngine::Vivisimo, twoWords, false, "%22text+mining%22"},
        // Two keywords: AND and OR as each engine writes them; Vivisimo, Lycos and NCBI ignore the flag.
        {SearchEngine::Google, ab, true, "&q=a+%2B+b"},
        {SearchEngine::Google, ab, false, "&q=a+OR+b"},
        {SearchEngine::Excite, ab, true, "a+AND+b"},
        {SearchEngine::InfoSeek, ab, false, "a+OR+b"},
        {SearchEngine::Yahoo, ab, true, "a+b&o=a"},
        {SearchEngine::Lycos, ab, true, "a+b"},
        {SearchEngine::Vivisimo, ab, false, "a+b"},
        // Only blanks are encoded, and control characters, which could end a request line.
        {SearchEngine::Ncbi, {"c++ & \"x\"/#"}, false, "c+++&+\"x\"/#"},
        {SearchEngine::Vivisimo, {"a HTTP/1.1\nHost: elsewhere"}, false, "%22a+HTTP/1.1%0AHost:+elsewhere%22"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(BuildQuery(row.engine, row.keywords, row.matchAll), row.expected);
    }
    // An empty list is not a list of one empty keyword, which still gives a query above.
    EXPECT_EQ(BuildQuery(SearchEngine::Google, {}, false), std::nullopt) << "no keyword, nothing to search";
}

TEST(SearchQuery, TheNumberOfResultsIsReadAsACProgramReadsIt)
{
    // After blanks and a sign, reading stops at the first character that is not a digit, so " 30
    // pages" is 30. The sign is kept, which leaves it to the caller to refuse -5; a number too
    // large for an int counts as 0.
    const struct {
        std::string text;
        int value;
    } cases[] = {
        {"1000", 1000}, {"30", 30}, {" 30 pages", 30}, {"+5", 5},          {"-5", -5},
        {"0", 0},       {"", 0},    {"thirty", 0},     {"99999999999", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ResultCountValue(row.text), row.value);
    }
}

TEST(SearchQuery, DocumentAndSearchBarQueries)
{
    EXPECT_EQ(DocumentQueryText({"data mining", "web"}, true), "data mining AND web");
    EXPECT_EQ(DocumentQueryText({"data mining", "web"}, false), "data mining OR web");
    EXPECT_EQ(DocumentQueryText({""}, true), "");

    EXPECT_EQ(BarQuery(" data mining", SearchEngine::Google, false), "&q=+data+mining")
        << "the bar keeps blanks at the ends";
    // Yahoo gets no quotes here, though the keyword list above puts %22 around two words.
    EXPECT_EQ(BarQuery("data mining", SearchEngine::Yahoo, true), "data+mining&o=a");
    EXPECT_EQ(BarQuery("data mining", SearchEngine::Yahoo, false), "data+mining&o=o");
    EXPECT_EQ(BarQuery("data mining", SearchEngine::Lycos, true), "data+mining");
}

}  // namespace

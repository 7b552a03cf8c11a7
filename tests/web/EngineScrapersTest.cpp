/*
 * Feeds small hand-written replies to the scrapers and checks what comes out, without a server. A
 * page scraper turns one reply into results in page order, with an address and, when the flag is
 * true, a description page; the flag must not change the addresses, which several tests check by
 * scraping twice. InfoSeek and Lycos are read a line at a time instead, with an optional address
 * for each line. The samples mix valid entries with near misses, so the expected lists also fix
 * what is left out.
 */
#include "web/EngineScrapers.h"
#include "web/ResultPages.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Leaves out the description pages, so that addresses can be compared as one list.
Strings Addresses(const std::vector<ScrapedResult>& results)
{
    Strings addresses;
    for (const ScrapedResult& result : results) addresses.push_back(result.address);
    return addresses;
}

// Two results inside the first div block, with a plain paragraph before it and a link after it.
// The first result carries the kinds of line that are cut from a description page, the second a
// double break. Two tests depend on this text.
constexpr std::string_view kGooglePage =
    "<html><body>header<p>not a result<div><p class=g><a href=http://a.example/one><b>First</b> result</a><br>"
    "<font size=-1>Snippet <b>one</b><br>"
    "<span class=f><font size=-1>Description:</font></span> A description<br>"
    "<font color=#008000>a.example/one - 5k - </font><a class=fl href=/cache>Cached</a><br>"
    "<a class=fl href=/related>Similar pages</a><br>"
    "<font color=#6f6f6f>File Format:</font> PDF<br>"
    "x <font color=#6f6f6f>File Format:</font> PDF<br></font>"
    "<p class=g><a href=http://b.example/>Second</a><br>Second snippet<br><br>after a double break<br>"
    "</div><p class=g><a href=http://outside.example/>Outside</a></body></html>";

TEST(EngineScrapers, GoogleResultsAndTheirDescriptionPages)
{
    const auto results = ScrapeGooglePage(kGooglePage, GooglePageKind::SearchDialog, true);
    EXPECT_EQ(Addresses(results), (Strings{"http://a.example/one", "http://b.example/"}))
        << "only the first <div> block is scanned";
    ASSERT_EQ(results.size(), 2u);
    // Bold tags go, font tags stay. The Description label and the Cached and Similar pages links
    // are cut. A File Format line is kept only when the label starts it: the one behind "x " is
    // missing here.
    EXPECT_EQ(results[0].descriptionPage,
              GoogleLayoutPage("First result", {
                                                   "<p class=g><a href=http://a.example/one>First result</a><br>",
                                                   "<font size=-1>Snippet one<br>",
                                                   " A description<br>",
                                                   "<font color=#008000>a.example/one - 5k - </font>",
                                                   "<font color=#6f6f6f>File Format:</font> PDF<br>",
                                                   "</font><br>",
                                               }));
    // Written out in full rather than through GoogleLayoutPage, so the layout itself is fixed
    // here, including the line feed after each piece.
    EXPECT_EQ(results[1].descriptionPage,
              "<html>\n<meta charset=\"utf-8\">\n<title>Second</title>\n<head></head>\n<body>\n"
              "<p class=g><a href=http://b.example/>Second</a><br>\nSecond snippet<br>\n\n</body>\n</html>")
        << "cutting stops at a break that follows a break";

    EXPECT_EQ(Addresses(ScrapeGooglePage(kGooglePage, GooglePageKind::SearchDialog, false)), Addresses(results));
    EXPECT_TRUE(ScrapeGooglePage("<html><div>no paragraphs</div>", GooglePageKind::SearchDialog, true).empty());
}

// The handler is removed up to its closing quote, but the space in front of it stays, hence "one
// >" in the link. The same cut applies inside the snippet, where the spaces on both sides remain:
// "one  tail".
TEST(EngineScrapers, GoogleSearchBarPagesCarryHandlersAfterTheAddress)
{
    const std::string page =
        "<div><p class=g><a href=http://a.example/one onmousedown=\"return clk(this)\"><b>First</b></a><br>"
        "Snippet <b>one</b> onmousedown=\"x()\" tail<br></div>";
    const auto results = ScrapeGooglePage(page, GooglePageKind::SearchBar, true);
    ASSERT_EQ(Addresses(results), Strings{"http://a.example/one"});
    EXPECT_EQ(
        results[0].descriptionPage,
        GoogleLayoutPage("First", {"<p class=g><a href=http://a.example/one >First</a><br>", "Snippet one  tail<br>"}));
    EXPECT_EQ(Addresses(ScrapeGooglePage(page, GooglePageKind::SearchBar, false)), Strings{"http://a.example/one"});

    // Links without the handler, as Google sends them today, are read as on the dialog's page.
    for (const bool describe : {true, false}) {
        const auto bar = ScrapeGooglePage(kGooglePage, GooglePageKind::SearchBar, describe);
        const auto dialog = ScrapeGooglePage(kGooglePage, GooglePageKind::SearchDialog, describe);
        EXPECT_EQ(Addresses(bar), Addresses(dialog)) << describe;
        // The sizes must match before the loop indexes both lists.
        ASSERT_EQ(bar.size(), dialog.size());
        for (std::size_t n = 0; n < bar.size(); ++n) EXPECT_EQ(bar[n].descriptionPage, dialog[n].descriptionPage);
    }
}

// Only the list after the heading counts, so the ad list before it and the list after its end give
// nothing. The three items cover a double-quoted, an unquoted and a single-quoted address.
TEST(EngineScrapers, YahooResultsFromTheListAfterWebPageMatches)
{
    const std::string page =
        "<html><ol class=ads><li><a href=\"http://ad.example/\">Ad</a></ol>Web Page Matches\n<ol start=1>\n"
        "<li><big><a href=\"http://rd.yahoo.com/S=1/*http://a.example/\"> Alpha <b>page</b></a></big>"
        " - Alpha description<br><em>a.example</em>\n"
        "<li><big><a href=http://b.example/page>xBravo</a></big>no dash here<br>\n"
        "<li><big><a href='*http://c.example/'>.Charlie</a></big>- leading dash<br>\n"
        "</ol>\n<ol><li><a href=\"http://after.example/\">After</a></ol></html>\n";
    const auto results = ScrapeYahooPage(page, true);
    ASSERT_EQ(Addresses(results), (Strings{"http://a.example/", "http://b.example/page", "*http://c.example/"}))
        << "the part after a star, unless the star starts the address";
    // The first character of the link text is dropped, whatever it is: " Alpha" gives "Alpha",
    // "xBravo" gives "Bravo" and ".Charlie" gives "Charlie". Tags inside the title stay.
    EXPECT_EQ(results[0].descriptionPage, StandardLayoutPage("Alpha <b>page</b>", " Alpha description"));
    // Without a dash before the break there is no description, which is nullopt and not an empty
    // text.
    EXPECT_EQ(results[1].descriptionPage, StandardLayoutPage("Bravo", std::nullopt));
    EXPECT_EQ(results[2].descriptionPage, StandardLayoutPage("Charlie", std::nullopt))
        << "a dash at the start of the line is no description";
    EXPECT_EQ(Addresses(ScrapeYahooPage(page, false)), Addresses(results));

    // The first text has no heading, the second a bare list tag and no link, the third no end of
    // the list. Each gives an empty result list.
    for (const std::string_view broken : {"<ol ><li><a href=x>x</a></ol>", "Web Page Matches<ol><li>x</ol>",
                                          "Web Page Matches<ol ><li><a href=x>x</a>"})
        EXPECT_TRUE(ScrapeYahooPage(broken, true).empty()) << broken;
}

// The scan looks for one number after the other: after 2 it wants 3, finds only 4 and stops, so
// the fourth entry is lost. The address is the text of the span after the description, not the
// click link round the title.
TEST(EngineScrapers, ExciteNumbersItsEntriesAndTheScanStopsAtAGap)
{
    const std::string page =
        "<html>1.&nbsp;&nbsp;<a href=\"http://click.example/1\">First title</a><br>First description<br>"
        "<span>http://a.example/</span>"
        "2.&nbsp;&nbsp;<b>Second</b><br>Second text<span>http://b.example/x</span>"
        "4.&nbsp;&nbsp;<b>Fourth</b><br>Fourth text<span>http://d.example/</span></html>";
    const auto results = ScrapeExcitePage(page, true);
    ASSERT_EQ(Addresses(results), (Strings{"http://a.example/", "http://b.example/x"}));
    EXPECT_EQ(results[0].descriptionPage, StandardLayoutPage("First title", "First description"));
    EXPECT_EQ(results[1].descriptionPage, StandardLayoutPage("Second", "Second text"));
    EXPECT_TRUE(ScrapeExcitePage("<html>no entries</html>", true).empty());
}

// Items are read after Tree Data and its F line. The line with an underscore in its number, the X
// line, the one without an address and the last one without a line feed give no result. A line
// passed over does not end the scan: item 5 is still found.
TEST(EngineScrapers, VivisimoItemsOfTheResultTree)
{
    const std::string reply =
        "HTTP/1.1 200 OK\r\n\r\n<script>var x;Tree Data\nF(0,1,2,\"Top \\\"label\\\"\")\n"
        "I(\"12\",\"http://a.example/\",\"Alpha\",\"Alpha description\")\n"
        "I(\"1_2\",\"http://skipped.example/\",\"Skipped\",\"x\")\n"
        "X(\"3\",\"http://no.example/\")\n"
        "I(\"4\",\"no address\")\n"
        "I(\"5\",\"http://c.example/\",\"Gamma, the third\",\"Gamma description\")\n"
        "I(\"6\",\"http://last.example/\",\"Last line without its line feed\",\"x\")";
    const auto results = ScrapeVivisimoReply(reply, true);
    ASSERT_EQ(Addresses(results), (Strings{"http://a.example/", "http://c.example/"}));
    EXPECT_EQ(results[0].descriptionPage, StandardLayoutPage("Alpha", "Alpha description"));
    EXPECT_EQ(results[1].descriptionPage, StandardLayoutPage("Gamma, the third", ","))
        << "a comma in the title cuts the description search short";
    EXPECT_TRUE(ScrapeVivisimoReply("I(\"1\",\"http://a.example/\",\"A\",\"B\")\n", true).empty())
        << "no tree without Tree Data";
}

// Each checkbox marks a row; the link after it gives address and title, and the dd text the
// description. Ampersand entities in the address become plain ampersands. The second address has
// no opening quote and still ends at the closing one.
TEST(EngineScrapers, NcbiRowsAfterTheirCheckboxes)
{
    const std::string row1 =
        "<input name=\"uid\" type=\"checkbox\" value=\"1\"><a "
        "href=\"http://ncbi.example/query.fcgi?cmd=Retrieve&amp;db=pubmed&amp;list_uids=1\">First article</a>"
        "<dd>Authors one.</dd>";
    const std::string row2 =
        "<input name=\"uid\" type=\"checkbox\" value=\"2\"><a href=http://x.example/2\">Second</a>"
        "<dd>Two</dd>";
    // The reply header in front keeps the first marker off position 0, where it would end the
    // scan.
    const auto results = ScrapeNcbiReply("HTTP/1.0 200 OK\r\n\r\n" + row1 + row2, true);
    ASSERT_EQ(Addresses(results),
              (Strings{"http://ncbi.example/query.fcgi?cmd=Retrieve&db=pubmed&list_uids=1", "http://x.example/2"}));
    EXPECT_EQ(results[0].descriptionPage, StandardLayoutPage("First article", "Authors one."));
    EXPECT_EQ(results[1].descriptionPage, StandardLayoutPage("Second", "Two"));
    EXPECT_TRUE(ScrapeNcbiReply(row1 + row2, true).empty()) << "a marker at position 0 ends the scan at once";
}

// Nullopt and an empty address differ: the first means that the line lacks the exact marker, the
// second that the marker is there but its end is not. InfoSeek needs the line break right before
// the em tag, Lycos the quotes round the colour.
TEST(EngineScrapers, InfoSeekAndLycosTakeOneAddressALine)
{
    EXPECT_EQ(InfoSeekLineAddress("<a href=x>Title</a><br><em>www.a.example/page</em> 5k"),
              "http://www.a.example/page");
    EXPECT_EQ(InfoSeekLineAddress("<br><em>no end"), "http://") << "no \"<\", nothing after the prefix";
    EXPECT_EQ(InfoSeekLineAddress("<em>www.a.example</em>"), std::nullopt);
    EXPECT_EQ(LycosLineAddress("<font color=\"#999999\">http://a.example/</font>"), "http://a.example/");
    EXPECT_EQ(LycosLineAddress("<font color=\"#999999\">no end"), "");
    EXPECT_EQ(LycosLineAddress("<font color=#999999>http://a.example/</font>"), std::nullopt);
}

// A repeated marker means something different for each engine: it ends the scan for Excite, is
// ignored for Yahoo, is passed over for Vivisimo and starts another row for NCBI.
TEST(EngineScrapers, RepeatedMarkersAreReadInTheirOrderOnce)
{
    // A second entry 1 is no entry 2.
    EXPECT_EQ(Addresses(ScrapeExcitePage("1.&nbsp;&nbsp;<b>A</b><br>a<i>http://a.example/</i>"
                                         "1.&nbsp;&nbsp;<b>B</b><br>b<i>http://b.example/</i>",
                                         false)),
              Strings{"http://a.example/"});
    // Only the list after the first "Web Page Matches" is read.
    EXPECT_EQ(Addresses(ScrapeYahooPage("Web Page Matches<ol ><li><a href=http://a.example/>A</a></ol>"
                                        "Web Page Matches<ol ><li><a href=http://b.example/>B</a></ol>",
                                        false)),
              Strings{"http://a.example/"});
    // The first header starts the items; a second one is a line like any other, and no item.
    EXPECT_EQ(Addresses(ScrapeVivisimoReply("Tree Data\nF(0,1,2,\"T\")\nI(\"1\",\"http://a.example/\")\n"
                                            "Tree Data\nF(0,1,2,\"U\")\nI(\"2\",\"http://b.example/\")\n",
                                            false)),
              (Strings{"http://a.example/", "http://b.example/"}));
    // The same row twice is two results.
    const std::string row = "<input name=\"uid\" type=\"checkbox\"><a href=\"http://a.example/\">A</a><dd>x</dd>";
    // The leading line feed is needed: without it the first marker would stand at position 0 and
    // no row would be read.
    EXPECT_EQ(Addresses(ScrapeNcbiReply("\n" + row + row, true)), Strings(2, "http://a.example/"));
}

// Each reply has a marker without the link that should follow it. The scan must report what it
// read once and stop; a change that lets it resume at an earlier position would show up as a test
// that does not end.
TEST(EngineScrapers, AReplyThatWouldSendTheScanBackEndsIt)
{
    // Each of these, read by the markers alone, would find the same result again without end.
    EXPECT_EQ(Addresses(ScrapeGooglePage("<div>>>>>>>>>>><p</div>", GooglePageKind::SearchDialog, false)), Strings{""});
    // The item has no link, so one result with an empty address comes out and the scan is over.
    EXPECT_EQ(Addresses(ScrapeYahooPage("Web Page Matches<ol >abc<li>x</ol>", false)), Strings{""});
    // No link follows the marker, and the address comes from the text before it: the x after the
    // seven digits, up to the quote.
    EXPECT_EQ(Addresses(ScrapeNcbiReply("0123456x\"<input name=\"uid\" type=\"checkbox\"", false)), Strings{"x"});
}

}  // namespace

/*
 * Checks how words with boxes on a page are put together into running text. Page lays out lines of
 * text as PdfPage words with computed positions, Column and operator+ build whole layouts from
 * such lines, and Text sends the pages through AssemblePdfText with a small dictionary. The tests
 * then compare the result for the order of columns, breaks between paragraphs, dropped margins,
 * joined hyphens, ligatures and titles. The last one covers the cap on the text and boxes whose
 * numbers make no sense.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "documents/DocumentReaders.h"
#include "documents/PdfTextAssembly.h"

namespace {

/// A line of words set at (x, top) in a font of `size` points, each letter half the size wide.
struct SetLine {
    // Left edge of the first word. Positions grow to the right and downwards, so a larger top is
    // lower on the page.
    double x;
    double top;
    std::string text;
    double size = 10;
};

// Splits each line at its spaces and gives every word its own box. "left one" at x 72 in size 10
// becomes "left" from 72 to 92 and "one" from 95 to 110, since a letter takes 5 points and a space
// 3.
PdfPage Page(const std::vector<SetLine>& lines)
{
    PdfPage page{612, 792, {}};
    for (const SetLine& line : lines) {
        double x = line.x;
        std::size_t start = 0;
        while (start < line.text.size()) {
            // At the last word find returns npos, and the minimum turns that into the end of the
            // line.
            const std::size_t end = std::min(line.text.find(' ', start), line.text.size());
            const std::string word = line.text.substr(start, end - start);
            // size() counts bytes, so a ligature of three UTF-8 bytes is as wide as three letters.
            const double width = 0.5 * line.size * static_cast<double>(word.size());
            page.words.push_back(
                {word, x, line.top, x + width, line.top + line.size, line.size, end < line.text.size()});
            x += width + 0.3 * line.size;
            // After the last word this lies one past the end of the text, which ends the loop.
            start = end + 1;
        }
    }
    return page;
}

/// Lines down a column from `top`, 12 points apart.
std::vector<SetLine> Column(double x, double top, const std::vector<std::string>& texts)
{
    std::vector<SetLine> lines;
    // The number of lines gathered so far is the index of the new one: from 100 the tops are 100,
    // 112, 124 and so on.
    for (const std::string& text : texts) lines.push_back({x, top + 12.0 * static_cast<double>(lines.size()), text});
    return lines;
}

// The first list is taken by value, so it can be extended and returned while the caller's own
// stays as it was. The order of the operands is the order of the words in the page.
std::vector<SetLine> operator+(std::vector<SetLine> a, const std::vector<SetLine>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::set<std::string, std::less<>> kEnglish = {"indexing", "extraction", "keyphrase"};

std::string Text(const std::vector<PdfPage>& pages)
{
    // The cap of 1 << 20 lies far above the length of these texts, so it plays no part except in
    // the test that sets its own.
    return AssemblePdfText(
               pages, [](std::string_view word) { return kEnglish.contains(word); }, 1 << 20)
        .text;
}

const std::vector<std::string> kLeft = {"left one", "left two", "left three", "left four"};
const std::vector<std::string> kRight = {"right one", "right two", "right three", "right four"};

TEST(PdfTextAssembly, ReadsColumnByColumnWithFullWidthLinesInTheirPlace)
{
    // The left column ends by x 120 and the right one starts at 330. The title runs from 150 to
    // 354 and the caption from 150 to 344, so both bridge the gap and split the page into bands
    // read one after the other. A step of 12 points between lines is ordinary and one of 28 starts
    // a paragraph. "Heading" ends at 114 and "body" starts at 116, the usual gap, so there the
    // font size alone makes the break.
    const struct {
        const char* why;
        std::vector<SetLine> lines;
        std::string text;
    } cases[] = {
        {"two columns", Column(72, 100, kLeft) + Column(330, 100, kRight),
         "left one\nleft two\nleft three\nleft four\nright one\nright two\nright three\nright four"},
        {"a title across both columns comes first",
         std::vector<SetLine>{{150, 60, "A title set across the whole page width here"}} + Column(72, 100, kLeft) +
             Column(330, 100, kRight),
         "A title set across the whole page width here\nleft one\nleft two\nleft three\nleft four\nright one\n"
         "right two\nright three\nright four"},
        {"a wide caption between two bands of columns",
         Column(72, 100, {"a1", "a2", "a3"}) + Column(330, 100, {"b1", "b2", "b3"}) +
             std::vector<SetLine>{{150, 140, "Figure 1 spans the two columns of the page"}} +
             Column(72, 160, {"c1", "c2", "c3"}) + Column(330, 160, {"d1", "d2", "d3"}),
         "a1\na2\na3\nb1\nb2\nb3\nFigure 1 spans the two columns of the page\nc1\nc2\nc3\nd1\nd2\nd3"},
        {"one column, words out of order in the file",
         {{72, 112, "second line"}, {72, 100, "first line"}},
         "first line\nsecond line"},
        {"a wide gap starts a paragraph",
         {{72, 100, "one"}, {72, 112, "two"}, {72, 140, "three"}},
         "one\ntwo\n\nthree"},
        {"a larger font starts a paragraph", {{72, 100, "Heading", 14}, {72, 116, "body"}}, "Heading\n\nbody"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(Text({Page(row.lines)}), row.text);
    }
}

TEST(PdfTextAssembly, DropsRunningHeadersFootersAndPageNumbers)
{
    // A page with a header at 30, a body line at 300 and its number at 760. The number differs
    // from page to page, so it cannot be recognized by repetition.
    const auto page = [](int number, const std::string& header, const std::string& body) {
        return Page({{72, 30, header}, {72, 300, body}, {300, 760, std::to_string(number)}});
    };
    // Body lines repeat too ("Continued."), but not in a margin: they stay.
    const std::vector<PdfPage> pages = {page(1, "Journal of Tests 12", "Continued."),
                                        page(2, "Journal of Tests 12", "Continued."),
                                        page(3, "Editorial Note", "Continued.")};
    EXPECT_EQ(Text(pages), "Continued.\nContinued.\nEditorial Note\n\nContinued.")
        << "a header on two pages of three is running; one on a single page is not";

    // The same header stands 20 points lower on the second page, which is too far for the two to
    // count as one running header.
    PdfPage moved = Page({{72, 30, "Journal of Tests 12"}, {72, 300, "Body."}});
    PdfPage elsewhere = Page({{72, 50, "Journal of Tests 12"}, {72, 300, "Body."}});
    EXPECT_EQ(Text({moved, elsewhere}), "Journal of Tests 12\n\nBody.\nJournal of Tests 12\n\nBody.")
        << "not at the same place";
    // Page numbers go even from a single page, where nothing can repeat, and also when dressed up
    // as "- 7 -" or "Page 3 of 9".
    EXPECT_EQ(Text({Page({{72, 300, "Body."}, {280, 770, "- 7 -"}})}), "Body.") << "a lone page number";
    EXPECT_EQ(Text({Page({{72, 300, "Body."}, {280, 770, "Page 3 of 9"}})}), "Body.");
    EXPECT_EQ(Text({Page({{72, 300, "Body."}, {280, 770, "Thanks to our readers"}})}), "Body.\n\nThanks to our readers")
        << "a single page's footer is text";
}

TEST(PdfTextAssembly, JoinsLineEndHyphensOnlyIntoKnownWords)
{
    // The lines stand 12 points apart in one column. In the first row "index" and "ing" make
    // "indexing", which the dictionary holds, so "ing" moves up and "works" stays behind.
    // "Reindexing" is missing from the dictionary but stands whole in the second line, which is
    // enough. For the lookup "traction," loses its comma, which then comes back in the text.
    const struct {
        const char* why;
        std::vector<std::string> lines;
        std::string text;
    } cases[] = {
        {"an English word", {"automatic index-", "ing works"}, "automatic indexing\nworks"},
        {"not a word: the hyphen stays", {"term co-", "occurrence counts"}, "term co-occurrence\ncounts"},
        {"a word the document holds elsewhere",
         {"Repeated Reindex-", "ing. Reindexing."},
         "Repeated Reindexing.\nReindexing."},
        {"the rest keeps its punctuation", {"keyphrase ex-", "traction, then"}, "keyphrase extraction,\nthen"},
        {"a capital after the hyphen is a name", {"Smith-", "Jones wrote"}, "Smith-\nJones wrote"},
        {"a soft hyphen always joins", {"zyx\xC2\xAD", "qwv end"}, "zyxqwv\nend"},
        {"a hyphen alone is a dash", {"wait -", "and see"}, "wait -\nand see"},
        {"the rest was the whole line", {"keyphrase ex-", "traction", "next"}, "keyphrase extraction\nnext"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(Text({Page(Column(72, 100, row.lines))}), row.text);
    }
    // A step of 40 points starts a new paragraph, so the halves stay apart although "indexing" is
    // a known word.
    EXPECT_EQ(Text({Page({{72, 100, "index-"}, {72, 140, "ing"}})}), "index-\n\ning")
        << "never across a paragraph break";
}

TEST(PdfTextAssembly, UnfoldsLigaturesAndFindsTheTitle)
{
    // The c after the second ligature is written as \x63 because a plain c is a hex digit and
    // would be read as part of the escape before it.
    EXPECT_EQ(Text({Page({{72, 100, "\xEF\xAC\x81nd e\xEF\xAC\x83\x63ient \xEF\xAC\x82ow"}})}), "find efficient flow");

    // Two lines in size 18 over a body in size 10: the larger lines together form the title,
    // joined by a space.
    const PdfPage first = Page(std::vector<SetLine>{{72, 80, "Reading Order", 18}, {72, 102, "of Papers", 18}} +
                               Column(72, 140, {"Body text of", "the first page."}));
    const PdfText text = AssemblePdfText({first}, {}, 1 << 20);
    EXPECT_EQ(text.title, "Reading Order of Papers");
    EXPECT_EQ(AssemblePdfText({Page(Column(72, 100, {"Plain first line", "second"}))}, {}, 1 << 20).title,
              "Plain first line")
        << "nothing stands out: the first line";
}

TEST(PdfTextAssembly, RefusesTextPastTheCapAndSurvivesNonsenseBoxes)
{
    // The four lines with their line breaks come to 38 bytes, well over the cap of 20.
    EXPECT_THROW(AssemblePdfText({Page(Column(72, 100, kLeft))}, {}, 20), DocumentError);

    // Collects boxes with NaN, infinite or reversed edges, an empty word and a negative font size,
    // on a page whose own size is no use either. Such values must not break the sorting and
    // comparing of words.
    PdfPage nonsense;
    nonsense.width = std::nan("");
    nonsense.height = -5;
    const double inf = std::numeric_limits<double>::infinity();
    nonsense.words = {{"nan", std::nan(""), 1, 2, std::nan(""), 0, true},
                      {"inf", -inf, inf, inf, -inf, inf, false},
                      {"", 1, 1, 1, 1, 1, true},
                      {"flat", 5, 5, 1, 5, -3, true}};
    // The same page comes twice because lines are also compared across pages, and the last page
    // has no words. What text comes out is left open; it must just not throw.
    EXPECT_NO_THROW(AssemblePdfText({nonsense, nonsense, PdfPage{}}, {}, 1 << 20));
}

}  // namespace

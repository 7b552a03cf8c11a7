/*
 * Checks the HTML pages made from documents, mostly byte for byte. The first tests pass strings to
 * the page functions and compare the result with text assembled from the shared header, footer and
 * colour marks. The fixture tests write documents to a temporary folder, render them through
 * CDocumentPages and compare the files with what the same functions return, so page content is
 * pinned down by the string tests. The caller's counter runs through successive renderings, so the
 * order of calls decides the expected file names.
 */
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "support/TempFolder.h"
#include "support/WrittenPage.h"
#include "views/DocumentPages.h"

namespace {

namespace fs = std::filesystem;

const std::string R = "<font color=\"#FF0000\">";
const std::string E = "</font>";

// The style, legend and notice come from the code under test, so rewording them leaves these tests
// passing; the rest must match to the byte. The path goes in as given, so callers pass it already
// escaped.
std::string Header(std::string_view shownPath, DisplayMode mode = DisplayMode::FullText)
{
    return "<html>\n<head>\n<meta charset=\"utf-8\">\n" + PhraseMarkStyle() +
           "<title>Relevant Document retrieved</title>\n</head>\n\n<body>\n"
           "<p><b><font face=\"Arial Black\" color=\"#008080\">Document: " +
           std::string(shownPath) + "</font></b></p>" +
           std::string(mode == DisplayMode::RelevantSentences ? kRelevantSentencesNotice : "") + PhraseLegend() +
           "<hr>\n";
}

const std::string kFooter = "</p></blockquote>\n</body>\n</html>\n";

/// The part of a text page between its header and its footer.
std::string TextBody(const std::string& page)
{
    // The body's length is what remains once the footer and everything up to the end of this
    // opening are taken off. With nothing between them the result is an empty string, which the
    // rows for an empty document and for no relevant sentence expect.
    const std::string opening = "<hr>\n<blockquote>\n<p>";
    const auto start = page.find(opening);
    // Returning a message makes the caller's comparison fail and print the page; without the
    // check, npos would enter the substr arithmetic.
    if (start == std::string::npos || !page.ends_with(kFooter)) return "malformed page: " + page;
    return page.substr(start + opening.size(), page.size() - kFooter.size() - start - opening.size());
}

// The percent sign and "%s" must come through unchanged, which a name used as a format string
// would not give, while the markup characters must be escaped.
TEST(DocumentPages, TextPageNamesTheDocumentAsWritten)
{
    EXPECT_EQ(
        TextDocumentPage("One data. Two.", "/docs/100% <new> & old %s.txt", {{"data"}, {}, {}}, DisplayMode::FullText),
        Header("/docs/100% &lt;new&gt; &amp; old %s.txt") + "<blockquote>\n<p>One " + R + "data" + E + ". Two." +
            kFooter);
}

TEST(DocumentPages, ARelevantSentencePageSaysSoUnderTheDocumentsName)
{
    for (const DisplayMode mode : {DisplayMode::FullText, DisplayMode::RelevantSentences}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_TRUE(TextDocumentPage("One data.", "/d.txt", {{"data"}, {}, {}}, mode)
                        .starts_with(Header("/d.txt", mode) + "<blockquote>\n<p>"));
    }
    // Header takes the notice from the same constant as the page, so the comparison above would
    // hold even for an empty notice. This line pins down its wording.
    EXPECT_NE(Header("/d.txt", DisplayMode::RelevantSentences).find("Relevant sentences only"), std::string::npos);
}

TEST(DocumentPages, TextPageShowsAllOrTheRelevantSentences)
{
    // Traced for the relevant-sentence mode: S3 is relevant, so S2 comes along as the sentence
    // before and S4 as the one after. S1 is left out, and the gap marker takes its place. S5 is
    // relevant too and follows S4, which is already shown, so no marker or repetition comes
    // between them.
    const std::string five = "S1 one. S2 two. S3 data. S4 four. S5 data.";
    // A sentence shown as the one after opens no context of its own: in "S2 data! S3 data? S4
    // four." S3 is shown because it follows S2, so S4 is dropped although S3 holds the keyphrase
    // as well.
    const struct {
        std::string text;
        std::vector<std::string> keyphrases;
        DisplayMode mode;
        std::string body;
        std::string_view why;
    } cases[] = {
        {five,
         {"data"},
         DisplayMode::FullText,
         "S1 one. S2 two. S3 " + R + "data" + E + ". S4 four. S5 " + R + "data" + E + ".",
         "every sentence"},
        {five,
         {"data"},
         DisplayMode::RelevantSentences,
         "\t   ......   \t S2 two. S3 " + R + "data" + E + ". S4 four. S5 " + R + "data" + E + ".",
         "a gap, the sentence before, the relevant one and the one after; S2 is not repeated"},
        {"S1 one. S2 data. S3 three. S4 four.",
         {"data"},
         DisplayMode::RelevantSentences,
         "S1 one. S2 " + R + "data" + E + ". S3 three.",
         "one sentence passed over: no gap marker"},
        {"S1 one. S2 data! S3 data? S4 four.",
         {"data"},
         DisplayMode::RelevantSentences,
         "S1 one. S2 " + R + "data" + E + "! S3 " + R + "data" + E + "?",
         "the sentence after is context, relevant or not; what follows it waits for a relevant one"},
        {"S1 data. S2 two.",
         {},
         DisplayMode::RelevantSentences,
         "S1 data. S2 two.",
         "no keyphrase: every sentence, once"},
        {"S1 one. S2 two.", {"data"}, DisplayMode::RelevantSentences, "", "nothing relevant"},
        {"Data without a stop\nmark",
         {"data"},
         DisplayMode::RelevantSentences,
         R + "Data" + E + " without a stop<br>\nmark",
         "one sentence"},
        {"Data <b>.\r\nEnd.\xFF Gone data.",
         {"data"},
         DisplayMode::FullText,
         R + "Data" + E + " &lt;b&gt;.<br>\nEnd. Gone " + R + "data" + E + ".",
         "text mode; 0xFF ends a sentence and is dropped"},
        {"", {"data"}, DisplayMode::FullText, "", "an empty document"},
        {"S1 metadata. S2 grid\ncomputing runs. S3 three. S4 grid  computing.",
         {"data", "grid computing"},
         DisplayMode::RelevantSentences,
         "S1 metadata. S2 " + R + "grid<br>\ncomputing" + E + " runs. S3 three. S4 " + R + "grid  computing" + E + ".",
         "relevant as coloured: whole words, across a line end and a run of blanks"},
        {"S1 web pages. S2 two.",
         {"web page"},
         DisplayMode::RelevantSentences,
         "S1 " + R + "web pages" + E + ". S2 two.",
         "an inflected form makes a sentence relevant"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(TextBody(TextDocumentPage(row.text, "/d.txt", {row.keyphrases, {}, {}}, row.mode)), row.body);
    }
}

TEST(DocumentPages, HtmlPageIsTheDocumentColoured)
{
    // The charset and style go before the document's own html tag, and its CR LF is kept. The byte
    // 0xFF ends the input, so the "<p>data" behind it is missing from the expected page.
    EXPECT_EQ(HtmlDocumentPage("<html><body>Data</body></html>\r\n\xFF<p>data", {{"data"}, {}, {}}),
              "<meta charset=\"utf-8\">\n" + PhraseMarkStyle() + "<html><body>" + R + "Data" + E + "</body></html>\r\n");
}

TEST(DocumentPages, RelevantSentencesOfAnHtmlDocumentAreReadFromItsText)
{
    // The heading has no full stop, so it forms one relevant sentence with "The grid computing
    // runs." Then "Nothing here." is the sentence after, "Other & stuff." the one before the next
    // match, and "See link." the one after that, so the whole body appears without a gap marker.
    // The title is left out, and the "data" in the link's address must not count as text.
    const std::string html =
        "<html><head><title>Data</title></head>\r\n<body class=\"x\"><h1>Grid computing</h1>"
        "<p>The grid\ncomputing runs.</p><p>Nothing here. Other &amp; stuff.</p><p>Data &lt;b&gt; more.</p>"
        "<p>See <a href=\"data.html\">link</a>.</p></body></html>";
    const std::string page = HtmlRelevantSentencesPage(html, "/p.html", {{"grid computing", "data"}, {}, {}});
    EXPECT_TRUE(page.starts_with(Header("/p.html", DisplayMode::RelevantSentences))) << page;
    EXPECT_EQ(TextBody(page), R + "Grid computing" + E + "<br>\nThe " + R + "grid computing" + E +
                                  " runs.<br>\nNothing here. Other &amp; stuff.<br>\n" + R + "Data" + E +
                                  " &lt;b&gt; more.<br>\nSee link.")
        << "one paragraph a line, markup gone, references decoded and the text's '<' shown as text";
    EXPECT_EQ(TextBody(HtmlRelevantSentencesPage("No body. <b>Data</b> here.", "/p.html", {{"data"}, {}, {}})),
              "No body. " + R + "Data" + E + " here.<br>\n")
        << "a page without a body is read from its start";
}

TEST(DocumentPages, PageCopyHoldsOneParagraphPerLine)
{
    // Each line becomes a paragraph tag, the line and a newline. So an empty line stays as an
    // empty paragraph, the last line gets a newline even if the text has none, and a newline at
    // the very end adds no further paragraph.
    const struct {
        std::string_view text;
        std::string_view copy;
    } cases[] = {
        {"one\r\ntwo", "<html><head><meta charset=\"utf-8\"></head><body><p>one\n<p>two\n</body></html>"},
        {"one\n\nthree\n", "<html><head><meta charset=\"utf-8\"></head><body><p>one\n<p>\n<p>three\n</body></html>"},
        {"", "<html><head><meta charset=\"utf-8\"></head><body></body></html>"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(LocalPageCopy(row.text), row.copy);
    }
}

/// The paragraphs of a relevant-paragraph page, each as "[text]".
std::string Paragraphs(const std::string& page)
{
    const std::string opening = "<hr>\n<blockquote><p>\n";
    const auto start = page.find(opening);
    if (start == std::string::npos || !page.ends_with(kFooter)) return "malformed page: " + page;
    std::string body = page.substr(start + opening.size(), page.size() - kFooter.size() - start - opening.size());
    const std::string marker = "  ......  <br>";
    std::string shown;
    // Each paragraph has its own marker on both sides, so neighbours have two between them: with M
    // for the marker, M a M M b M reads as "[a][b]". Searching from behind the opening marker lets
    // an empty paragraph come out as "[]", and an empty body gives an empty string.
    for (std::size_t at = 0; at < body.size();) {
        if (body.compare(at, marker.size(), marker) != 0) return "no marker in: " + body;
        const auto end = body.find(marker, at + marker.size());
        if (end == std::string::npos) return "no closing marker in: " + body;
        shown += "[" + body.substr(at + marker.size(), end - at - marker.size()) + "]";
        at = end + marker.size();
    }
    return shown;
}

TEST(DocumentPages, RelevantParagraphsOfALocalCopy)
{
    // The second line holds no keyphrase and is left out. The last one loses its leading blanks
    // and its run of three becomes one, while the tab stays. The blank that ends each expected
    // paragraph is the line's newline in the copy.
    const std::string copy =
        LocalPageCopy("Data mining works.\r\nNothing here.\nText retrieval, too.\n  Xdata   at\tthe start\n");
    const std::string page = RelevantParagraphPage(copy, "/docs/a&b.txt", {"data mining", "retrieval", "xdata"});
    EXPECT_TRUE(page.starts_with(Header("/docs/a&amp;b.txt", DisplayMode::RelevantSentences) + "<blockquote><p>\n"))
        << page;
    // No colour marks are expected: on this page the keyphrases choose the paragraphs but are not
    // highlighted.
    EXPECT_EQ(Paragraphs(page), "[Data mining works. ][Text retrieval, too. ][Xdata at\tthe start ]")
        << "the first byte of every line is kept";
    EXPECT_EQ(Paragraphs(RelevantParagraphPage(LocalPageCopy("if x < y, data mining &lt;3\n"), "/a", {"data"})),
              "[if x &lt; y, data mining &amp;lt;3 ]")
        << "the text's own markup characters stay text";
}

TEST(DocumentPages, ParagraphsEndAtTheirTagsOnly)
{
    // Tags that end no paragraph vanish without leaving a blank, hence "datab" where a br tag with
    // a slash stood. A plain p tag right behind the body tag does end one, the empty paragraph
    // before it, which shows as "[]" when no keyphrase filters it out.
    const struct {
        std::string_view page;
        std::vector<std::string> keyphrases;
        std::string paragraphs;
        std::string_view why;
    } cases[] = {
        {"data one<BR>data two</p>\ndata three",
         {"data"},
         "[data one][data two][data three]",
         "no body tag: read from the first byte; tags in any case"},
        {"<p>data head</p> <BODY class=\"x\">data one</td>data two</li>\xFF data three",
         {"data"},
         "[data one][data two][data three]",
         "what precedes the body is skipped; 0xFF ends a paragraph"},
        {"<body><p class=x>a data<br/>b data<b>c</b></p>d",
         {"a"},
         "[a datab datac]",
         "only the exact forms end a paragraph"},
        {"<body>data  \r\n \n x\ny", {"data"}, "[data x y]", "runs of blanks and line ends are one blank"},
        {"<body><p>a<br>b", {}, "[][a][b]", "no keyphrase: every paragraph, the empty first one too"},
        {"x data<<body>y",
         {"x"},
         "[x datay]",
         "the four bytes after a '<' are read with it: \"<<body\" is no body start, the page is read whole"},
        {"<bo", {"data"}, "", "a page shorter than a body tag"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(Paragraphs(RelevantParagraphPage(row.page, "/p.html", row.keyphrases)), row.paragraphs);
    }
}

class DocumentPageFiles : public ::testing::Test {
protected:
    // Declared first because pages and temp are built from its path, and members are initialised
    // in the order of their declaration.
    CTempFolder folder;
    CDocumentPages pages{folder.Path() / "program"};
    const fs::path temp = folder.Path() / "program" / "temp";
    // googletest builds a new fixture for each test, so every one starts at 7. A start other than
    // 0 shows that the number in a page's name comes from the caller.
    int counter = 7;
};

TEST_F(DocumentPageFiles, EachRenderingTakesTheNextNumber)
{
    const fs::path text = folder.Write("docs/a.txt", "One data.\r\nTwo.");
    const RenderedPage first =
        pages.RenderTextDocument(text.string(), {{"data"}, {}, {}}, DisplayMode::FullText, counter);
    const RenderedPage second =
        pages.RenderTextDocument(text.string(), {{"data"}, {}, {}}, DisplayMode::RelevantSentences, counter);
    EXPECT_EQ(first.page, temp / "temp7.html");
    EXPECT_EQ(second.page, temp / "temp8.html");
    // The two renderings took 7 and 8. The HTML pages below go on from 9 in the same sequence.
    EXPECT_EQ(counter, 9);
    EXPECT_TRUE(first.error.empty());
    EXPECT_EQ(ReadWrittenPage(first.page),
              TextDocumentPage("One data.\nTwo.", text.string(), {{"data"}, {}, {}}, DisplayMode::FullText));

    const fs::path html = folder.Write("docs/b.html", "<p>data</p>\r\n");
    const RenderedPage third =
        pages.RenderHtmlDocument(html.string(), {{"data"}, {}, {}}, DisplayMode::FullText, counter);
    EXPECT_EQ(third.page, temp / "temp9.html");
    EXPECT_EQ(ReadWrittenPage(third.page), "<meta charset=\"utf-8\">\n" + PhraseMarkStyle() + "<p>" + R + "data" + E + "</p>\r\n")
        << "HTML bytes are kept as they are";
    const RenderedPage fourth =
        pages.RenderHtmlDocument(html.string(), {{"data"}, {}, {}}, DisplayMode::RelevantSentences, counter);
    EXPECT_EQ(ReadWrittenPage(fourth.page),
              HtmlRelevantSentencesPage("<p>data</p>\r\n", html.string(), {{"data"}, {}, {}}));
}

TEST_F(DocumentPageFiles, APdfOrOfficeDocumentShowsItsTextUnderItsFormatAndALinkToTheOriginal)
{
    const fs::path fixtures = KORVEL_DOCUMENT_FIXTURES;
    const std::string link =
        ", shown as the text read from it. <a href=\"" + std::string(kOpenOriginalAddress) + "\">Open the original</a>";
    const struct {
        fs::path file;
        std::string said;
    } cases[] = {
        {fixtures / "two-columns.pdf", "<p>PDF document, 2 pages" + link},
        {fixtures / "report.docx", "<p>DOCX document" + link},
        {fixtures / "book.epub", "<p>EPUB document" + link},
    };
    for (const auto& [file, said] : cases) {
        SCOPED_TRACE(file.string());
        const RenderedPage page =
            pages.RenderTextDocument(file.string(), {{"indexing"}, {}, {}}, DisplayMode::FullText, counter);
        ASSERT_TRUE(page.error.empty()) << page.error;
        const std::string written = ReadWrittenPage(page.page).value_or("");
        EXPECT_NE(written.find(said), std::string::npos) << written.substr(0, 1200);
        EXPECT_EQ(written.find("%PDF"), std::string::npos) << "the text, never the file's bytes";
    }

    // A downloaded page that is really a PDF is shown as its text, not as HTML.
    const fs::path downloaded = folder.Path() / "H3.html";
    fs::copy_file(fixtures / "one-column.pdf", downloaded);
    // Both the method and the file name say HTML, so the content has to reveal the PDF. This
    // fixture also covers the singular "1 page".
    const RenderedPage page =
        pages.RenderHtmlDocument(downloaded.string(), {{"indexing"}, {}, {}}, DisplayMode::FullText, counter);
    ASSERT_TRUE(page.error.empty()) << page.error;
    EXPECT_NE(ReadWrittenPage(page.page).value_or("").find("<p>PDF document, 1 page" + link), std::string::npos);

    EXPECT_EQ(TextDocumentPage("One data.", "/d.txt", {{"data"}, {}, {}}, DisplayMode::FullText).find("Open the original"),
              std::string::npos)
        << "a text document is its own original";
}

TEST_F(DocumentPageFiles, FailuresAreReportedAndTakeTheNumber)
{
    // The percent sign would show up a name used as a format string in the message. The ending
    // expected below is the system's own text for a missing file.
    const std::string missing = (folder.Path() / "gone 100%.txt").string();
    const RenderedPage unread = pages.RenderTextDocument(missing, {}, DisplayMode::FullText, counter);
    EXPECT_EQ(unread.error, "Can't open :" + missing + ": No such file or directory");
    EXPECT_TRUE(unread.page.empty());
    EXPECT_FALSE(fs::exists(temp / "temp7.html")) << "no page is left behind";
    EXPECT_EQ(pages.RenderHtmlDocument(missing, {}, DisplayMode::FullText, counter).error,
              "Can't open :" + missing + ": No such file or directory");
    // Both failed readings used up a number, 7 and 8, which is why the folders below are named for
    // 9 and 10.
    EXPECT_EQ(counter, 9);

    // A folder where the page should go: it cannot be created.
    fs::create_directories(temp / "temp9.html");
    fs::create_directories(temp / "temp10.html");
    const fs::path text = folder.Write("a.txt", "data");
    const RenderedPage blocked = pages.RenderTextDocument(text.string(), {}, DisplayMode::FullText, counter);
    EXPECT_EQ(blocked.error, "Can't open temporary html file.");
    EXPECT_TRUE(blocked.page.empty());
    EXPECT_EQ(pages.RenderHtmlDocument(text.string(), {}, DisplayMode::RelevantSentences, counter).error,
              "Can't open temporary html file.");
    EXPECT_EQ(counter, 11);
}

TEST_F(DocumentPageFiles, RelevantParagraphsGoThroughThePageCopy)
{
    // The text is first written as a page copy under a fixed name, and the numbered page is made
    // from it. Checking both files tests the two steps apart.
    const fs::path text = folder.Write("a.txt", "Data mining.\nOther.\n");
    const RenderedPage shown = pages.RenderRelevantParagraphs(text.string(), {"data mining"}, counter);
    EXPECT_TRUE(shown.error.empty());
    EXPECT_EQ(shown.page, temp / "temp7.html");
    EXPECT_EQ(ReadWrittenPage(pages.PageCopyPath()), LocalPageCopy("Data mining.\nOther.\n"));
    EXPECT_EQ(pages.PageCopyPath(), temp / "Htemp.html");
    EXPECT_EQ(Paragraphs(ReadWholeFile(shown.page).value_or("")), "[Data mining. ]");

    // Unlike the other renderings, an unreadable document here gives neither page nor message and
    // takes no number. A caller has to test whether the page is empty, since an empty error does
    // not mean that something was rendered.
    const RenderedPage unread = pages.RenderRelevantParagraphs((folder.Path() / "gone.txt").string(), {}, counter);
    EXPECT_TRUE(unread.page.empty());
    EXPECT_TRUE(unread.error.empty()) << "nothing to show, nothing to say";
    EXPECT_EQ(counter, 8) << "no number taken";

    // The counter is still 8 after the silent failure, so this folder blocks the next page. That
    // attempt does take its number, giving 9.
    fs::create_directories(temp / "temp8.html");
    const RenderedPage blocked = pages.RenderRelevantParagraphs(text.string(), {}, counter);
    EXPECT_EQ(blocked.error, "Can't open temp.html");
    EXPECT_TRUE(blocked.page.empty());
    EXPECT_EQ(counter, 9);
}

}  // namespace

/*
 * Checks the HTML page that lists the documents of a term, or all documents, with the terms of the
 * current path in bold. The tests go from the inside out: bolding one line, assembling a page from
 * entries and stored result pages, choosing the entries and the title, and finally writing the
 * numbered file. Local documents appear as links, while web results contribute the body of their
 * stored page.
 */
#include "app/KorvelDoc.h"
#include "app/TermIndex.h"
#include "hierarchy/DocumentListPage.h"
#include "platform/Files.h"
#include "support/FixedDictionary.h"
#include "support/TempFolder.h"
#include "support/WrittenPage.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(DocumentListPage, BoldsEveryOccurrenceOfEachPathTermStandingAsAWordInTheText)
{
    // A match needs a neighbour on each side that is neither letter nor digit, and text between
    // '<' and '>' is skipped. Lower-casing does not turn "SS" into "ß", so in the row with two
    // spellings "GRÖSSE" matches nothing and "größe" does all the bolding. In the last row the
    // tags already in the line stay as they are and the text between them gets a second pair.
    const struct {
        std::string line;
        std::vector<std::string> pathList;
        std::string expected;
        const char* why;
    } cases[] = {
        {"neural network research",
         {"Neural Network"},
         "<b>neural network</b> research",
         "terms compare in lower case"},
        {"Neural nets", {"neural"}, "<b>Neural</b> nets", "the line keeps its own case"},
        {"net net", {"net"}, "<b>net</b> <b>net</b>", "every occurrence"},
        {"planet net", {"net"}, "planet <b>net</b>", "one inside a word is passed over"},
        {"neurals are", {"neural"}, "neurals are", "followed by a letter"},
        {"the neurals", {"neural"}, "the neurals", "not even at the end of the line"},
        {"neural2 neural", {"neural"}, "neural2 <b>neural</b>", "a digit belongs to the word"},
        {"deep neural net", {"net", "deep"}, "<b>deep</b> neural <b>net</b>", "each term of the path list"},
        {"Größe und größe", {"GRÖSSE", "größe"}, "<b>Größe</b> und <b>größe</b>", "letters beyond ASCII"},
        {"<p><a href=\"neural.html\">Neural nets</a>",
         {"neural"},
         "<p><a href=\"neural.html\"><b>Neural</b> nets</a>",
         "never inside a tag"},
        {"<p><a href=x", {"x"}, "<p><a href=x", "a tag without its '>' holds the rest of the line"},
        {"<b>b</b> b", {"b"}, "<b><b>b</b></b> <b>b</b>", "a term named like a tag"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(BoldPathTerms(row.line, row.pathList), row.expected);
    }
}

TEST(DocumentListPage, ListsLocalPathsAndTheBodiesOfResultPages)
{
    // The pages differ in how the body is marked. Page 1 has its tags in mixed case on lines of
    // their own, and the text after the closing tag is dropped. Page 3 has everything on one line
    // and an attribute in the tag. Page 4 has only a tag that begins with the same letters, so it
    // counts as having no body and is taken whole.
    const std::map<int, std::string> resultPages = {
        {1, "<html>\r\n<BODY>\r\n<p>Neural nets\r\n<p>more\r\n</Body>\r\n<p>after the body\r\n"},
        {3, "<html><head><title>neural</title></head><body class=\"x\"><p>Neural nets, compact</p></body></html>"},
        {4, "<html><bodyguard>no body tag</bodyguard>\n<p>neural text</html>"},
    };
    const std::vector<DocumentListEntry> entries = {
        {0, "/Docs/Nets.TXT"}, {1, "HTTP://Example.com/A"}, {2, "http://example.com/missing"}, {3, "http://x.org/"},
        {4, "http://y.org/"}};
    const std::string page =
        DocumentListPage("neural", entries, {"neural"}, [&](int number) -> std::optional<std::string> {
            const auto found = resultPages.find(number);
            // An empty optional means that no page was stored. Entry 2 then leaves no trace in the
            // output, not even a link.
            if (found == resultPages.end()) return {};
            return found->second;
        });
    // The local path is lower-cased in both the link and its text, carriage returns are gone, and
    // the title stays free of bold although it equals the path term.
    EXPECT_EQ(page,
              "<html>\n<meta charset=\"utf-8\">\n<title>neural</title>\n<head></head>\n<body>\n"
              "<p><a href=\"/docs/nets.txt\">/docs/nets.txt</a>\n"
              "<p><b>Neural</b> nets\n<p>more\n"
              "<p><b>Neural</b> nets, compact</p>\n"
              "<html><bodyguard>no body tag</bodyguard>\n<p><b>neural</b> text</html>\n"
              "</body>\n</html>");
}

TEST(DocumentListPage, TakesTheTermsDocumentsOrEveryDocument)
{
    CTermIndex index;
    index.AddDocumentTerms(CFixedDictionary(), {"net"}, 2);
    index.AddDocumentTerms(CFixedDictionary(), {"net"}, 0);
    index.AddDocumentTerms(CFixedDictionary(), {"net"}, 7);  // beyond the list, as a stale index can be
    const std::vector<std::string> documents = {"/a", "/b", "/c"};

    // Puts the number before the path, so "2/c" shows that an entry keeps its place in the
    // document list and is not renumbered.
    const auto render = [](const std::vector<DocumentListEntry>& entries) {
        std::string text;
        for (const auto& entry : entries) text += std::to_string(entry.number) + entry.path + " ";
        return text;
    };
    // The entries follow the order in which the term met its documents, 2 before 0, and document 7
    // is left out because the list has only three.
    EXPECT_EQ(render(DocumentListEntries(documents, index.FindTerm("net"))), "2/c 0/a ");
    EXPECT_EQ(render(DocumentListEntries(documents, nullptr)), "0/a 1/b 2/c ");

    CKorvelDoc document;
    document.searchKeywords = {"deep learning"};
    // The lookup ignores case, and the title uses the term as the index stores it.
    EXPECT_EQ(DocumentListTitle(document, index.FindTerm("NET")), "net");
    EXPECT_EQ(DocumentListTitle(document, nullptr), "Automatic Concept Hierarchy");
    document.sourceMode = static_cast<int>(SourceMode::DownloadedPages);
    EXPECT_EQ(DocumentListTitle(document, nullptr), "deep learning");
}

TEST(DocumentListPage, IsWrittenUnderTheNextPageNumberWithResultPagesFromTheTempFolder)
{
    const CTempFolder folder;
    // H1 belongs to the second document, as the numbers start at 0; document 0 is local and has no
    // stored page.
    folder.Write("temp/H1.html", "<body>\nneural nets\n</body>\n");
    CKorvelDoc document;
    document.selectedDocuments = {"/Local/Doc.txt", "http://example.com/"};
    document.pageCounter = 4;

    const RenderedPage page = WriteDocumentListPage(folder.Path(), document, nullptr, {"neural"});
    EXPECT_EQ(page.error, "");
    EXPECT_EQ(page.page, folder.Path() / "temp" / "doclist4.html");
    // The old count, 4, names the file and the next page will get 5.
    EXPECT_EQ(document.pageCounter, 5);
    EXPECT_EQ(ReadWrittenPage(page.page).value_or("(none)"),
              "<html>\n<meta charset=\"utf-8\">\n<title>Automatic Concept Hierarchy</title>\n<head></head>\n<body>\n"
              "<p><a href=\"/local/doc.txt\">/local/doc.txt</a>\n<b>neural</b> nets\n</body>\n</html>");

    const CTempFolder noTemp;
    // A plain file named temp keeps the page from being written. The same document is used again,
    // so the error has to name doclist5.html, and the returned page path stays empty.
    noTemp.Write("temp", "a file where the pages folder belongs");
    const RenderedPage failed = WriteDocumentListPage(noTemp.Path(), document, nullptr, {});
    EXPECT_TRUE(failed.page.empty());
    EXPECT_NE(failed.error.find("doclist5.html"), std::string::npos) << failed.error;
}

}  // namespace

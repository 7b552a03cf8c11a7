/*
 * Checks how a document is cut into pieces of text and which terms come out of them, for plain
 * text, HTML and a PDF. The paragraph test walks a text source directly, while the fixture tests
 * hand a document's path to an extractor and check its terms, keyphrases or messages. Those
 * extractors share one context, through which messages and results come back to the test, so a
 * setting has to be changed before extraction starts.
 */
#include "extraction/DocumentExtractor.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/TextSource.h"
#include "support/FakeThesaurus.h"
#include "support/FixedDictionary.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WeightRanking.h"
#include "thesaurus/ThesaurusRows.h"

#include <gtest/gtest.h>

namespace {

// Puts each non-empty paragraph in brackets, so that one string shows both the text and where it
// was split. With `passBodyTag` the rest of the body tag is skipped before the first paragraph is
// read.
std::string Paragraphs(std::string_view html, bool passBodyTag = false)
{
    CTextSource source{std::string(html)};
    std::string joined;
    if (!CHtmlFileExtractor::FindBody(source)) return "(no body)";
    // Reads up to and including the '>'; a negative character ends the loop too, so a tag left
    // open cannot hang it.
    if (passBodyTag)
        for (int c = source.ReadChar(); c >= 0 && c != '>'; c = source.ReadChar()) {
        }
    // An empty paragraph is not the end of the document: tags with only white space between them
    // yield one, so the loop asks the source itself.
    while (!source.AtEnd()) {
        const std::string paragraph = CHtmlFileExtractor::ReadParagraph(source);
        if (!paragraph.empty()) joined += "[" + paragraph + "]";
    }
    return joined;
}

TEST(HtmlFileExtractor, ParagraphsAreTextBetweenBreakTags)
{
    // In the last row the hex escape stops at 't' because that is no hex digit; text starting with
    // a to f would be swallowed by it. The 0xFF byte splits the text, and reading goes on after
    // it.
    const struct {
        std::string_view html;
        std::string_view paragraphs;
    } cases[] = {
        {"<body><p>Hello world</p>", "[Hello world]"},
        {"<body>A<br>B", "[A][B]"},
        {"<body>A<b>B</b>C", "[ABC]"},
        {"<BODY><P class=x>runs on<br/>into one</P>", "[runs oninto one]"},  // tags with attributes do not break
        {"<body><td>x</td> <td>y</td>", "[x][y]"},
        {"<body><td>x</td><td>y</td>", "[xy]"},  // only the latest tag counts
        {"<body>\n  spaced \r\n\n out  <li>item</li>.", "[spaced out item][.]"},
        {"<body><h2>Methods</h2>We index.<H1>Results</H1>", "[Methods][We index.][Results]"},  // a heading ends with its tag
        {"<body><script>var x = 1;</script>", "[var x = 1;]"},  // script text is read as text
        {"<br><body>never found", "(no body)"},
        {"<body>one\xFFtwo", "[one][two]"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.html);
        EXPECT_EQ(Paragraphs(row.html), row.paragraphs);
    }
    EXPECT_EQ(Paragraphs("<BODY bgcolor=white>Text"), "[bgcolor=whiteText]") << "matching reads the tag's rest";
    EXPECT_EQ(Paragraphs("<BODY bgcolor=white>Text", true), "[Text]");
}

/// One document in a temp folder, extracted with fixed answers.
class DocumentExtractor : public ::testing::Test {
protected:
    // Writes the document, runs the extractor its suffix calls for and returns the terms by value,
    // since the extractor dies here. Results are kept per path, so each call in a test takes a new
    // name.
    std::vector<std::string> Terms(const std::string& name, std::string_view content, int indexingStyle, int level,
                                   const std::vector<std::string>& query)
    {
        const auto path = folder.Write(name, content);
        // Case matters here: a name ending in ".HTML" would go to the plain text extractor.
        const bool html = name.ends_with(".html");
        std::unique_ptr<CDocumentExtractor> extractor;
        if (html)
            extractor = std::make_unique<CHtmlFileExtractor>(context, path.string(), query, level, 2, indexingStyle);
        else
            extractor = std::make_unique<CTextFileExtractor>(context, path.string(), query, level, 2, indexingStyle);
        extractor->Run();
        return extractor->Terms();
    }

    CTempFolder folder;
    // The only words the expected phrases are built from; "here", "there" and "rules" are left
    // out, so they end a phrase.
    CFixedDictionary dictionary{{"data", CFixedDictionary::Readings("n")},
                                {"mining", CFixedDictionary::Readings("n")},
                                {"text", CFixedDictionary::Readings("n")}};
    CFakeThesaurus thesaurus;
    CScriptedPrompts prompts;
    ExtractionSettings settings = WeightRankingSettings();
    ThesaurusCaches thesaurusCaches;
    ExtractionResults results;
    PendingPhrases pending;
    // Declared last because it is built from the members above. It sees later changes to
    // `settings`, which the non-breaking space test relies on.
    ExtractionContext context{dictionary, thesaurus, prompts, settings, thesaurusCaches, results, pending};
};

TEST_F(DocumentExtractor, MatchingQueryKeepsTheMatchingPiecesOfText)
{
    // The second line holds two sentences, which tells the levels apart: for "text", level 2 keeps
    // the whole line and so "Data mining" as well, though that sentence lacks the word.
    const std::string text = "Data here.\nText mining there. Data mining.";
    using Strings = std::vector<std::string>;
    // level 3: sentences with every query word
    EXPECT_EQ(Terms("a.txt", text, 2, 3, {"data", "mining"}), Strings{"Data mining"});
    // level 2: lines with every query word
    EXPECT_EQ(Terms("b.txt", text, 2, 2, {"text"}), (Strings{"Text mining", "Data mining"}));
    // level 1: each query word must follow a space somewhere; the very first word does not count
    EXPECT_EQ(Terms("c.txt", "Data rules. Text mining.", 2, 1, {"data"}), Strings{});
    // Both words follow a space, so the whole document passes, including "Data", which is not in
    // the query.
    EXPECT_EQ(Terms("d.txt", "Data rules. Text mining.", 2, 1, {"text", "mining"}), (Strings{"Data", "Text mining"}));
    // an empty query lets everything through in plain text, nothing in HTML
    EXPECT_EQ(Terms("e.txt", "Data rules.", 2, 3, {}), Strings{"Data"});
    EXPECT_EQ(Terms("f.html", "<body><p>Data rules.</p>", 2, 2, {}), Strings{});
    // In HTML one matching word is enough, in any case: "TEXT" lets the second paragraph through
    // although "nothing" occurs nowhere.
    EXPECT_EQ(Terms("g.html", "<body><p>Data rules.</p><p>Text here.</p>", 2, 2, {"TEXT", "nothing"}), Strings{"Text"});
}

TEST_F(DocumentExtractor, UnopenableDocumentIsReportedAndPassedOver)
{
    for (const std::string name : {"missing.txt", "missing.html"}) {
        const std::string path = (folder.Path() / name).string();
        // Both rounds share `prompts`; without this the second would also find the first one's
        // message.
        prompts.messages.clear();
        const std::vector<std::string> none;
        if (name.ends_with(".html"))
            CHtmlFileExtractor(context, path, none, 2, 2, 1).Run();
        else
            CTextFileExtractor(context, path, none, 2, 2, 1).Run();
        EXPECT_EQ(prompts.MessageTexts(),
                  std::vector<std::string>{"Can't open :" + path + ": No such file or directory"});
    }
    // Checked after both rounds, as results add up: neither document may leave an entry.
    EXPECT_TRUE(results.files.empty());
}

TEST_F(DocumentExtractor, APageThatIsAPdfIsReadAsItsText)
{
    // A downloaded full text keeps the page's name whatever it is: read as the PDF it is, not as
    // markup without a body.
    const auto pdf = std::filesystem::path(KORVEL_DOCUMENT_FIXTURES) / "two-columns.pdf";
    const auto page = folder.Path() / "H0.html";
    std::filesystem::copy(pdf, page);
    CHtmlFileExtractor asPage(context, page.string(), {}, 2, 2, 1);
    CTextFileExtractor asPdf(context, pdf.string(), {}, 2, 2, 1);
    // The list type is spelled out because pointers to two different classes give no common type
    // to deduce.
    for (CDocumentExtractor* extractor : std::initializer_list<CDocumentExtractor*>{&asPage, &asPdf}) {
        extractor->KeepTerms();
        ASSERT_TRUE(extractor->ReadTerms());
    }
    // Without this, two extractors that both found nothing would pass as equal.
    EXPECT_FALSE(asPage.Terms().empty());
    EXPECT_EQ(asPage.Terms(), asPdf.Terms());
}

TEST_F(DocumentExtractor, AHeadingDoesNotRunIntoTheTextAfterIt)
{
    // Before, plain text read "Text Mining\n\nData" as one sentence and made it one phrase.
    const struct {
        std::string_view name;
        std::string_view content;
    } cases[] = {
        {"heading.txt", "Text Mining\n\nData here."},
        {"heading.html", "<body><h1>Text Mining</h1>Data here."},
        {"numbered.txt", "Title\n1 Text Mining\nData here."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Building `asText` also writes the file that `asPage` names; only the extractor matching
        // the suffix then reads it.
        CTextFileExtractor asText(context, folder.Write(row.name, row.content).string(), {}, 2, 2, 1);
        CHtmlFileExtractor asPage(context, (folder.Path() / row.name).string(), {}, 2, 2, 1);
        // The cast gives both branches the base type; the two derived classes have no common type
        // of their own.
        CDocumentExtractor& extractor = row.name.ends_with(".html") ? static_cast<CDocumentExtractor&>(asPage) : asText;
        extractor.KeepTerms();
        ASSERT_TRUE(extractor.ReadTerms());
        const std::vector<std::string>& terms = extractor.Terms();
        // Only the last two terms count, since "Title" in numbered.txt comes before them. A
        // heading that ran on would give "Text Mining Data" as one phrase.
        EXPECT_EQ(std::vector<std::string>(terms.end() - 2, terms.end()), (std::vector<std::string>{"Text Mining", "Data"}));
    }
}

TEST_F(DocumentExtractor, HtmlExtractionReplacesNonBreakingSpaces)
{
    // Index 0 admits single words; the default of two to five words would drop "text".
    settings.phraseLengthIndex = 0;
    // The returned terms are ignored because the keyphrases recorded in `results` are what is
    // checked. Unlike style 2, style 1 lets the page through with an empty query.
    Terms("page.html", "<body bgcolor=white><p>data&nbsp;&nbsp;mining &amp; text</p>", 1, 2, {});
    ASSERT_EQ(results.files.size(), 1u);
    std::vector<std::string> keyphrases;
    for (const CKeyphraseEntry* entry : results.files[0]->keyphrases) keyphrases.push_back(entry->text);
    // The two non-breaking spaces become a single plain space, and the ampersand keeps "text" out
    // of the phrase before it.
    EXPECT_EQ(keyphrases, (std::vector<std::string>{"data mining", "text"}));
}

}  // namespace

#include "extraction/DocumentZones.h"
#include "extraction/TextSource.h"
#include "support/TempFolder.h"
#include "text/Characters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(DocumentZones, HeadingLinesAreShortNumberedOrCapitalLines)
{
    const struct {
        std::string_view line;
        bool heading;
    } cases[] = {
        {"INTRODUCTION\n", true},
        {" RELATED WORK\n", true},
        {"2.1 Adaptive Resource Management\n", true},
        {"1 Adaptive Resource Management", true},  // "2." ended the sentence before it
        {"A.1 Proofs", true},
        {"Abstract", true},
        {"ABSTRACT:", true},
        {"Categories and Subject Descriptors", false},  // neither numbered nor in capitals
        {"3 shows the results", false},
        {"10 Gbps Ethernet links were used in the\n", false},  // a wrapped line of a paragraph
        {"2 Grids And Clouds", true},
        {"We study grids.", false},
        {"2.1 The models we use in the remainder of this paper and their limits", false},  // too long
        {"QoS", false},
        {"", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(IsHeadingLine(row.line), row.heading);
    }
}

/// Each piece of the document's sentences as "zones:text", the text trimmed.
std::vector<std::string> Zoned(std::string text)
{
    CTextSource source(std::move(text));
    std::vector<std::string> rendered;
    ForEachPiece(source, [&](std::string_view piece, unsigned zones) {
        rendered.push_back(std::to_string(zones) + ":" + std::string(TrimWhiteSpace(piece)));
    });
    return rendered;
}

TEST(DocumentZones, TitleHeadingsAndAbstractOfAPaper)
{
    EXPECT_EQ(Zoned("Grid Scheduling\nABSTRACT\nWe schedule grid jobs. Jobs wait.\n1. INTRODUCTION\nGrids grow.\n"),
              (std::vector<std::string>{"1:Grid Scheduling", "2:ABSTRACT", "4:We schedule grid jobs.", "4:Jobs wait.",
                                        "4:1.", "2:INTRODUCTION", "0:Grids grow."}));
}

TEST(DocumentZones, WithoutAnAbstractHeadingTheFirstSentenceStandsForIt)
{
    // a title without a full stop shares its sentence with the text after it
    EXPECT_EQ(Zoned("Separate accounts go mainstream [investment]\nNew entrants shake\nthe industry. Advisers pick.\n"),
              (std::vector<std::string>{"1:Separate accounts go mainstream [investment]",
                                        "4:New entrants shake\nthe industry.", "0:Advisers pick."}));
    // an indented line continues the title; the first line that is not indented ends it
    EXPECT_EQ(Zoned("Robust control using linear matrix\n\tinequalities\nA question\n\tarises. It is hard.\n"),
              (std::vector<std::string>{"1:Robust control using linear matrix\n\tinequalities",
                                        "4:A question\n\tarises.", "0:It is hard."}));
}

TEST(DocumentZones, ALineStandingAloneBetweenBlankLinesIsAHeading)
{
    using Pieces = std::vector<std::string>;
    const struct {
        std::string_view text;
        Pieces pieces;
    } cases[] = {
        {"Keyphrase Extraction from Scientific Articles\n\nKeyphrases give a summary.\n\nCandidate generation\n\n"
         "A system splits\nthe text.\n",
         {"1:Keyphrase Extraction from Scientific Articles", "4:Keyphrases give a summary.", "2:Candidate generation",
          "0:A system splits\nthe text."}},
        // a blank line ends the title: the indented line after it starts the body
        {"Grid Scheduling\n\n   Jobs wait.\n", {"1:Grid Scheduling", "4:Jobs wait."}},
        // set apart after a sentence's end, after a section number, or with spaces on the blank line
        {"Title\n\nJobs wait.\nRelated work\n\nGrids grow.", {"1:Title", "4:Jobs wait.", "2:Related work", "0:Grids grow."}},
        {"Title\n\nJobs wait.\n2. Related work\n  \nGrids grow.",
         {"1:Title", "4:Jobs wait.", "0:2.", "2:Related work", "0:Grids grow."}},
        // the last line of a wrapped paragraph, not set apart
        {"Title\n\nJobs wait for\nGrid Resources\n\nGrids grow.", {"1:Title", "4:Jobs wait for\nGrid Resources", "0:Grids grow."}},
        // a sentence that ends a line it did not start
        {"Title\n\nJobs wait. Grids Grow\n\nNext.", {"1:Title", "4:Jobs wait.", "0:Grids Grow", "0:Next."}},
        // lines that read as text: stopping at a function word or a comma, small letters, too long
        {"Title\n\nResults are shown in\n\nNext.", {"1:Title", "4:Results are shown in", "0:Next."}},
        {"Title\n\nSmith, Jones,\n\nNext.", {"1:Title", "4:Smith, Jones,", "0:Next."}},
        {"Title\n\ndigital library\n\nNext.", {"1:Title", "4:digital library", "0:Next."}},
        {"Title\n\nA line of eleven words that its writer left without a stop\n\nNext.",
         {"1:Title", "4:A line of eleven words that its writer left without a stop", "0:Next."}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zoned(std::string(row.text)), row.pieces);
    }
}

/// The pieces the extraction parses of a document file, each "zones:text" with its line ends read
/// as spaces, joined by " | ".
std::string ParsedPieces(const std::filesystem::path& path)
{
    DocumentText document = ReadParsedText(path);
    if (!document.text) return "(not read: " + document.whyNot + ")";
    CTextSource source(std::move(*document.text));
    std::string rendered;
    ForEachPiece(source, [&](std::string_view piece, unsigned zones) {
        std::string text(TrimWhiteSpace(piece));
        std::replace(text.begin(), text.end(), '\n', ' ');
        rendered += (rendered.empty() ? "" : " | ") + std::to_string(zones) + ":" + text;
    });
    return rendered;
}

TEST(DocumentZones, EveryReaderSetsItsTitleAndHeadingsApart)
{
    CTempFolder folder;
    const std::filesystem::path fixtures = KORVEL_DOCUMENT_FIXTURES;
    constexpr std::string_view kNotes =
        "1:Keyphrase Extraction | 4:Candidate generation splits the text. | 2:Candidate Scoring | 0:Scores rank phrases.";
    const struct {
        std::filesystem::path path;
        std::string_view pieces;
    } cases[] = {
        {folder.Write("notes.txt", "Keyphrase Extraction\n\nCandidate generation splits\nthe text.\n\nCandidate Scoring\n\n"
                                   "Scores rank phrases.\n"),
         kNotes},
        {folder.Write("notes.html", "<html><head><title>Notes</title></head><body bgcolor=white>\n<h1>Keyphrase "
                                    "Extraction</h1>\n<p>Candidate generation splits\nthe text.</p>\n<h2>Candidate "
                                    "Scoring</h2>Scores rank phrases.\n</body></html>"),
         kNotes},
        {fixtures / "report.docx",
         "1:Annual Indexing Report | 2:Introduction | 4:Controlled vocabularies improve subject indexing. | 2:Term | "
         "2:Weight | 0:digital library | 0:0. | 0:8 | 2:Results | 0:The thesaurus now holds every reviewed keyphrase. | "
         "0:Indexing standards are listed in the appendix."},
        {fixtures / "book.epub",
         "1:First Chapter | 4:Library catalogues\u00A0list every book. | 2:Second Chapter | 0:Subject headings group related books."},
        // a PDF paragraph's lines join; its first line is the title even though a stop ends it
        {fixtures / "one-column.pdf",
         "1:Quarterly report on thesaurus growth. | 4:The thesaurus grew by two hundred terms. | "
         "0:A second paragraph starts after a wider gap. | 0:It ends the report."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.path.filename().string());
        EXPECT_EQ(ParsedPieces(row.path), row.pieces);
    }
}

}  // namespace

#include "extraction/DocumentZones.h"
#include "extraction/TextSource.h"
#include "text/Characters.h"

#include <gtest/gtest.h>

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
    CDocumentZones zones;
    std::vector<CDocumentZones::Piece> pieces;
    std::vector<std::string> rendered;
    while (!source.AtEnd()) {
        zones.Split(source.ReadSentence(), pieces);
        for (const auto& [piece, zone] : pieces) rendered.push_back(std::to_string(zone) + ":" + std::string(TrimWhiteSpace(piece)));
    }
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

}  // namespace

#include "extraction/TextSource.h"

#include <gtest/gtest.h>

namespace {

std::string Sentences(std::string_view bytes)
{
    CTextSource source{std::string(bytes)};
    std::string joined;
    while (!source.AtEnd()) ((joined += "[") += source.ReadSentence()) += "]";
    return joined;
}

TEST(TextSource, EveryStopMarkEndsASentence)
{
    const struct {
        std::string_view bytes;
        std::string_view sentences;
    } cases[] = {
        {"Dr. Smith arrived.", "[Dr.][ Smith arrived.]"},
        {"Why? Now! Done", "[Why?][ Now!][ Done]"},
        {"no mark at all", "[no mark at all]"},
        {"one\xFFtwo.", "[one][two.]"},                  // 0xFF ends a sentence and vanishes
        {"a\r\nb\rc.\r\n", "[a\nb\rc.][\n]"},           // CR LF is read as LF; a lone CR stays
        {"x\r\r\ny\r", "[x\r\ny\r]"},                 // only the CR right before the LF goes
        {"", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(Sentences(row.bytes), row.sentences);
    }
}

TEST(TextSource, ABlankLineEndsASentenceWithItsParagraph)
{
    const struct {
        std::string_view bytes;
        std::string_view sentences;
    } cases[] = {
        {"Introduction\n\nIndexing helps. Readers\nfind papers.", "[Introduction\n][Indexing helps.][ Readers\nfind papers.]"},
        {"Heading\n\n\nBody", "[Heading\n][\nBody]"},  // a third line end starts the next read
        {"Ends.\n\nNext", "[Ends.][\n][Next]"},           // a mark ends it first, the blank line a read of its own
        {"line\n", "[line\n]"},
        {"one\xFFtwo\n\nthree", "[one][two\n][three]"},
        {"Heading \n \t\nBody", "[Heading \n][Body]"},     // spaces and tabs alone make a blank line too
        {"Heading\r\n\r\nBody", "[Heading\n][Body]"},    // as CR LF line ends do
        {"Heading\n  Body", "[Heading\n  Body]"},         // an indented line is no blank line
        {"last line\n  ", "[last line\n]"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(Sentences(row.bytes), row.sentences);
    }
}

TEST(TextSource, ReadsLinesAndRewinds)
{
    CTextSource source("first\r\nsecond\xFFthird");
    EXPECT_EQ(source.ReadLine(), "first\n");
    EXPECT_EQ(source.ReadLine(), "second");
    EXPECT_EQ(source.ReadLine(), "third");
    EXPECT_TRUE(source.AtEnd());
    source.Rewind();
    EXPECT_EQ(source.ReadSentence(), "first\nsecond");
}

}  // namespace

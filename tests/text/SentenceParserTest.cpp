#include "support/FixedDictionary.h"
#include "text/SentenceParser.h"

#include <gtest/gtest.h>

namespace {

/// The words of `text` split without analysis, joined by " | ".
std::string SplitWords(std::string_view text)
{
    const CFixedDictionary dictionary;
    std::string joined;
    const CSentenceParser parser(dictionary, text, false);
    for (const CWordInf& word : parser.Words()) {
        if (!joined.empty()) joined += " | ";
        joined += word.Surface();
    }
    return joined;
}

TEST(SentenceParser, SplitsTokensAtSpacesPunctuationAndSemicolons)
{
    const struct {
        std::string_view text;
        std::string_view words;
    } cases[] = {
        {"(hello),", "( | hello | ) | ,"},
        {"U.S.", "U.S | ."},                                   // inner dots stay, the final one is peeled
        {"well-known don't", "well-known | don't"},            // hyphens and apostrophes stay inside
        {"alpha;beta", "alpha | ; | beta"},
        {"x;;y", "x | ; | ; | y"},
        {";a;b; c", "; | a | ; | b | ; | c"},                  // semicolons at the ends are peeled like punctuation
        {"a\tb\nc\r\nd", "a | b | c | d"},                   // control characters act as spaces
        {"  many    spaces  ", "many | spaces"},              // runs of spaces make no empty words
        {"caf\xE9", "caf | \xE9"},                             // a byte that is not UTF-8 is no letter
        {"café naïve Größe", "café | naïve | Größe"},           // letters beyond ASCII stay in their word
        {"cafe\u0301s", "cafe\u0301s"},                         // so do combining marks
        {"日本語の文", "日本語の文"},
        {"“system’s”", "“ | system’s | ”"},                    // typographic quotes are peeled, apostrophes kept
        {"a\u00A0b\u2009c\u3000d", "a | b | c | d"},          // spaces beyond ASCII separate
        {"—x–", "— | x | –"},
        {"end…", "end | …"},
        {"x²", "x | ²"},                                       // a superscript is no decimal digit
        {"٣٤", "٣٤"},                                          // Arabic-Indic digits are
        {"\"((x))\"", "\" | ( | ( | x | ) | ) | \""},
        {"...", ". | . | ."},
        {"a/b $5", "a/b | $ | 5"},                             // inner slashes stay; a leading '$' is peeled
        {"", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(SplitWords(row.text), row.words);
    }
}

TEST(SentenceParser, LongPunctuationRunDoesNotExhaustTheStack)
{
    const std::string text = std::string(200000, '(') + "x" + std::string(200000, ')');
    const CFixedDictionary dictionary;
    EXPECT_EQ(CSentenceParser(dictionary, text, false).Words().size(), 400001u);
}

TEST(SentenceParser, MixedCaseNeedsMoreThanFortyPercentLowerCase)
{
    const struct {
        std::string_view text;
        bool mixed;
    } cases[] = {
        {"ALL CAPS TITLE", false},
        {"Normal text", true},
        {"123 456", false},
        {"ABc", false},   // exactly one third
        {"ABcd", true},   // one half
        {"AAABB cc", false},  // 2 of 7
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CSentenceParser::IsMixedCase(row.text), row.mixed);
    }
}

TEST(SentenceParser, CollectWordsKeepsWordsStartingWithALetter)
{
    const CFixedDictionary dictionary;
    std::vector<std::string> terms{"earlier"};
    CSentenceParser(dictionary, "3 apples, 2x and e-mail.", false).CollectWords(terms);
    EXPECT_EQ(terms, (std::vector<std::string>{"earlier", "apples", "and", "e-mail"}));
}

TEST(SentenceParser, ReleaseWordsEmptiesEveryList)
{
    const CFixedDictionary dictionary{{"data", CFixedDictionary::Readings("n")}};
    CSentenceParser parser(dictionary, "Some data here.", true);
    ASSERT_FALSE(parser.Phrases().phrases.empty());
    parser.ReleaseWords();
    EXPECT_TRUE(parser.Words().empty());
    EXPECT_TRUE(parser.Phrases().phrases.empty());
    EXPECT_TRUE(parser.Phrases().bases.empty());
    EXPECT_TRUE(parser.Phrases().tags.empty());
}

}  // namespace

/*
 * Checks the word lookups in two ways: through predicates that each ask about one class, and
 * through ClosedClasses, which answers with a bit mask of all the classes a word is in. Both
 * ignore case, and an unknown or empty word belongs to no class.
 */
#include "text/WordTables.h"

#include <gtest/gtest.h>

TEST(WordTables, LookupsIgnoreCaseAndMatchWholeWords)
{
    EXPECT_TRUE(IsStopWord("THE"));
    EXPECT_TRUE(IsStopWord("The"));
    EXPECT_TRUE(IsStopWord("i.e"));
    // The stop list holds this cut-off spelling, so the full word on the next line must miss; a
    // match on a prefix would accept it.
    EXPECT_TRUE(IsStopWord("whereafte"));
    EXPECT_FALSE(IsStopWord("whereafter"));
    EXPECT_TRUE(IsStopWord("won't"));
    EXPECT_TRUE(IsStopWord("q"));
    EXPECT_FALSE(IsStopWord("every"));  // a determiner that still starts phrases
    EXPECT_FALSE(IsStopWord("th e"));
    EXPECT_FALSE(IsStopWord(""));
    EXPECT_FALSE(IsStopWord(std::string(100, 'a')));
}

TEST(WordTables, ClosedClassesOverlapAsTheTaggerExpects)
{
    EXPECT_TRUE(IsConjunction("that") && IsDeterminer("that"));
    EXPECT_TRUE(IsConjunction("for") && IsPreposition("for"));
    EXPECT_TRUE(IsConjunction("since") && IsPreposition("since"));
    EXPECT_TRUE(IsPronoun("Mine"));
    EXPECT_TRUE(IsPunctuation("`"));
    EXPECT_FALSE(IsPunctuation("$"));
    EXPECT_FALSE(IsPunctuation("/"));
    EXPECT_FALSE(IsPunctuation("|"));
}

TEST(WordTables, OneProbeGivesEveryTableTheWordIsIn)
{
    const struct {
        std::string_view word;
        unsigned classes;
    } cases[] = {
        {"that", kConjunctionWord | kDeterminerWord | kStopWord},
        {"For", kConjunctionWord | kPrepositionWord | kStopWord},
        {"whenever", kConjunctionWord | kStopWord},  // listed twice among the conjunctions
        {"MINE", kPronounWord},
        {"her", kPronounWord | kStopWord},
        {",", kPunctuationWord},
        {"every", kDeterminerWord},
        {"i.e", kStopWord},
        {"Can", kModalWord | kStopWord},  // the tagger then checks the exact spelling
        {"IS", kBeWord},
        {"zebra", 0},
        {"", 0},
    };
    // Masks are compared whole, so an extra class fails just as a missing one does.
    for (const auto& [word, classes] : cases) EXPECT_EQ(ClosedClasses(word), classes) << word;
}

#include "text/WordTables.h"

#include <gtest/gtest.h>

TEST(WordTables, LookupsIgnoreCaseAndMatchWholeWords)
{
    EXPECT_TRUE(IsStopWord("THE"));
    EXPECT_TRUE(IsStopWord("The"));
    EXPECT_TRUE(IsStopWord("i.e"));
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

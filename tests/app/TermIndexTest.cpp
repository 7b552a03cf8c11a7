/*
 * Builds small indexes from invented documents and checks the counting of terms per document, the
 * removal of terms, and the value lists, which are worked out from those counts and set one term
 * against another.
 */
#include "app/TermIndex.h"
#include "support/FixedDictionary.h"

#include <gtest/gtest.h>

namespace {

TEST(TermIndex, CountsTermsPerDocumentIgnoringCase)
{
    CFixedDictionary dictionary;
    dictionary.AddException("paper");
    CTermIndex index;
    index.AddDocumentTerms(dictionary, {"Neural Network", "paper", "neural network", "robot"}, 0);
    index.AddDocumentTerms(dictionary, {"NEURAL NETWORK", "vision"}, 3);
    ASSERT_EQ(index.Terms().size(), 3u) << "the exception is passed over";
    EXPECT_EQ(index.TermName(0), "Neural Network") << "the first form met is kept";
    EXPECT_EQ(index.TermPosition("ROBOT"), 1);
    EXPECT_EQ(index.TermPosition("missing"), -1);
    const CTerm& network = *index.Terms()[0];
    EXPECT_EQ(network.DocumentCount(), 2);
    EXPECT_EQ(network.CountInDocument(0), 2);
    EXPECT_EQ(network.CountInDocument(3), 1);
    EXPECT_EQ(network.CountInDocument(1), 0);
    EXPECT_EQ(network.SharedDocuments(*index.Terms()[1]), 1);

    index.Prune(1);
    EXPECT_EQ(index.Terms().size(), 3u) << "a minimum of 1 keeps every term";
    index.RemoveTerm("VISION");
    EXPECT_EQ(index.Terms().size(), 2u);
    // "Neural Network" has two documents and three occurrences and passes the minimum of 2;
    // "robot" has one of each and goes.
    index.Prune(2);
    ASSERT_EQ(index.Terms().size(), 1u);
    EXPECT_EQ(index.TermName(0), "Neural Network");
}

TEST(TermIndex, ValueListsHoldTheShareOfEachTermsDocumentsTheOtherIsIn)
{
    const CFixedDictionary dictionary;
    CTermIndex index;
    index.AddDocumentTerms(dictionary, {"network", "learning"}, 0);
    index.AddDocumentTerms(dictionary, {"network"}, 1);
    ASSERT_TRUE(index.BuildValueLists());
    // Value(i, j) is the share of term j's documents that also hold term i. "network" is in
    // documents 0 and 1 and "learning" in 0 alone, so Value(0, 1) is 1/1 and Value(1, 0) is 1/2.
    EXPECT_EQ(index.Value(0, 0), 1.0);
    EXPECT_EQ(index.Value(0, 1), 1.0) << "every document of 'learning' holds 'network'";
    EXPECT_EQ(index.Value(1, 0), 0.5) << "half the documents of 'network' hold 'learning'";
    index.Terms()[1]->SetTopLevel(false);
    EXPECT_FALSE(index.Terms()[1]->TopLevel());
    index.Clear();
    EXPECT_TRUE(index.Empty());
    EXPECT_TRUE(index.ValueLists().empty());
}

}  // namespace

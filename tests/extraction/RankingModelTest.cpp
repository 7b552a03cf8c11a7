/*
 * Checks how the ranking model is trained, how it scores and how it turns facts into features.
 * Both kinds of model learn from the same made-up documents, and their counts and the order of
 * their scores are compared with what those documents imply. A boosted model trained on random
 * features then shows that staged scoring picks the same leaders as scoring in full. The last test
 * works out the first nine features by hand.
 */
#include "extraction/RankingModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace {

// The facts are a candidate count of 20, two words, no spread and empty statistics, so whatever
// the model knows of a phrase's history it must count from the training documents.
TrainingDocument::Phrase Phrase(std::string key, std::size_t firstPosition, int frequency = 1)
{
    return {std::move(key), {frequency, firstPosition, 20, 2, 0, {}}};
}

class RankingModelKinds : public ::testing::TestWithParam<RankingModelKind> {};

TEST_P(RankingModelKinds, LearnsWhatMarksAKeyphrase)
{
    // In every document the gold phrase comes first and was gold elsewhere; the others come late.
    std::vector<TrainingDocument> documents;
    // Each of the three topics is gold in 10 of the 30 documents, "topic 1" in documents 1, 4, 7
    // up to 28. Each filler occurs once, and "common phrase" is in every document but never gold.
    for (int d = 0; d < 30; ++d) {
        const std::string shared = "topic " + std::to_string(d % 3);
        documents.push_back({{Phrase(shared, 0), Phrase("filler " + std::to_string(d), 8),
                              Phrase("common phrase", 12, 3)},
                             {shared, "absent gold"}});
    }
    const CRankingModel model = TrainRankingModel(documents, GetParam());
    // Trees are present only in a boosted model; a logistic one returns null.
    EXPECT_EQ(model.Trees() != nullptr, GetParam() == RankingModelKind::Boosted);
    EXPECT_EQ(model.TrainingDocuments(), 30);
    EXPECT_EQ(model.StatisticsOf("topic 1").documents, 10);
    EXPECT_EQ(model.StatisticsOf("topic 1").keyphraseDocuments, 10);
    EXPECT_EQ(model.StatisticsOf("absent gold").keyphraseDocuments, 30) << "gold absent from the text counts";
    EXPECT_EQ(model.StatisticsOf("never seen").documents, 0);
    // words are counted once a document, within candidates and within gold keyphrases
    EXPECT_EQ(model.WordStatisticsOf("topic").documents, 30);
    EXPECT_EQ(model.WordStatisticsOf("topic").keyphraseDocuments, 30);
    EXPECT_EQ(model.WordStatisticsOf("gold").keyphraseDocuments, 30);
    EXPECT_EQ(model.WordStatisticsOf("phrase").documents, 30);
    EXPECT_EQ(model.WordStatisticsOf("phrase").keyphraseDocuments, 0);
    EXPECT_EQ(model.StatisticsOf("topic").documents, 0) << "a word's counts are not a phrase's";

    const CandidateFacts early{1, 0, 20, 2, 0, {}};
    const CandidateFacts late{3, 12, 20, 2, 0, {}};
    EXPECT_GT(model.Score("topic 2", early), 0.5);
    EXPECT_LT(model.Score("common phrase", late), 0.5);
    // The phrase is the same on both sides, so only the facts can part the scores: position 0
    // against 12, and frequency 1 against 3.
    EXPECT_GT(model.Score("unseen phrase", early), model.Score("unseen phrase", late))
        << "an early phrase ranks higher even without statistics";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RankingModelKinds,
                         ::testing::Values(RankingModelKind::Logistic, RankingModelKind::Boosted),
                         [](const auto& info) { return info.param == RankingModelKind::Boosted ? "Boosted" : "Logistic"; });

TEST(RankingModel, StagedScoresKeepTheBestInTheOrderFullScoresGiveThem)
{
    // Candidates with features spread at random; the trees learn a noisy rule over a few of them.
    std::minstd_rand random(7);
    std::uniform_real_distribution<double> value(0, 4);
    const auto candidates = [&](std::size_t count) {
        std::vector<CRankingModel::Features> features(count);
        for (auto& candidate : features)
            for (double& feature : candidate) feature = value(random);
        return features;
    };
    std::vector<CRankingModel::Example> examples;
    // Only features 0, 3 and 5 decide the label, with noise from 0 up to 2. Values of 3, 1 and 2
    // with a noise draw of 1 give 3 + 1 - 1 + 0.5 = 3.5, above 2.5, and so a positive example.
    for (const auto& features : candidates(3000))
        examples.push_back({features, features[0] + features[5] / 2 - features[3] + value(random) / 2 > 2.5});
    const CRankingModel model = CRankingModel::TrainBoosted(examples, 3000, {});
    const std::vector<CRankingModel::Features> document = candidates(800);

    std::vector<double> full;
    for (const auto& features : document) full.push_back(model.ScoreOf(features));
    const auto ranked = [](const std::vector<double>& scores) {
        std::vector<std::size_t> order(scores.size());
        std::iota(order.begin(), order.end(), 0);
        // A stable sort leaves equal scores in candidate order, so ties fall the same way in both
        // rankings and places can be compared one by one.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
        return order;
    };
    const std::vector<std::size_t> fullOrder = ranked(full);
    for (const std::size_t best : {1, 5, 10, 30, 799, 800, 1000}) {
        SCOPED_TRACE(best);
        const std::vector<double> staged = model.ScoreBest(document, best);
        const std::vector<std::size_t> stagedOrder = ranked(staged);
        // Asking for 1000 of 800 candidates is allowed, so the comparison stops at the size of the
        // document.
        for (std::size_t k = 0; k < std::min(best, document.size()); ++k) {
            ASSERT_EQ(stagedOrder[k], fullOrder[k]) << "place " << k;
            EXPECT_EQ(staged[stagedOrder[k]], full[fullOrder[k]]) << "the best are scored to the last bit";
        }
        // A candidate dropped early is left with exactly 0. For the best 10, 40 candidates go
        // through all the trees and 760 do not.
        if (best == 10)
            EXPECT_EQ(std::count(staged.begin(), staged.end(), 0.0), 800 - 40) << "the others left the trees early";
    }
}

TEST(RankingModel, FeaturesReadTheCandidateAndItsStatistics)
{
    // The facts are frequency 3, first position 5 of 20, two words, spread 0.75, and 9 documents
    // with 4 as a keyphrase, out of 99. So the idf is log((99 + 1) / (9 + 1)), the first position
    // 5 / 20 = 0.25 and the keyphrase share 4 / (9 + 1) = 0.4.
    const auto features = CRankingModel::FeaturesOf({3, 5, 20, 2, 0.75, {9, 4}}, 99);
    const double idf = std::log(100.0 / 10.0);
    EXPECT_DOUBLE_EQ(features[0], std::log(4.0));
    EXPECT_DOUBLE_EQ(features[1], idf);
    EXPECT_DOUBLE_EQ(features[2], std::log(4.0) * idf);
    EXPECT_DOUBLE_EQ(features[3], 0.25);
    EXPECT_DOUBLE_EQ(features[4], std::log(6.0));
    EXPECT_DOUBLE_EQ(features[5], std::log(5.0));
    EXPECT_DOUBLE_EQ(features[6], 0.4);
    EXPECT_DOUBLE_EQ(features[7], 2);
    EXPECT_DOUBLE_EQ(features[8], 0.75);
    EXPECT_EQ(CRankingModel::FeatureNames().size(), features.size());
}

}  // namespace

#include "extraction/RankingModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TrainingDocument::Phrase Phrase(std::string key, std::size_t firstPosition, int frequency = 1)
{
    return {std::move(key), {frequency, firstPosition, 20, 2, 0, {}}};
}

class RankingModelKinds : public ::testing::TestWithParam<RankingModelKind> {};

TEST_P(RankingModelKinds, LearnsWhatMarksAKeyphrase)
{
    // In every document the gold phrase comes first and was gold elsewhere; the others come late.
    std::vector<TrainingDocument> documents;
    for (int d = 0; d < 30; ++d) {
        const std::string shared = "topic " + std::to_string(d % 3);
        documents.push_back({{Phrase(shared, 0), Phrase("filler " + std::to_string(d), 8),
                              Phrase("common phrase", 12, 3)},
                             {shared, "absent gold"}});
    }
    const CRankingModel model = TrainRankingModel(documents, GetParam());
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
    EXPECT_GT(model.Score("unseen phrase", early), model.Score("unseen phrase", late))
        << "an early phrase ranks higher even without statistics";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RankingModelKinds,
                         ::testing::Values(RankingModelKind::Logistic, RankingModelKind::Boosted),
                         [](const auto& info) { return info.param == RankingModelKind::Boosted ? "Boosted" : "Logistic"; });

TEST(RankingModel, FeaturesReadTheCandidateAndItsStatistics)
{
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

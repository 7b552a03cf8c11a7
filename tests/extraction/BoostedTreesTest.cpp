/*
 * Checks that boosted decision trees walked by CBoostedTrees give the probabilities XGBoost itself
 * predicts. Small trees built by hand pin down the rules of the walk and the shapes the
 * constructor must refuse. Then CTreeBooster trains on generated rows, hands over its trees, and
 * both sides score the same rows. A last test trains twice on the same data and expects identical
 * trees.
 */
#include "extraction/BoostedTrees.h"
#include "extraction/TreeBooster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace {

using Node = CBoostedTrees::Node;
// A missing feature is a NaN. It compares false with every threshold, so without a branch of its
// own it would go the same way as a value at or above the threshold.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// Turns a sum of leaf values into a probability; a margin of 0 gives 0.5.
double Sigmoid(double margin) { return 1 / (1 + std::exp(-margin)); }

// yes, no and missing are indexes into the same tree's list of nodes. The last field, a leaf's
// value, plays no part in a split and stays 0.
Node Split(int feature, float threshold, int yes, int no, int missing)
{
    return {feature, threshold, yes, no, missing, 0};
}
// Feature -1 marks a node without a split, so its threshold and child indexes are unused.
Node Leaf(float value) { return {-1, 0, 0, 0, 0, value}; }

TEST(BoostedTrees, WalksEachTreeToALeafAndAddsTheLeavesToTheBaseMargin)
{
    // Feature 1 below 0.1 leads to -1; otherwise feature 0 below 2 (or missing) to 0.5, else 2.
    const CBoostedTrees trees(-0.5,
                              {{Split(1, 0.1F, 1, 2, 2), Leaf(-1), Split(0, 2, 3, 4, 3), Leaf(0.5), Leaf(2)},
                               {Leaf(0.25)}},
                              2);
    // Features {2, 0.5} fail the first split, as 0.5 is not below 0.1, and go to node 2. There 2
    // is not below 2, which leads to the leaf worth 2. With the base of -0.5 and the second tree's
    // 0.25 the margin is 1.75.
    const struct {
        const char* what;
        std::vector<double> features;
        double margin;
    } cases[] = {
        {"below the threshold goes to yes", {0, 0.05}, -0.5 - 1 + 0.25},
        // 0.1 as a double lies below 0.1F, but as the float the trees were grown on it equals it.
        {"compared as floats", {0, 0.1}, -0.5 + 0.5 + 0.25},
        {"at the threshold goes to no", {2, 0.5}, -0.5 + 2 + 0.25},
        {"missing goes to missing", {kMissing, kMissing}, -0.5 + 0.5 + 0.25},
    };
    for (const auto& test : cases)
        EXPECT_NEAR(trees.Probability(test.features), Sigmoid(test.margin), 1e-12) << test.what;
    EXPECT_DOUBLE_EQ(CBoostedTrees().Probability(std::vector<double>{1.0}), 0.5) << "no trees, no margin";
}

TEST(BoostedTrees, RefusesTreesThatCannotBeWalkedToALeaf)
{
    // With children placed after their parent, each step of a walk raises the index, so it must
    // end at a leaf. The last row splits on feature 2 where just 0 and 1 exist.
    const struct {
        const char* what;
        CBoostedTrees::Tree tree;
    } cases[] = {
        {"no nodes", {}},
        {"a child before its parent", {Split(0, 1, 1, 2, 2), Split(1, 1, 0, 2, 2), Leaf(1)}},
        {"a split leading to itself", {Split(0, 1, 0, 1, 1), Leaf(1)}},
        {"a child past the last node", {Split(0, 1, 1, 3, 1), Leaf(1), Leaf(2)}},
        {"a feature past the last one", {Split(2, 1, 1, 2, 2), Leaf(1), Leaf(2)}},
    };
    for (const auto& test : cases) EXPECT_THROW(CBoostedTrees(0, {test.tree}, 2), std::invalid_argument) << test.what;
}

/// Rows of features, some of them missing, with labels from a rule that needs several splits and
/// some noise.
struct Synthetic {
    static constexpr std::size_t kFeatures = 4;
    // The rows lie one after another in one list, four values each, so row r starts at index 4 *
    // r.
    std::vector<double> rows;
    std::vector<float> labels;

    explicit Synthetic(std::size_t count)
    {
        // The fixed seed gives the same rows on each run. A longer set therefore starts with the
        // rows of a shorter one.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> uniform(0, 1);
        for (std::size_t r = 0; r < count; ++r) {
            const double a = uniform(random), b = uniform(random) * 10, c = uniform(random);
            // About one value in ten is missing. The second draw happens only for the others, so
            // rows use different amounts of random numbers.
            const double d = uniform(random) < 0.1 ? kMissing : uniform(random);
            rows.insert(rows.end(), {a, b, c, d});
            const bool keyphrase = (a > 0.6 && b < 4) || (!std::isnan(d) && d > 0.8 && c > 0.3);
            // Flips about one label in ten, so the labels do not follow the rule exactly.
            labels.push_back(uniform(random) < 0.1 ? !keyphrase : keyphrase);
        }
    }

    /// The rows as the floats XGBoost reads.
    std::vector<float> Floats() const { return {rows.begin(), rows.end()}; }
};

TEST(BoostedTrees, ScoreAsXGBoostPredicts)
{
    const Synthetic training(2000);
    const CTreeBooster booster(training.Floats(), training.labels, Synthetic::kFeatures);
    const CBoostedTrees trees = booster.Trees();
    ASSERT_FALSE(trees.Trees().empty());

    // Fresh rows, and rows whose features sit exactly on the thresholds the trees split at.
    Synthetic scored(500);
    for (std::size_t t = 0; t < 20; ++t)
        for (const Node& node : trees.Trees()[t]) {
            if (node.IsLeaf()) continue;
            std::vector<double> row(scored.rows.begin(), scored.rows.begin() + Synthetic::kFeatures);
            // A float survives the trip to double and back unchanged, so this value meets the
            // split exactly at its threshold, where a wrong comparison would show.
            row[static_cast<std::size_t>(node.feature)] = node.threshold;
            scored.rows.insert(scored.rows.end(), row.begin(), row.end());
        }
    const std::vector<float> predicted = booster.Predict(scored.Floats());
    // One prediction per row of four values, including the rows added above. The labels were not
    // extended with them, as scoring does not use them.
    ASSERT_EQ(predicted.size() * Synthetic::kFeatures, scored.rows.size());
    for (std::size_t r = 0; r < predicted.size(); ++r) {
        const std::span<const double> row(scored.rows.data() + r * Synthetic::kFeatures, Synthetic::kFeatures);
        // The tolerance is wider than for the trees built by hand because XGBoost's predictions
        // are floats.
        ASSERT_NEAR(trees.Probability(row), predicted[r], 1e-5) << "row " << r;
    }
}

TEST(BoostedTrees, TheSameExamplesGrowTheSameTrees)
{
    const Synthetic training(1000);
    const CBoostedTrees first = CTreeBooster(training.Floats(), training.labels, Synthetic::kFeatures).Trees();
    const CBoostedTrees second = CTreeBooster(training.Floats(), training.labels, Synthetic::kFeatures).Trees();
    // Compared exactly, without a tolerance: the same input must give the same numbers, not just
    // close ones.
    EXPECT_EQ(first.BaseMargin(), second.BaseMargin());
    EXPECT_TRUE(first.Trees() == second.Trees());
}

}  // namespace

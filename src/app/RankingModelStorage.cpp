/*
 * Turns a ranking model into plain rows for the thesaurus database and back. Saving writes named
 * values, then either tree nodes or a bias with weights, and the phrase statistics; loading looks
 * up the same names and rebuilds the kind of model they describe. Features are stored by name, not
 * by number, so their order may change between saving and loading.
 */
#include "app/RankingModelStorage.h"

#include "platform/Errors.h"
#include "thesaurus/RankingModelStore.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

constexpr std::string_view kTrainingDocuments = "training_documents";
constexpr std::string_view kBias = "bias";
// A model of boosted trees has these two values instead of a bias and weights; the number of its
// trees tells it from a logistic one.
constexpr std::string_view kBaseMargin = "base_margin";
constexpr std::string_view kTrees = "trees";

DatabaseError TrainAgain(const std::string& problem)
{
    // Returned rather than thrown, so that the throw stays visible at the call; the problem has to
    // continue the sentence, as "lacks some of its trees" does.
    return DatabaseError("The ranking model in the thesaurus database " + problem +
                             "; train it again with 'korvel train'.",
                         "");
}

std::size_t FeatureIndex(std::string_view name)
{
    const auto& names = CRankingModel::FeatureNames();
    // An unknown name gives the number of names, one past the last index, which callers detect by
    // comparing with kFeatureCount.
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

void AddTreeRows(const CBoostedTrees& trees, RankingModelRows& rows)
{
    rows.values.emplace_back(kBaseMargin, trees.BaseMargin());
    rows.values.emplace_back(kTrees, static_cast<double>(trees.Trees().size()));
    for (std::size_t t = 0; t < trees.Trees().size(); ++t) {
        const CBoostedTrees::Tree& tree = trees.Trees()[t];
        for (std::size_t n = 0; n < tree.size(); ++n) {
            const CBoostedTrees::Node& node = tree[n];
            // An empty feature name marks a leaf's row; TreesOf relies on this to tell leaves from
            // splits.
            const std::string feature =
                node.IsLeaf() ? "" : std::string(CRankingModel::FeatureNames()[static_cast<std::size_t>(node.feature)]);
            rows.treeNodes.push_back({static_cast<int>(t), static_cast<int>(n), feature, node.threshold, node.yes,
                                      node.no, node.missing, node.leaf});
        }
    }
}

/// The trees of the rows, their splits' features found by name: a model that splits on a feature
/// this version does not compute, or whose rows are not whole trees, is refused.
CBoostedTrees TreesOf(const RankingModelRows& rows, double baseMargin, double treeCount)
{
    std::vector<CBoostedTrees::Tree> trees;
    for (const RankingModelRows::TreeNode& row : rows.treeNodes) {
        // Rows must come tree by tree and node by node, because a node's number is its position in
        // the tree. Rows (0,0), (0,1), (1,0) make two trees; (0,0) followed by (0,2) is refused,
        // as the tree then holds one node, not two.
        if (row.tree == static_cast<int>(trees.size())) trees.emplace_back();
        if (row.tree != static_cast<int>(trees.size()) - 1 || row.node != static_cast<int>(trees.back().size()))
            throw TrainAgain("lacks nodes of its trees");
        CBoostedTrees::Node node{-1, static_cast<float>(row.threshold), row.yes, row.no, row.missing,
                                 static_cast<float>(row.leaf)};
        if (!row.feature.empty()) {
            const std::size_t feature = FeatureIndex(row.feature);
            if (feature == CRankingModel::kFeatureCount)
                throw TrainAgain("splits on a feature this version does not know, '" + row.feature + "'");
            node.feature = static_cast<int>(feature);
        }
        trees.back().push_back(node);
    }
    // Trees missing at the end leave no gap in the numbering, so the stored count has to show
    // them: rows of trees 0 and 1 with a count of 3 are refused.
    if (static_cast<double>(trees.size()) != treeCount) throw TrainAgain("lacks some of its trees");
    try {
        return CBoostedTrees(baseMargin, std::move(trees), CRankingModel::kFeatureCount);
    } catch (const std::invalid_argument& damage) {
        // The constructor's complaint becomes a DatabaseError, so that callers handle one kind of
        // failure.
        throw TrainAgain(std::string("has a damaged tree (") + damage.what() + ")");
    }
}

}  // namespace

void SaveRankingModel(const std::string& connectionString, const CRankingModel& model)
{
    RankingModelRows rows;
    rows.values.emplace_back(kTrainingDocuments, model.TrainingDocuments());
    if (const CBoostedTrees* trees = model.Trees()) {
        AddTreeRows(*trees, rows);
    } else {
        rows.values.emplace_back(kBias, model.Bias());
        for (std::size_t f = 0; f < CRankingModel::kFeatureCount; ++f)
            rows.values.emplace_back(CRankingModel::FeatureNames()[f], model.Weights()[f]);
    }
    for (const auto& [key, statistics] : model.Statistics())
        rows.phrases.push_back({key, statistics.documents, statistics.keyphraseDocuments});
    WriteRankingModel(connectionString, rows);
}

std::optional<CRankingModel> LoadRankingModel(const std::string& connectionString)
{
    const std::optional<RankingModelRows> rows = ReadRankingModel(connectionString);
    if (!rows) return std::nullopt;
    // The transparent comparison lets valueOf look up a string_view without building a string.
    const std::map<std::string, double, std::less<>> values(rows->values.begin(), rows->values.end());
    const auto valueOf = [&](std::string_view name) {
        const auto found = values.find(name);
        if (found == values.end()) throw TrainAgain("lacks its value '" + std::string(name) + "'");
        return found->second;
    };
    PhraseStatisticsTable statistics;
    for (const RankingModelRows::Phrase& phrase : rows->phrases)
        statistics.emplace(phrase.key, PhraseStatistics{phrase.documents, phrase.keyphraseDocuments});
    const int trainingDocuments = static_cast<int>(valueOf(kTrainingDocuments));

    // Boosted models return here, before the weights are checked, since they store none.
    if (values.contains(kTrees))
        return CRankingModel(trainingDocuments, TreesOf(*rows, valueOf(kBaseMargin), valueOf(kTrees)),
                             std::move(statistics));
    // A weight this version does not compute would otherwise be dropped without a word, and the
    // model scored without it.
    for (const auto& [name, value] : values)
        if (name != kTrainingDocuments && name != kBias && FeatureIndex(name) == CRankingModel::kFeatureCount)
            throw TrainAgain("weighs a feature this version does not know, '" + name + "'");
    CRankingModel::Features weights{};
    // Together with the loop above this demands exactly the current features: that one refuses
    // extra names, valueOf refuses missing ones.
    for (std::size_t f = 0; f < CRankingModel::kFeatureCount; ++f)
        weights[f] = valueOf(CRankingModel::FeatureNames()[f]);
    return CRankingModel(trainingDocuments, valueOf(kBias), weights, std::move(statistics));
}

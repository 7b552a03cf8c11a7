#pragma once

#include <cstddef>
#include <span>
#include <vector>

/// Gradient-boosted regression trees over a fixed list of features, scored without the library
/// that grew them: the sum of the leaves a candidate's features reach, one leaf a tree, plus the
/// base margin, through the sigmoid. A split sends a feature below its threshold to its "yes"
/// child and a missing (NaN) one to its "missing" child; features and thresholds are compared as
/// floats, as the trees were grown on floats. Leaves are floats too, as XGBoost grows them.
class CBoostedTrees {
public:
    /// A split (feature >= 0) or a leaf (feature < 0). Children are indices into the same tree,
    /// always after their parent's.
    struct Node {
        int feature = -1;
        float threshold = 0;
        int yes = 0;
        int no = 0;
        int missing = 0;
        float leaf = 0;

        bool IsLeaf() const { return feature < 0; }
        bool operator==(const Node&) const = default;
    };
    using Tree = std::vector<Node>;

    CBoostedTrees() = default;
    /// Throws std::invalid_argument when a tree is empty, a split names a feature past
    /// `featureCount` or a child that does not come after it in its tree: such a tree could not
    /// be walked to a leaf.
    CBoostedTrees(double baseMargin, std::vector<Tree> trees, std::size_t featureCount);

    /// The probability the trees give a candidate with these features (`featureCount` of them).
    double Probability(std::span<const double> features) const;
    /// The margin with the leaves the features reach in trees first to last - 1 added to it, one
    /// by one: adding the trees in several stages gives the very margin of adding them at once.
    double AddLeaves(std::span<const double> features, std::size_t first, std::size_t last, double margin) const;

    double BaseMargin() const { return baseMargin_; }
    const std::vector<Tree>& Trees() const { return trees_; }

private:
    double baseMargin_ = 0;
    std::vector<Tree> trees_;
    /// Every tree's nodes in one array, children by their place in it, roots in `roots_`: the
    /// walk of a candidate through all trees reads memory in one sweep.
    std::vector<Node> nodes_;
    std::vector<std::size_t> roots_;
};

/*
 * Checks the trees once, copies them into one flat array, and scores feature lists by walking that
 * array. The constructor throws before anything is flattened, so AddLeaves tests no child index:
 * it relies on children lying after their parents, which moves each step forward until a leaf ends
 * it. Probability is AddLeaves over all trees, started at the base margin.
 */
#include "extraction/BoostedTrees.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

void CheckTree(const CBoostedTrees::Tree& tree, std::size_t featureCount)
{
    if (tree.empty()) throw std::invalid_argument("a tree without nodes");
    const int size = static_cast<int>(tree.size());
    for (int index = 0; index < size; ++index) {
        const CBoostedTrees::Node& node = tree[static_cast<std::size_t>(index)];
        if (node.IsLeaf()) continue;
        if (static_cast<std::size_t>(node.feature) >= featureCount)
            throw std::invalid_argument("a split on feature " + std::to_string(node.feature) + " of " +
                                        std::to_string(featureCount));
        // In a tree of 3 nodes, node 1 may lead to node 2 alone, and node 2 has to be a leaf. This
        // rules out cycles.
        for (const int child : {node.yes, node.no, node.missing})
            if (child <= index || child >= size)
                throw std::invalid_argument("node " + std::to_string(index) + " leads to node " +
                                            std::to_string(child) + " of " + std::to_string(size));
    }
}

}  // namespace

CBoostedTrees::CBoostedTrees(double baseMargin, std::vector<Tree> trees, std::size_t featureCount)
    : baseMargin_(baseMargin), trees_(std::move(trees))
{
    for (const Tree& tree : trees_) CheckTree(tree, featureCount);
    for (std::size_t t = 0; t < trees_.size(); ++t) {
        // Children are numbered within their own tree, so they shift by the nodes stored before
        // it: after a first tree of 3 nodes, child 2 of the second becomes 5.
        const int offset = static_cast<int>(nodes_.size());
        roots_.push_back(nodes_.size());
        for (Node node : trees_[t]) {
            if (!node.IsLeaf()) {
                node.yes += offset;
                node.no += offset;
                node.missing += offset;
            }
            nodes_.push_back(node);
        }
    }
}

double CBoostedTrees::Probability(std::span<const double> features) const
{
    return 1 / (1 + std::exp(-AddLeaves(features, 0, trees_.size(), baseMargin_)));
}

double CBoostedTrees::AddLeaves(std::span<const double> features, std::size_t first, std::size_t last,
                                double margin) const
{
    for (std::size_t t = first; t < last; ++t) {
        const Node* node = &nodes_[roots_[t]];
        while (!node->IsLeaf()) {
            const float value = static_cast<float>(features[static_cast<std::size_t>(node->feature)]);
            // NaN is tested first because it compares false with any threshold and would otherwise
            // go to the "no" child.
            const int next = std::isnan(value) ? node->missing : value < node->threshold ? node->yes : node->no;
            node = &nodes_[static_cast<std::size_t>(next)];
        }
        margin += node->leaf;
    }
    return margin;
}

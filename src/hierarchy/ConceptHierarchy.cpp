#include "hierarchy/ConceptHierarchy.h"

#include "app/KorvelDoc.h"
#include "app/TermIndex.h"
#include "hierarchy/TermRelation.h"
#include "platform/Ports.h"
#include "text/Characters.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr std::string_view kProgressHint = "Please wait...\n\nTry dragging it around, hitting Cancel or pressing ESC.";

/// A term placed in the tree being built, with the terms under it.
struct Item {
    int term = 0;
    std::vector<Item> children;
};

/// Which terms can take part: the first of each text, compared ignoring case. The position of the
/// first one left out, or -1.
int UsableTerms(const CTermIndex& index, std::vector<bool>& usable)
{
    const auto& terms = index.Terms();
    usable.assign(terms.size(), true);
    std::unordered_set<std::string> seen;
    int firstLeftOut = -1;
    for (std::size_t t = 0; t < terms.size(); ++t) {
        if (seen.insert(ToLowerCopy(terms[t]->Name())).second) continue;
        usable[t] = false;
        if (firstLeftOut < 0) firstLeftOut = static_cast<int>(t);
    }
    return firstLeftOut;
}

/// The children of term i: every usable term i subsumes, in term order, each making way for or
/// giving way to the children already there, kept in descending order of m(child, i).
std::vector<Item> ChildrenOf(int i, const CTermRelation& relation, const std::vector<bool>& usable, double threshold,
                             CTermIndex& index)
{
    std::vector<Item> children;
    for (const CTermRelation::Shared& shared : relation.SharedWith(i)) {
        const int j = shared.term;
        if (!usable[static_cast<std::size_t>(j)] || !relation.Subsumes(i, j, threshold)) continue;
        index.Terms()[static_cast<std::size_t>(j)]->SetTopLevel(false);
        bool forbidden = false;
        std::erase_if(children, [&](const Item& child) {
            if (relation.Subsumes(child.term, j, threshold)) forbidden = true;
            return relation.Subsumes(j, child.term, threshold);
        });
        if (forbidden) continue;
        const double value = relation.Value(j, i);
        const auto before = std::find_if(children.begin(), children.end(),
                                         [&](const Item& child) { return !(relation.Value(child.term, i) > value); });
        children.insert(before, Item{j, {}});
    }
    return children;
}

/// The tree items of the top terms with every child that is itself a top term grafted in full,
/// in turn: each term's subtree is made once and copied wherever the term stands.
class CGrafting {
public:
    CGrafting(const std::vector<Item>& topItems, const CTermIndex& index) : topItems_(topItems), index_(index)
    {
        for (std::size_t k = 0; k < topItems.size(); ++k) topItemOf_.emplace(topItems[k].term, k);
    }

    const CTreeModel::Node& Subtree(const Item& top)
    {
        auto& made = made_[top.term];
        if (made) return *made;
        CTreeModel::Node node{index_.TermName(top.term), kHierarchyBranchImage, {}};
        node.children.reserve(top.children.size());
        for (const Item& child : top.children) {
            const auto graft = topItemOf_.find(child.term);
            if (graft != topItemOf_.end())
                node.children.push_back(Subtree(topItems_[graft->second]));
            else
                node.children.push_back({index_.TermName(child.term), kHierarchyLeafImage, {}});
        }
        made = std::make_unique<CTreeModel::Node>(std::move(node));
        return *made;
    }

private:
    const std::vector<Item>& topItems_;
    const CTermIndex& index_;
    std::unordered_map<int, std::size_t> topItemOf_;
    std::unordered_map<int, std::unique_ptr<CTreeModel::Node>> made_;
};

}  // namespace

std::string HierarchyRootLabel(const CKorvelDoc& document)
{
    if (document.sourceMode == static_cast<int>(SourceMode::DownloadedPages))
        return document.searchKeywords.empty() ? std::string() : document.searchKeywords.front();
    return document.indexingStyle == 1 ? "Automatic Concept Hierarchy" : document.query;
}

HierarchyBuild BuildConceptHierarchy(CTermIndex& index, double threshold, std::string_view rootLabel,
                                     IUserPrompts& prompts)
{
    HierarchyBuild build;
    if (index.Empty()) {
        prompts.ShowMessage("No phases are found to build the TOC.", "Warning");
        return build;
    }
    prompts.SetStatusText("Developing term hierarchy......");
    // Flags left by an earlier build must not hide terms from this one.
    for (const auto& term : index.Terms()) term->SetTopLevel(true);
    const CTermRelation relation(index);
    std::vector<bool> usable;
    if (const int leftOut = UsableTerms(index, usable); leftOut >= 0)
        prompts.ShowMessage("Error index " + std::to_string(leftOut));

    const int termCount = static_cast<int>(index.Terms().size());
    const auto progress = prompts.OpenProgress("Developing concept hierarchy");
    progress->BeginModal("Progress", false);
    progress->SetBounds(0, termCount, 1);
    progress->ShowMessage(kProgressHint);

    build.outcome = HierarchyOutcome::Built;
    std::vector<Item> topItems;
    for (int i = 0; i < termCount; ++i) {
        progress->ShowMessage("Please wait ... \n\n" + index.TermName(i));
        progress->Advance();
        progress->PumpMessages(true);
        if (progress->IsCancelled()) {
            prompts.ShowMessage("Progress Cancelled");
            build.outcome = HierarchyOutcome::Cancelled;
            break;
        }
        if (!usable[static_cast<std::size_t>(i)]) continue;
        topItems.push_back(Item{i, ChildrenOf(i, relation, usable, threshold, index)});
    }

    // Only branches can be top terms; a top term carries its children's branches in full; the
    // terms that stand under another leave the top.
    // Grafting only follows a term to terms found in fewer documents, so it cannot run in a circle.
    std::erase_if(topItems, [](const Item& item) { return item.children.empty(); });
    CTreeModel::Node root{std::string(rootLabel), kHierarchyBranchImage, {}};
    CGrafting grafting(topItems, index);
    for (const Item& item : topItems)
        if (index.Terms()[static_cast<std::size_t>(item.term)]->TopLevel())
            root.children.push_back(grafting.Subtree(item));
    build.tree.Roots().push_back(std::move(root));
    return build;
}

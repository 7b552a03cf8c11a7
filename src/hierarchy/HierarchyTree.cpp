/*
 * Reads, deletes and repaints items of the hierarchy tree. An item is addressed by a path of
 * indexes that is followed from the root list downwards, one child list per index, so the path
 * must name an existing item of the tree as it is now.
 */
#include "hierarchy/HierarchyTree.h"

#include "app/TreeModel.h"
#include "hierarchy/ConceptHierarchy.h"
#include "platform/Ports.h"

#include <algorithm>

std::vector<std::string> HierarchyItemTexts(const CTreeModel& tree, const HierarchyItemPath& item)
{
    std::vector<std::string> texts;
    const std::vector<CTreeModel::Node>* level = &tree.Roots();
    for (std::size_t depth = 0; depth < item.size(); ++depth) {
        // An index out of range throws std::out_of_range. The path {0, 2, 1} gives the text of the
        // root's third child, then that of its second child.
        const CTreeModel::Node& node = level->at(item[depth]);
        if (depth > 0) texts.push_back(node.text);
        level = &node.children;
    }
    return texts;
}

std::vector<std::string> TermPathList(const CTreeModel& tree, const HierarchyItemPath& item)
{
    std::vector<std::string> texts = HierarchyItemTexts(tree, item);
    std::reverse(texts.begin(), texts.end());
    return texts;
}

bool DeleteHierarchyItem(CTreeModel& tree, const HierarchyItemPath& item, IUserPrompts& prompts)
{
    // This also catches an empty path, for which `item.back()` below would be undefined.
    if (item.size() < 2) {
        prompts.ShowMessage("Cannot delete the Root Item");
        return false;
    }
    if (item.size() == 2 &&
        prompts.ShowMessage("This selected Item may have many children Items.\nAre you sure to DELETE IT ?", {},
                            MessageButtons::YesNo) != MessageResult::Yes)
        return false;
    std::vector<CTreeModel::Node>* level = &tree.Roots();
    // The walk stops one index early, so `level` is the list that holds the item. Erasing moves
    // the later siblings down by one, and paths to them or through them must be worked out again.
    for (std::size_t depth = 0; depth + 1 < item.size(); ++depth) level = &level->at(item[depth]).children;
    level->erase(level->begin() + static_cast<std::ptrdiff_t>(item.back()));
    return true;
}

namespace {

void SetImages(std::vector<CTreeModel::Node>& items)
{
    for (CTreeModel::Node& item : items) {
        item.image = item.children.empty() ? kHierarchyLeafImage : kHierarchyBranchImage;
        SetImages(item.children);
    }
}

}  // namespace

void SetHierarchyImages(CTreeModel& tree)
{
    SetImages(tree.Roots());
    // The walk gives a root without children the leaf picture, so the root is set afterwards.
    if (!tree.Empty()) tree.Roots().front().image = kHierarchyBranchImage;
}

#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CTreeModel;
class IUserPrompts;

/// An item of the hierarchy by its index at each level; {0} is the root.
using HierarchyItemPath = std::vector<std::size_t>;

/// The texts of the item and of its ancestors below the root, from the topmost one down to the
/// item; empty for the root.
std::vector<std::string> HierarchyItemTexts(const CTreeModel& tree, const HierarchyItemPath& item);
/// The path list of a term: its text, then its ancestors' up to the root's child.
std::vector<std::string> TermPathList(const CTreeModel& tree, const HierarchyItemPath& item);

/// Deletes an item with everything under it. The root stays (the user is told); a top term,
/// which may carry a large branch, goes only when the user confirms. True when deleted.
bool DeleteHierarchyItem(CTreeModel& tree, const HierarchyItemPath& item, IUserPrompts& prompts);

/// The pictures of a restored hierarchy: a branch for the root and every item with children, a
/// leaf for the others.
void SetHierarchyImages(CTreeModel& tree);

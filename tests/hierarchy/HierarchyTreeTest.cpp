/*
 * Checks path lookup, deletion and the choice of pictures on a small tree of terms. Each test
 * takes its own tree from Sample, because deletion and picture setting change the tree they are
 * given. Trees are compared as RenderTree text, where indentation shows the depth and the number
 * in parentheses is the item's picture.
 */
#include "app/TreeModel.h"
#include "hierarchy/HierarchyTree.h"
#include "support/RenderTree.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

CTreeModel Sample()
{
    CTreeModel tree;
    // An item is its text, its picture and its children; here 0 goes with children and 3 with
    // none.
    tree.Roots() = {{"root", 0, {{"computing", 0, {{"network", 0, {{"neural net", 3, {}}}}}}, {"data", 3, {}}}}};
    return tree;
}

TEST(HierarchyTree, PathsOfAnItem)
{
    const CTreeModel tree = Sample();
    // The indices run from the root down, yet both lists leave the root out, so {0} has no texts
    // to give.
    EXPECT_EQ(HierarchyItemTexts(tree, {0, 0, 0, 0}), (std::vector<std::string>{"computing", "network", "neural net"}));
    EXPECT_EQ(TermPathList(tree, {0, 0, 0, 0}), (std::vector<std::string>{"neural net", "network", "computing"}));
    EXPECT_TRUE(HierarchyItemTexts(tree, {0}).empty());
}

TEST(HierarchyTree, DeletingAsksOnlyForTopTerms)
{
    const struct {
        const char* name;
        HierarchyItemPath item;
        std::deque<MessageResult> answers;
        bool deleted;
        std::string message;
        std::string tree;
    } cases[] = {
        {"root", {0}, {}, false, "Cannot delete the Root Item", "root(0)\n  computing(0)\n    network(0)\n"
                                                                 "      neural net(3)\n  data(3)\n"},
        {"top term, confirmed", {0, 0}, {MessageResult::Yes}, true,
         "This selected Item may have many children Items.\nAre you sure to DELETE IT ?", "root(0)\n  data(3)\n"},
        {"top term, refused", {0, 0}, {MessageResult::No}, false,
         "This selected Item may have many children Items.\nAre you sure to DELETE IT ?",
         "root(0)\n  computing(0)\n    network(0)\n      neural net(3)\n  data(3)\n"},
        {"deeper term, at once", {0, 0, 0}, {}, true, "", "root(0)\n  computing(0)\n  data(3)\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        CTreeModel tree = Sample();
        CScriptedPrompts prompts;
        prompts.answers = row.answers;
        EXPECT_EQ(DeleteHierarchyItem(tree, row.item, prompts), row.deleted);
        // The list is tested first because `front` on an empty one is undefined; the deeper term
        // is deleted without a message.
        EXPECT_EQ(prompts.messages.empty() ? "" : prompts.messages.front().text, row.message);
        EXPECT_EQ(RenderTree(tree), row.tree);
    }
}

TEST(HierarchyTree, RestoredItemsArePicturedByTheirChildren)
{
    CTreeModel tree = Sample();
    // "stray" starts with picture 0 and no children, so its 3 can only come from
    // SetHierarchyImages.
    tree.Roots().push_back({"stray", 0, {}});
    SetHierarchyImages(tree);
    EXPECT_EQ(RenderTree(tree),
              "root(0)\n  computing(0)\n    network(0)\n      neural net(3)\n  data(3)\nstray(3)\n");
}

}  // namespace

#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "app/TreeModel.h"
#include "hierarchy/HierarchyTexts.h"
#include "platform/Files.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(HierarchyTexts, ActionLogLines)
{
    const std::time_t time = 1'700'000'000;
    const std::string prefix = CActionLog::TimePrefix(time);
    EXPECT_EQ(HierarchyDoneLine(time), prefix + "Hierarchy Done");
    EXPECT_EQ(ClickTermLine(time, {"neural net", "network", "computing"}),
              prefix + "Click Term, neural net > network > computing");
    EXPECT_EQ(ExpandTermLine(time, true, {"computing", "network"}), prefix + "Expand Term, computing > network");
    EXPECT_EQ(ExpandTermLine(time, false, {"computing"}), prefix + "Collapse Term, computing");
    EXPECT_EQ(ExpandTermLine(time, true, {}), prefix + "Expand Term, <Root>");
}

TEST(HierarchyTexts, RootPathListAndFilters)
{
    const struct {
        int sourceMode;
        int indexingStyle;
        std::string pathList;
        std::string filter;
    } cases[] = {
        {1, 1, "[<Root>]", "Filter: "},
        {1, 2, "[neural][nets]", "Filter: +neural++nets+"},
        {2, 1, "[deep][learning]", "Filter: deep+learning"},
        {2, 2, "[deep][learning]", "Filter: deep+learning"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.sourceMode) + "/" + std::to_string(row.indexingStyle));
        CKorvelDoc document;
        document.sourceMode = row.sourceMode;
        document.indexingStyle = row.indexingStyle;
        document.query = " neural  nets ";  // trimmed and split at blanks for the path, kept for the filter
        document.searchKeywords = {"deep learning", "ai"};
        std::string pathList;
        for (const std::string& word : RootPathList(document)) pathList += "[" + word + "]";
        EXPECT_EQ(pathList, row.pathList);
        EXPECT_EQ(RootFilterText(document), row.filter);
    }
    EXPECT_EQ(FilterText({"neural net", "network"}), "Filter: neural net+network");
}

TEST(HierarchyTexts, ExportAsksForAFileAndReportsAFailure)
{
    CTreeModel tree;
    tree.Roots() = {{"root", 0, {{"A", 0, {{"B", 3, {}}}}}}};
    const CTempFolder folder;
    CScriptedPrompts prompts;
    prompts.fileToChoose = folder.Path() / "toc.txt";
    EXPECT_TRUE(ExportHierarchy(tree, prompts));
    EXPECT_EQ(prompts.fileDialogs, std::vector<std::string>{"save  Text files (*.txt) txt"});
    EXPECT_EQ(ReadWholeFile(folder.Path() / "toc.txt").value_or("(none)"), "A\r\n     B\r\n");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(prompts.statusTexts, std::vector<std::string>{"Exported 2 terms to " + (folder.Path() / "toc.txt").string()});

    prompts.fileToChoose = folder.Path() / "missing" / "toc.txt";
    EXPECT_FALSE(ExportHierarchy(tree, prompts));
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"Cannot export the TOC tree."});

    prompts.fileToChoose.reset();
    EXPECT_FALSE(ExportHierarchy(tree, prompts)) << "cancelled";
    EXPECT_EQ(prompts.messages.size(), 1u);
}

}  // namespace

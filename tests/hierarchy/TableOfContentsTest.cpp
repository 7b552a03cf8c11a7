/*
 * Checks how indented text becomes a tree under a named root, and how the files holding such text
 * are named and found. Trees are compared as RenderTree text, with 0 after an entry that has
 * children and 3 after one without. The files are made in a CTempFolder, one of them from
 * HierarchyExportText to show that an exported tree keeps its shape.
 */
#include "hierarchy/HierarchyTexts.h"
#include "hierarchy/TableOfContents.h"
#include "support/RenderTree.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(TableOfContents, LevelsComeFromLeadingBlanks)
{
    // Two blanks make one level and an odd one is dropped, so three blanks count as two. An entry
    // goes under the nearest earlier one of a lower level: after "A" and a "B" six blanks in, a
    // "C" two blanks in is still deeper than "A" and lands beside "B".
    const struct {
        const char* name;
        std::string text;
        std::string tree;
    } cases[] = {
        {"two blanks a level", "Chapter\n  Section\n  Section 2\nAppendix\n",
         "toc(0)\n  Chapter(0)\n    Section(3)\n    Section 2(3)\n  Appendix(3)\n"},
        {"three blanks count as two", "A\n   B\n  C\n", "toc(0)\n  A(0)\n    B(3)\n    C(3)\n"},
        {"empty file", "", "toc(0)\n"},
        {"empty lines passed over, a last line without its end", "A\n\n  B\n\nC",
         "toc(0)\n  A(0)\n    B(3)\n  C(3)\n"},
        {"a line far deeper goes under the entry before, the next under the nearest lower level",
         "A\n      B\n  C\nD\n", "toc(0)\n  A(0)\n    B(3)\n    C(3)\n  D(3)\n"},
        {"a line as deep as the deeper one stays beside it", "A\n    B\n    C\n",
         "toc(0)\n  A(0)\n    B(3)\n    C(3)\n"},
        {"a first line deeper than level 1 opens under the root", "    A\nB\n",
         "toc(0)\n  A(3)\n  B(3)\n"},
        {"text keeps its inner and trailing blanks", "A  b \n  c\n", "toc(0)\n  A  b (0)\n    c(3)\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RenderTree(ReadTableOfContents(row.text, "toc")), row.tree);
    }
}

TEST(TableOfContents, DisplayNameIsTheFileNameWithoutTxt)
{
    EXPECT_EQ(TocDisplayName("/home/ann/tocs/neural.txt"), "neural");
    EXPECT_EQ(TocDisplayName("C:\\tocs\\a.txt.txt"), "a");
    // Each ".txt" in exactly this case is taken out, even in the middle of the name, while ".TXT"
    // stays.
    EXPECT_EQ(TocDisplayName("my.txtfile.TXT"), "myfile.TXT");
    EXPECT_EQ(TocDisplayName("plain"), "plain");
}

TEST(TableOfContents, ReadsAnExportedHierarchyBack)
{
    CTreeModel tree;
    tree.Roots() = {{"root", 0, {{"A", 0, {{"B", 0, {{"C", 3, {}}}}, {"D", 3, {}}}}, {"E", 3, {}}}}};
    const CTempFolder folder;
    const auto file = folder.Path() / "export.txt";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is loaded.
    std::ofstream(file, std::ios::binary) << HierarchyExportText(tree);

    const auto read = LoadTableOfContents(file);
    ASSERT_TRUE(read);
    // Five blanks a level read back as two levels down, with the same shape.
    EXPECT_EQ(RenderTree(*read), "export(0)\n  A(0)\n    B(0)\n      C(3)\n    D(3)\n  E(3)\n");
    EXPECT_FALSE(LoadTableOfContents(folder.Path() / "missing.txt"));
}

TEST(TableOfContents, FolderListsItsTextFilesSorted)
{
    const CTempFolder folder;
    for (const char* name : {"b.txt", "a.TXT", "c.html", "notes"}) std::ofstream(folder.Path() / name) << "x\n";
    // A folder is left out even when its name ends in ".txt".
    std::filesystem::create_directory(folder.Path() / "d.txt");
    EXPECT_EQ(TocFilesIn(folder.Path()),
              (std::vector<std::string>{(folder.Path() / "a.TXT").string(), (folder.Path() / "b.txt").string()}));
    EXPECT_TRUE(TocFilesIn(folder.Path() / "none").empty());
}

}  // namespace

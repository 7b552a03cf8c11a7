#include "app/KorvelDoc.h"
#include "app/ProjectFile.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "support/FixedDictionary.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

/// A small project: one selected document, one term found in two documents, one value list and a
/// keyphrase tree of a root and a child.
void FillSmallProject(CKorvelDoc& document, ProjectTrees& trees)
{
    document.selectedDocuments = {"a"};
    const CFixedDictionary dictionary;
    document.termIndex.AddDocumentTerms(dictionary, {"neural network", "neural network", "neural network"}, 0);
    document.termIndex.AddDocumentTerms(dictionary, {"neural network"}, 2);
    document.termIndex.BuildValueLists();
    trees.keyphraseList.Roots() = {{"Root", 0, {{"child", 4, {}}}}};
}

TEST(ProjectFile, WritesTheArchiveFormatByteForByte)
{
    CKorvelDoc document;
    ProjectTrees trees;
    FillSmallProject(document, trees);
    const std::string expected =
        "\x01\x00"s "\x00"s "\x02\x00\x02\x00\x01\x00\x00\x00"s    // styles, empty query, counts
        "\x9A\x99\x99\x99\x99\x99\xE9\x3F"s                        // 0.8
        "\x00\x00\x01\x00\x01\x00\x1E\x00"s                        // match all, engine, source, results
        "\x00\x00"s "\x01\x00\x01" "a"s                            // no keywords; one document
        "\x01\x00\xFF\xFF\x01\x00\x05\x00" "CTerm"s                // one term, class 1, object 2
        "\x02\x00\xFF\xFF\x01\x00\x0A\x00" "CTerm_Item"s           // two items: class 3, object 4
        "\x00\x00\x03\x00"s "\x03\x80"s "\x02\x00\x01\x00"s        // then class 3 again, object 5
        "\x00\x00\x01\x00\x0E" "neural network"s                   // reserved, top level, name
        "\x01\x00\xFF\xFF\x01\x00\x0E\x00" "CTermValueList"s       // one value list: class 6, object 7
        "\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\xF0\x3F"s        // term 0, one value 1.0
        "Root\r\n\tchild\r\n$$$EndTermListView\r\n$$$EndOntologyView\r\n"s;
    EXPECT_EQ(WriteProjectFile(document, trees), expected);
}

TEST(ProjectFile, RoundTripsEveryLengthForm)
{
    CKorvelDoc document;
    ProjectTrees trees;
    FillSmallProject(document, trees);
    document.indexingStyle = 2;
    document.query = std::string(254, 'q');
    document.searchKeywords = {std::string(255, 'k'), std::string(0xFFFD, 'm'), std::string(0xFFFE, 'l'), ""};
    document.selectedDocuments.assign(0xFFFF, "doc");  // the count escape
    document.termIndex.Clear();
    document.termIndex.AddDocumentTerms(CFixedDictionary(), std::vector<std::string>(3, "t"), 70000);
    trees.conceptHierarchy.Roots() = {{"root", 0, {{"a", 3, {{"b", 0, {}}}}, {"c", 0, {}}}}};
    const std::string bytes = WriteProjectFile(document, trees);
    EXPECT_EQ(bytes.substr(2, 1), "\xFE") << "254 bytes still take the one-byte length";

    CKorvelDoc loaded;
    ProjectTrees loadedTrees;
    ReadProjectFile(bytes, loaded, loadedTrees);
    EXPECT_EQ(loaded.query, document.query);
    EXPECT_EQ(loaded.searchKeywords, document.searchKeywords);
    EXPECT_EQ(loaded.selectedDocuments.size(), 0xFFFFu);
    EXPECT_EQ(loaded.termIndex.Terms()[0]->Occurrences()[0].documentNumber, 70000 & 0xFFFF) << "low 16 bits";
    EXPECT_EQ(loadedTrees.conceptHierarchy.Roots()[0].children[0].children[0].text, "b");
    EXPECT_EQ(loadedTrees.conceptHierarchy.Roots()[0].children[0].image, 0) << "restored items show image 0";
    EXPECT_EQ(WriteProjectFile(loaded, loadedTrees), bytes);
}

/// A project file's archive part up to the term list, with the given item 12 and no documents.
std::string Header(const std::string& keywords = "\x00\x00"s)
{
    return "\x01\x00\x00\x02\x00\x02\x00\x01\x00\x00\x00"s "\x9A\x99\x99\x99\x99\x99\xE9\x3F"s
           "\x00\x00\x01\x00\x01\x00\x1E\x00"s + keywords + "\x00\x00"s;
}

const std::string kTermClass = "\xFF\xFF\x01\x00\x05\x00" "CTerm"s;
const std::string kEmptyTerm = "\x00\x00\x00\x00\x01\x00\x01" "t"s;  // no items, reserved, top level, name
const std::string kNoValueLists = "\x00\x00"s;

TEST(ProjectFile, BackReferencesShareObjectsAndWriteBackTheSame)
{
    // Two references to one term: the second is a back-reference to object 2.
    const std::string bytes = Header() + "\x02\x00"s + kTermClass + kEmptyTerm + "\x02\x00"s + kNoValueLists +
                              "$$$EndTermListView\r\n$$$EndOntologyView\r\n";
    CKorvelDoc document;
    ProjectTrees trees;
    ReadProjectFile(bytes, document, trees);
    ASSERT_EQ(document.termIndex.Terms().size(), 2u);
    EXPECT_EQ(document.termIndex.Terms()[0], document.termIndex.Terms()[1]);
    EXPECT_EQ(WriteProjectFile(document, trees), bytes);
}

TEST(ProjectFile, DamagedFilesAreRefusedAndChangeNothing)
{
    CKorvelDoc good;
    ProjectTrees goodTrees;
    FillSmallProject(good, goodTrees);
    const std::string valid = WriteProjectFile(good, goodTrees);
    const std::string archiveEnd = valid.substr(0, valid.find("Root"));

    std::vector<std::pair<std::string, std::string>> cases = {
        {"a count of 4 billion", Header("\xFF\xFF\xFF\xFF\xFF\xFF"s)},
        {"a string longer than the file", Header("\x01\x00\xFF\xFF\xFF\xFF\xFF\xFF\x7F"s)},
        {"a wide-character string", Header("\x01\x00\xFF\xFE\xFF"s)},
        {"another schema", Header() + "\x01\x00\xFF\xFF\x02\x00\x05\x00" "CTerm"s + kEmptyTerm + kNoValueLists},
        {"a class that is not ours", Header() + "\x01\x00\xFF\xFF\x01\x00\x05\x00" "CEvil"s + kEmptyTerm},
        {"a back-reference to nothing", Header() + "\x01\x00\x09\x00"s + kNoValueLists},
        {"a class never named", Header() + "\x01\x00\x05\x80"s + kEmptyTerm},
        {"a big back-reference to nothing", Header() + "\x01\x00\xFF\x7F\x00\x00\x01\x00"s},
        {"an empty term reference", Header() + "\x01\x00\x00\x00"s + kNoValueLists},
        {"a term where a value list belongs", Header() + "\x01\x00"s + kTermClass + kEmptyTerm + "\x01\x00\x01\x80"s},
        {"a back-reference to a term as a value list",
         Header() + "\x01\x00"s + kTermClass + kEmptyTerm + "\x01\x00\x02\x00"s},
        {"values beyond the file", Header() + "\x00\x00\x01\x00\xFF\xFF\x01\x00\x0E\x00" "CTermValueList"s
                                              "\x00\x00\xFF\xFF\xFF\xFF\xFF\x0F"s},
    };
    for (std::size_t length = 0; length < archiveEnd.size(); ++length)
        cases.push_back({"truncated to " + std::to_string(length), archiveEnd.substr(0, length)});

    for (const auto& [why, bytes] : cases) {
        SCOPED_TRACE(why);
        CKorvelDoc document;
        ProjectTrees trees;
        FillSmallProject(document, trees);
        document.query = "kept";
        EXPECT_THROW(ReadProjectFile(bytes, document, trees), ArchiveError);
        EXPECT_EQ(WriteProjectFile(document, trees).substr(0, 3), "\x01\x00\x04"s) << "the open project stays";
        EXPECT_EQ(document.selectedDocuments, std::vector<std::string>{"a"});
    }
}

TEST(ProjectFile, TreeSectionsFollowTheirIndentation)
{
    const struct {
        std::string section;
        std::string tree;  ///< rendered: each item as text with its children in brackets
    } cases[] = {
        {"\t\tA\r\n\t\t\tB\r\n\t\t\t\t\tC\r\n\t\t\t\t\tD\r\n\t\tE\r\n$$$EndTermListView\r\n", "A[B[C[D]]] E"},
        {"A\r\n\r\n\tB\r\n\tC\r\nZ\r\n$$$endtermlistview\r\nignored\r\n", "A[B C] Z"},   // end line ignoring case
        {"\tA\r\nB\r\n\tC\r\n", "A B C"},          // shallower than the base: top level; no end line
        {"", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.section);
        CArchiveReader archive(row.section, {});
        CTreeModel tree;
        tree.Roots() = {{"old", 0, {}}};
        tree.Load(archive, kKeyphraseTreeEnd);
        std::function<std::string(const std::vector<CTreeModel::Node>&)> render = [&](const auto& nodes) {
            std::string text;
            for (const auto& node : nodes) {
                text += (text.empty() ? "" : " ") + node.text;
                if (!node.children.empty()) text += "[" + render(node.children) + "]";
            }
            return text;
        };
        EXPECT_EQ(render(tree.Roots()), row.tree);
    }
}

TEST(ProjectFile, SaveAndOpenThroughThePrompts)
{
    EXPECT_EQ(DefaultProjectFileName("Brindlemark"), "Brindlemark.opj");
    EXPECT_EQ(DefaultProjectFileName("my project#2"), "my.opj");
    EXPECT_EQ(DefaultProjectFileName("a%b;c/d\\e"), "a.opj");

    const CTempFolder folder;
    CKorvelDoc document;
    ProjectTrees trees;
    FillSmallProject(document, trees);
    CScriptedPrompts prompts;
    EXPECT_FALSE(SaveProjectWithPrompt(document, trees, prompts)) << "cancelled";
    EXPECT_EQ(prompts.fileDialogs, std::vector<std::string>{"save Brindlemark.opj Korvel Files (.opj) opj"});

    prompts.fileToChoose = folder.Path() / "work.opj";
    ASSERT_TRUE(SaveProjectWithPrompt(document, trees, prompts));
    EXPECT_EQ(document.title, "work.opj");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "work.opj"), WriteProjectFile(document, trees));

    CKorvelDoc opened;
    ProjectTrees openedTrees;
    ASSERT_TRUE(OpenProjectWithPrompt(opened, openedTrees, prompts));
    EXPECT_EQ(opened.selectedDocuments, document.selectedDocuments);
    EXPECT_EQ(opened.title, "work.opj");

    prompts.fileToChoose = folder.Write("broken.opj", "\x01\x00");
    EXPECT_FALSE(OpenProjectWithPrompt(opened, openedTrees, prompts));
    EXPECT_NE(prompts.messages.back().text.find("Cannot open the project"), std::string::npos);
    EXPECT_EQ(opened.title, "work.opj");

    prompts.fileToChoose = folder.Path() / "no-such-folder" / "x.opj";
    EXPECT_FALSE(SaveProjectWithPrompt(document, trees, prompts));
    EXPECT_NE(prompts.messages.back().text.find("Cannot save the project"), std::string::npos);
}

}  // namespace

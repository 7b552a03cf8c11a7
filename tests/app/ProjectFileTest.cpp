/*
 * Exercises saving and loading of projects at two levels. At the lower one, WriteProjectFile turns
 * a document and its trees into bytes and ReadProjectFile turns them back, and the tests use
 * literal bytes, round trips and damaged input. At the upper one, the functions that ask the user
 * run with scripted answers in a temporary folder, and the tests look at the result, the files,
 * the messages and the document's path, title and modified flag. FillSmallProject supplies the
 * shared content, while Header and the constants after it are joined, in file order, into archives
 * made by hand.
 */
#include "app/KorvelDoc.h"
#include "app/ProjectFile.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "support/FileSizeLimit.h"
#include "support/FixedDictionary.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::string_literals;

/// A small project: one selected document, one term found in two documents, one value list and a
/// keyphrase tree of a root and a child.
void FillSmallProject(CKorvelDoc& document, ProjectTrees& trees)
{
    document.selectedDocuments = {"a"};
    const CFixedDictionary dictionary;
    // Three occurrences in document 0 and one in document 2 give the term two items, with counts 3
    // and 1. The byte-for-byte test spells both out, so a change here changes its expected bytes.
    document.termIndex.AddDocumentTerms(dictionary, {"neural network", "neural network", "neural network"}, 0);
    document.termIndex.AddDocumentTerms(dictionary, {"neural network"}, 2);
    document.termIndex.BuildValueLists();
    // The child's image 4 never reaches the file: a tree item is written as its text behind one
    // tab per level.
    trees.keyphraseList.Roots() = {{"Root", 0, {{"child", 4, {}}}}};
}

// Classes and objects draw their numbers from one running count: class 1, object 2, class 3,
// objects 4 and 5, class 6, object 7. The first use of a class is written as FF FF, a schema, a
// name length and the name. A later use is the class number with the high bit set, so 03 80 means
// one more object of class 3.
TEST(ProjectFile, WritesTheArchiveFormatByteForByte)
{
    CKorvelDoc document;
    ProjectTrees trees;
    FillSmallProject(document, trees);
    // Numbers have their low byte first. The s suffix is needed because the bytes hold zeros, at
    // which a plain literal turned into a string would end. Splitting the literal before the
    // letter a is needed too, since a hex escape takes in every hex digit that follows it.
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

// The strings sit on the edges of the length forms. Up to 254 the length is one byte; from 255 on,
// FF leads in a two-byte length, which reaches up to 0xFFFD. 0xFFFE would read as the mark of a
// wide-character string, so that length already needs the four-byte form.
TEST(ProjectFile, RoundTripsEveryLengthForm)
{
    CKorvelDoc document;
    ProjectTrees trees;
    FillSmallProject(document, trees);
    document.indexingStyle = 2;
    document.query = std::string(254, 'q');
    document.searchKeywords = {std::string(255, 'k'), std::string(0xFFFD, 'm'), std::string(0xFFFE, 'l'), ""};
    // Counts take two bytes, with FFFF as the sign that four more follow, so 0xFFFF is the
    // smallest count that needs the long form.
    document.selectedDocuments.assign(0xFFFF, "doc");  // the count escape
    // Without this the small project's own term would stay at position 0, where the checks below
    // look for the new one.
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
    // A document number has two bytes in the file, so 70000 comes back as 70000 - 65536 = 4464.
    EXPECT_EQ(loaded.termIndex.Terms()[0]->Occurrences()[0].documentNumber, 70000 & 0xFFFF) << "low 16 bits";
    EXPECT_EQ(loadedTrees.conceptHierarchy.Roots()[0].children[0].children[0].text, "b");
    EXPECT_EQ(loadedTrees.conceptHierarchy.Roots()[0].children[0].image, 0) << "restored items show image 0";
    // The second save gives the same bytes although the number and the images differ by now,
    // because the file holds only the low 16 bits of the one and nothing of the other.
    EXPECT_EQ(WriteProjectFile(loaded, loadedTrees), bytes);
}

/// A project file's archive part up to the term list, with the given item 12 and no documents.
std::string Header(const std::string& keywords = "\x00\x00"s)
{
    // The fixed bytes are those of the byte-for-byte test, from the styles to the eight bytes
    // before the keywords. The string ends with a document count of 0, so whatever a caller
    // appends has to begin with the term count.
    return "\x01\x00\x00\x02\x00\x02\x00\x01\x00\x00\x00"s "\x9A\x99\x99\x99\x99\x99\xE9\x3F"s
           "\x00\x00\x01\x00\x01\x00\x1E\x00"s + keywords + "\x00\x00"s;
}

// Naming the class here uses up number 1, which makes the first term after it object 2. The
// hand-made references below rely on these two numbers.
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
    // The entries are compared as pointers, so two separate terms with equal content would not
    // pass.
    EXPECT_EQ(document.termIndex.Terms()[0], document.termIndex.Terms()[1]);
    // Writing has to notice that the second entry is a term already written and put out 02 00
    // again; a second full copy would make the bytes differ.
    EXPECT_EQ(WriteProjectFile(document, trees), bytes);
}

TEST(ProjectFile, DamagedFilesAreRefusedAndChangeNothing)
{
    CKorvelDoc good;
    ProjectTrees goodTrees;
    FillSmallProject(good, goodTrees);
    const std::string valid = WriteProjectFile(good, goodTrees);
    // Only the part before the trees is cut into prefixes. A tree section may stop without its end
    // line and still load, so a cut inside the tree text need not raise an error.
    const std::string archiveEnd = valid.substr(0, valid.find("Root"));

    // Each case is well formed up to one broken point. 05 80 asks for class 5, 09 00 for object 9,
    // and FF 7F leads in a four-byte number, here 65536; none of these has been handed out. The
    // last case announces 0x0FFFFFFF = 268435455 values and supplies none. Only ArchiveError
    // passes, so an allocation failure caused by such a count would fail the test.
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
    // The lengths run from the empty file to one byte short of the whole archive part, so each
    // field is cut off at each of its bytes.
    for (std::size_t length = 0; length < archiveEnd.size(); ++length)
        cases.push_back({"truncated to " + std::to_string(length), archiveEnd.substr(0, length)});

    for (const auto& [why, bytes] : cases) {
        SCOPED_TRACE(why);
        CKorvelDoc document;
        ProjectTrees trees;
        FillSmallProject(document, trees);
        document.query = "kept";
        EXPECT_THROW(ReadProjectFile(bytes, document, trees), ArchiveError);
        // The third byte is the length of the query, 4 for "kept". The damaged inputs carry an
        // empty query, so a reader that filled the open document while still reading would leave 0
        // here.
        EXPECT_EQ(WriteProjectFile(document, trees).substr(0, 3), "\x01\x00\x04"s) << "the open project stays";
        EXPECT_EQ(document.selectedDocuments, std::vector<std::string>{"a"});
    }
}

TEST(ProjectFile, TreeSectionsFollowTheirIndentation)
{
    // The first line's tabs set the base level, and an item goes at most one level below the item
    // before it. In the first row the base is 2. C has 5 tabs, three above the base, but B is at
    // level 1, so C lands on level 2. D, also with 5 tabs, may then go to level 3 and becomes C's
    // child, not its sibling.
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
        // Loading has to replace what the tree held, which the row with the empty section shows
        // best: nothing is read, and the old item must still be gone.
        tree.Roots() = {{"old", 0, {}}};
        tree.Load(archive, kKeyphraseTreeEnd);
        // The type is written out as std::function because the lambda calls itself, which it could
        // not do through a variable declared with auto.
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
    // The title is cut at the first character that does not suit the name, a blank in the second
    // case and a percent sign in the third, and the rest is dropped, not replaced.
    EXPECT_EQ(DefaultProjectFileName("Brindlemark"), "Brindlemark.opj");
    EXPECT_EQ(DefaultProjectFileName("my project#2"), "my.opj");
    EXPECT_EQ(DefaultProjectFileName("a%b;c/d\\e"), "a.opj");

    const CTempFolder folder;
    CKorvelDoc document;
    ProjectTrees trees;
    FillSmallProject(document, trees);
    CScriptedPrompts prompts;
    // No file has been chosen in the scripted prompts yet, which stands for a dialog the user
    // cancels.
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

    // Two bytes cover only the styles, so reading stops at the query. The message is shown, and
    // the project opened before keeps its title.
    prompts.fileToChoose = folder.Write("broken.opj", "\x01\x00");
    EXPECT_FALSE(OpenProjectWithPrompt(opened, openedTrees, prompts));
    EXPECT_NE(prompts.messages.back().text.find("Cannot open the project"), std::string::npos);
    EXPECT_EQ(opened.title, "work.opj");

    opened.modified = true;
    prompts.fileToChoose = folder.Path() / "work.opj";
    ASSERT_TRUE(OpenProjectWithPrompt(opened, openedTrees, prompts));
    EXPECT_FALSE(opened.modified) << "a project just opened has nothing to save";
}

/// The files of a folder, each as "name" or "name/" for a folder, in name order.
std::string Listing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    // A directory iterator gives its entries in no particular order, so they are sorted to make
    // the listing comparable.
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) listing += (listing.empty() ? "" : " ") + name;
    return listing;
}

TEST(ProjectFile, SaveReplacesTheFileWholeThroughATemporaryBesideIt)
{
    const CTempFolder folder;
    const auto study = folder.Write("study.opj", "old project");
    // Owner-only access differs from what a new file gets under a usual umask such as 022, so a
    // save that only renamed a fresh file over the old one would be noticed.
    std::filesystem::permissions(study, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A leftover under the temporary's own name must be overwritten and must not stop the save.
    folder.Write("study.opj.saving", "what an interrupted save left");
    CKorvelDoc document;
    ProjectTrees trees;
    FillSmallProject(document, trees);
    document.modified = true;
    CScriptedPrompts prompts;
    prompts.fileToChoose = study;

    ASSERT_TRUE(SaveProjectWithPrompt(document, trees, prompts));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(ReadWholeFile(study), WriteProjectFile(document, trees));
    EXPECT_EQ(Listing(folder.Path()), "study.opj") << "the temporary is renamed away";
    EXPECT_EQ(std::filesystem::status(study).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "a replaced project keeps its permissions";
    EXPECT_EQ(document.pathName, study.string());
    EXPECT_EQ(document.title, "study.opj");
    EXPECT_FALSE(document.modified);
}

// Renaming onto the link's own path would put a plain file in place of the link and leave the
// shared file old. The save therefore has to work at the link's target, while the document keeps
// the path the user chose.
TEST(ProjectFile, SaveThroughALinkReplacesTheFileItPointsTo)
{
    const CTempFolder folder;
    const auto shared = folder.Write("shared/study.opj", "old project");
    std::filesystem::create_symlink(shared, folder.Path() / "study.opj");
    CKorvelDoc document;
    ProjectTrees trees;
    FillSmallProject(document, trees);
    CScriptedPrompts prompts;
    prompts.fileToChoose = folder.Path() / "study.opj";

    ASSERT_TRUE(SaveProjectWithPrompt(document, trees, prompts));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "study.opj")) << "the link stays a link";
    EXPECT_EQ(ReadWholeFile(shared), WriteProjectFile(document, trees));
    EXPECT_EQ(Listing(folder.Path() / "shared"), "study.opj");
    EXPECT_EQ(document.pathName, prompts.fileToChoose->string());
}

TEST(ProjectFile, FailedSaveLeavesTheOldFileAndTheDocumentAsTheyWere)
{
    // The reasons are the system's own error texts. The size limit plays the full disk, which is
    // why that row reads "File too large". At 40 bytes it strikes early: the small project needs
    // 46 bytes just to reach the end of its first class name.
    const struct {
        std::string why;
        std::string folderBefore;  ///< what the folder holds; names ending in '/' are folders
        std::string chosen;
        std::string reason;
        std::string folderAfter;
        std::size_t diskSpace = 0;  ///< the size a file may grow to while saving (0: no limit)
    } cases[] = {
        // Running as root, a read-only folder would not stop the write: a folder in the temporary's place does.
        {"the temporary cannot be created", "study.opj study.opj.saving/", "study.opj", "Is a directory",
         "study.opj study.opj.saving/"},
        {"the rename fails", "study.opj/ study.opj/inside", "study.opj", "Is a directory", "study.opj/"},
        {"the folder does not exist", "study.opj", "gone/study.opj", "No such file or directory", "study.opj"},
        {"the disk is full", "study.opj", "study.opj", "File too large", "study.opj", 40},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        const CTempFolder folder;
        // Splits the list at blanks. For the last name find returns npos, which min turns into the
        // size of the string; start then goes one past that size and the loop ends.
        for (std::size_t start = 0; start < row.folderBefore.size();) {
            const std::size_t end = std::min(row.folderBefore.find(' ', start), row.folderBefore.size());
            const std::string name = row.folderBefore.substr(start, end - start);
            if (name.ends_with('/'))
                std::filesystem::create_directory(folder.Path() / name);
            else
                folder.Write(name, "old project");
            start = end + 1;
        }
        CKorvelDoc document;
        ProjectTrees trees;
        FillSmallProject(document, trees);
        // Path and title differ from the chosen file's, so an update made before the save is known
        // to have worked would show up below.
        document.pathName = "/projects/earlier.opj";
        document.title = "earlier.opj";
        document.modified = true;
        CScriptedPrompts prompts;
        prompts.fileToChoose = folder.Path() / row.chosen;

        std::optional<CFileSizeLimit> full;
        if (row.diskSpace > 0) full.emplace(row.diskSpace);
        EXPECT_FALSE(SaveProjectWithPrompt(document, trees, prompts));
        // The limit surrounds the save alone. The old files were written before it, and it is
        // lifted before the checks.
        full.reset();
        EXPECT_EQ(prompts.MessageTexts(),
                  std::vector<std::string>{"Cannot save the project " + prompts.fileToChoose->string() + ": " +
                                           row.reason});
        EXPECT_EQ(Listing(folder.Path()), row.folderAfter);
        // In the row where the rename fails study.opj is a folder, so it has no content to
        // compare.
        if (std::filesystem::is_regular_file(folder.Path() / "study.opj")) {
            EXPECT_EQ(ReadWholeFile(folder.Path() / "study.opj"), "old project");
        }
        EXPECT_EQ(document.pathName, "/projects/earlier.opj");
        EXPECT_EQ(document.title, "earlier.opj");
        EXPECT_TRUE(document.modified);
    }
}

TEST(ProjectFile, ModifiedProjectIsSavedOnlyWhenTheUserSaysYes)
{
    // No lets the caller go on with the project still marked as modified, since nothing was saved.
    // A cancelled or failed save after Yes counts as staying, because going on would lose the
    // changes.
    const struct {
        bool modified;
        std::optional<MessageResult> answer;  ///< none: no question may be asked
        std::string saveAs;                   ///< the save dialog's answer ("": cancelled)
        std::string outcome;                  ///< "go on" or "stay", what was saved, whether still modified
    } cases[] = {
        {false, std::nullopt, "study.opj", "go on, nothing saved"},
        {true, MessageResult::Yes, "study.opj", "go on, saved study.opj"},
        {true, MessageResult::Yes, "", "stay, nothing saved, modified"},                 // the save dialog cancelled
        {true, MessageResult::Yes, "gone/study.opj", "stay, nothing saved, modified"},  // the save failed
        {true, MessageResult::No, "study.opj", "go on, nothing saved, modified"},
        {true, MessageResult::Cancel, "study.opj", "stay, nothing saved, modified"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.outcome);
        const CTempFolder folder;
        CKorvelDoc document;
        ProjectTrees trees;
        FillSmallProject(document, trees);
        // Only the title is set and no path, so Yes leads to the save dialog.
        document.title = "draft";
        document.modified = row.modified;
        CScriptedPrompts prompts;
        if (row.answer) prompts.answers.push_back(*row.answer);
        if (!row.saveAs.empty()) prompts.fileToChoose = folder.Path() / row.saveAs;

        const bool goOn = SaveModifiedProject(document, trees, prompts);
        const std::string saved = std::filesystem::exists(folder.Path() / "study.opj") ? "saved study.opj" : "nothing saved";
        EXPECT_EQ((goOn ? "go on, " : "stay, ") + saved + (document.modified ? ", modified" : ""), row.outcome);
        ASSERT_EQ(prompts.messages.empty(), !row.answer);
        if (row.answer) {
            EXPECT_EQ(prompts.messages[0].text, "Save changes to draft?");
            EXPECT_EQ(prompts.messages[0].caption, "");
        }
        // An answer left over would mean that the question was never put.
        EXPECT_TRUE(prompts.answers.empty());
    }
}

TEST(ProjectFile, AProjectWithItsFileIsSavedThereWithoutAsking)
{
    const CTempFolder folder;
    CKorvelDoc document;
    ProjectTrees trees;
    FillSmallProject(document, trees);
    document.pathName = (folder.Path() / "study.opj").string();
    document.title = "study.opj";
    document.modified = true;
    // No file is scripted, so if a dialog were opened it would count as cancelled and the save
    // would fail.
    CScriptedPrompts prompts;
    prompts.answers = {MessageResult::Yes};
    EXPECT_TRUE(SaveModifiedProject(document, trees, prompts));
    EXPECT_TRUE(prompts.fileDialogs.empty()) << "no file dialog";
    EXPECT_EQ(ReadWholeFile(folder.Path() / "study.opj"), WriteProjectFile(document, trees));
    EXPECT_FALSE(document.modified);
}

}  // namespace

/*
 * Checks how a CDocumentList is filled and edited, with the list rendered as one line of relative
 * paths in most tests. The fixture writes a small tree under docs, and the tests add to the list
 * by selected names, by whole folder or by confirmed paths. Selected names go through a lookup and
 * a type test, folders and confirmed paths don't, and a path already listed is not added again on
 * any of these ways. The editing test at the end works on invented paths and needs no files.
 */
#include <gtest/gtest.h>

#include "app/DocumentList.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

/// A folder tree of documents and other files, as a user's browser would show it.
class DocumentList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Add test looks at the whole path: a temp folder whose own name holds a mark would let
        // everything through.
        const std::string root = folder.Path().string();
        if (root.find(".htm") != std::string::npos || root.find("txt") != std::string::npos)
            GTEST_SKIP() << "the temp folder's name holds a document mark: " << root;
        // Names that share a stem exercise the lookup: "page" can mean page.htm or page.txt,
        // "notes" can mean notes.png or notes.txt. report.txt and REPORT.TXT must be two files, so
        // the tree needs a file system that tells case apart.
        for (const char* name : {"docs/report.txt", "docs/REPORT.TXT", "docs/UPPER.TXT", "docs/page.htm",
                                 "docs/page.txt", "docs/index.html", "docs/photo.png", "docs/notes.png",
                                 "docs/notes.txt", "docs/readme", "docs/txtfiles/LOG.DAT", "docs/txtfiles/REPORT.TXT",
                                 "docs/sub/deep.pdf", "docs/sub/inner/x.txt", "docs/sub/z.png"})
            folder.Write(name, "text");
    }

    fs::path Docs() const { return folder.Path() / "docs"; }

    /// The list as paths below the temp folder, one line.
    std::string Rendered(const CDocumentList& list) const
    {
        // No file name in the tree holds a blank, so a blank between paths keeps the line
        // unambiguous.
        std::string text;
        for (const std::string& path : list.Paths())
            text += (text.empty() ? "" : " ") + fs::path(path).lexically_relative(folder.Path()).string();
        return text;
    }

    CTempFolder folder;
};

TEST_F(DocumentList, AddTakesFoldersWholeAndFilesThatPassTheTypeTest)
{
    // A name is tried as given and then as the start of a longer name. The type test looks for
    // ".htm" or "txt" anywhere in the path, beside the extensions that have readers. So "notes"
    // skips notes.png and yields notes.txt, UPPER.TXT holds neither mark and fails, and "LOG"
    // yields LOG.DAT because the folder txtfiles supplies the "txt".
    const struct {
        std::string_view why;
        std::string_view in;  // below docs/
        std::vector<std::string> names;
        std::string_view expected;
    } cases[] = {
        {"a name shown with its extension", "", {"report.txt"}, "docs/report.txt"},
        {"a name shown without its extension is found with it", "", {"report"}, "docs/report.txt"},
        {"the same file twice is one entry", "", {"report", "report.txt", "report"}, "docs/report.txt"},
        {".htm and .html pass; of two matches that pass, the first is taken",
         "",
         {"page", "index.html"},
         "docs/page.htm docs/index.html"},
        {"an image is left out, the text beside it kept", "", {"photo.png", "report.txt"}, "docs/report.txt"},
        {"the first match fails the test, the next one passes", "", {"notes"}, "docs/notes.txt"},
        {"the test is case-sensitive", "", {"UPPER.TXT", "UPPER"}, ""},
        {"and the lookup too: REPORT is not report", "", {"REPORT"}, ""},
        {"txt in a folder name lets any file in it pass",
         "txtfiles",
         {"LOG", "REPORT.TXT"},
         "docs/txtfiles/LOG.DAT docs/txtfiles/REPORT.TXT"},
        {"a file without an extension fails the test", "", {"readme"}, ""},
        {"a name that is not there is passed over", "", {"ghost", "report"}, "docs/report.txt"},
        {"a folder brings every file below it, of every type, subfolders where they are met",
         "",
         {"sub"},
         "docs/sub/deep.pdf docs/sub/inner/x.txt docs/sub/z.png"},
        {"a folder and a file in it",
         "",
         {"sub/inner/x.txt", "sub"},
         "docs/sub/inner/x.txt docs/sub/deep.pdf docs/sub/z.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new list for each row, since paths left from an earlier row would be taken for
        // repeats.
        CDocumentList list;
        list.AddSelected(Docs() / c.in, c.names);
        EXPECT_EQ(Rendered(list), c.expected);
    }
}

TEST_F(DocumentList, AddTakesTheFormatsWithReadersByTheirLowerCaseExtension)
{
    // The folder name "formats" holds neither "txt" nor ".htm", so these files can pass by their
    // extension alone. scan.PDF is found for "scan" but fails on its capitals, and archive.zip has
    // no reader.
    for (const char* name : {"formats/paper.pdf", "formats/thesis.docx", "formats/draft.odt", "formats/book.epub",
                             "formats/scan.PDF", "formats/archive.zip"})
        folder.Write(name, "bytes");
    CDocumentList list;
    list.AddSelected(folder.Path() / "formats", {"paper", "thesis.docx", "draft", "book", "scan", "archive"});
    EXPECT_EQ(Rendered(list), "formats/paper.pdf formats/thesis.docx formats/draft.odt formats/book.epub");
}

TEST_F(DocumentList, AddFolderTakesEveryFileOnceInSortedOrder)
{
    // Sorting applies within each AddFolder call, not to the list as a whole: readme stays first,
    // then come the 3 files of sub, then the remaining 11 of docs, 15 in total. The second call
    // meets readme and the files of sub again and adds none of them twice.
    CDocumentList list({(Docs() / "readme").string()});
    list.AddFolder(Docs() / "sub");
    list.AddFolder(Docs());
    EXPECT_EQ(
        Rendered(list),
        "docs/readme docs/sub/deep.pdf docs/sub/inner/x.txt docs/sub/z.png docs/REPORT.TXT docs/UPPER.TXT "
        "docs/index.html docs/notes.png docs/notes.txt docs/page.htm docs/page.txt docs/photo.png docs/report.txt "
        "docs/txtfiles/LOG.DAT docs/txtfiles/REPORT.TXT");
    EXPECT_EQ(list.Count(), 15);
}

TEST_F(DocumentList, ANameAlreadyListedIsNotLookedUpAgain)
{
    // docs/notes doesn't exist on disk. The folder joined with the name already equals a listed
    // entry, so the search that would find notes.txt is not made.
    CDocumentList list({(Docs() / "notes").string()});
    list.AddSelected(Docs(), {"notes"});
    EXPECT_EQ(Rendered(list), "docs/notes") << "notes.txt stays out";
}

TEST_F(DocumentList, LinksToFoldersAreNotFollowed)
{
    // Following this link would lead from docs/sub back to docs and on into docs/sub again,
    // without end.
    fs::create_directory_symlink(Docs(), Docs() / "sub" / "loop");  // a link to an ancestor
    fs::create_directory_symlink(Docs() / "txtfiles", Docs() / "sub" / "elsewhere");
    fs::create_symlink(Docs() / "report.txt", Docs() / "sub" / "linked.txt");
    CDocumentList list;
    list.AddFolder(Docs() / "sub");
    EXPECT_EQ(Rendered(list), "docs/sub/deep.pdf docs/sub/inner/x.txt docs/sub/linked.txt docs/sub/z.png")
        << "links to files are files";

    // A link the user selects is opened, but the links met inside it are not.
    CDocumentList selected;
    // "loop" leads to docs, which holds the 15 files of the fixture plus sub/linked.txt, 16
    // together. The links loop and elsewhere met again inside sub add nothing.
    selected.AddSelected(Docs() / "sub", {"loop"});
    EXPECT_EQ(selected.Count(), 16);
    // The listed path runs through the link instead of being resolved to docs/REPORT.TXT.
    // REPORT.TXT is first because capitals sort before small letters.
    EXPECT_EQ(selected.Paths().front(), (Docs() / "sub/loop/REPORT.TXT").string());
}

TEST(DocumentListEditing, ConfirmedPathsAppendRemoveAndDuplicates)
{
    // A confirmed file is taken without the type test, even one that does not exist any more.
    CDocumentList list({"/a/1.png", "/a/2", "/a/1.png"});
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/a/1.png", "/a/2"})) << "a list handed in loses its repeats";
    // /a/2 is already listed and /a/3.bin comes twice in the same call; both kinds of repeat are
    // dropped, while /A/2 counts as a new path.
    list.AddConfirmed({"/a/3.bin", "/a/2", "/a/3.bin", "/A/2"});
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/a/1.png", "/a/2", "/a/3.bin", "/A/2"}))
        << "paths compare exactly";
    // The trailing slash makes this a different entry from /a/2, so the removal below takes out
    // one and leaves the other.
    list.AddConfirmed({"/a/2/"});
    EXPECT_TRUE(list.Contains("/a/2/"));
    list.Remove("/a/2");
    // Removing a path that isn't listed changes nothing.
    list.Remove("/not/there");
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/a/1.png", "/a/3.bin", "/A/2", "/a/2/"}));
    EXPECT_EQ(list.Count(), 4);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    // RemoveAll must also forget which paths were seen, or this one would be turned away as a
    // repeat.
    list.AddConfirmed({"/a/2"});
    EXPECT_EQ(list.Count(), 1) << "a removed path can come back";
}

}  // namespace

/*
 * Runs CollectDocuments and PrepareTempFolder against real files in a temp folder that each test
 * builds for itself. The collecting tests go through Collected, which flattens the result to one
 * line of relative paths, so order, repeats and the error text are compared as one string. The
 * temp folder tests call PrepareTempFolder and then look at the disk, because the call hands back
 * nothing they check.
 */
#include "app/DocumentFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

/// The documents found, as paths below the temp folder, or the error text.
std::string Collected(const CTempFolder& folder, const std::vector<std::string>& paths)
{
    std::string error;
    const auto documents = CollectDocuments(paths, error);
    // A null result means failure, which differs from an empty list: naming no paths gives "", a
    // missing path gives "error: ...".
    if (!documents) return "error: " + error;
    std::string text;
    for (const std::string& path : *documents)
        text += (text.empty() ? "" : " ") + fs::path(path).lexically_relative(folder.Path()).string();
    return text;
}

TEST(CollectDocuments, NamedFilesAsTheyAreFoldersSearchedForDocuments)
{
    CTempFolder folder;
    // sub.txt stands beside the folder sub to pin down the sort order. Paths are compared as plain
    // text, where '.' comes before '/', so c/sub.txt precedes c/sub/d.txt; comparing folder by
    // folder would turn them round. Capitals sort first, hence A.HTML before b.txt.
    for (const char* name :
         {"c/b.txt", "c/A.HTML", "c/page.Htm", "c/notes", "c/photo.png", "c/.hidden.txt", "c/.git/x.txt",
          "c/keyphrase_outputs/b_keyphrase.txt", "c/sub/d.txt", "c/sub/keyphrase_outputs/d_keyphrase.txt", "c/sub.txt",
          "c/paper.PDF", "c/thesis.docx", "c/draft.odt", "c/book.epub", "c/archive.zip"})
        folder.Write(name, "text");
    // If the walk followed this link, d.txt would be listed a second time as c/linked/d.txt.
    fs::create_directory_symlink(folder.Path() / "c/sub", folder.Path() / "c/linked");
    const std::string root = folder.Path().string();
    // Relative to the directory the test runs in, so the case passes only if relative paths are
    // resolved against that directory.
    const std::string relative = fs::path(root + "/c/photo.png").lexically_relative(fs::current_path()).string();

    const struct {
        std::string_view why;
        std::vector<std::string> paths;
        std::string expected;
    } cases[] = {
        {"a folder: documents of any case and without extension, PDF, office and EPUB files, sorted by path, no "
         "hidden entries, no keyphrase_outputs, no links to folders",
         {root + "/c"},
         "c/A.HTML c/b.txt c/book.epub c/draft.odt c/notes c/page.Htm c/paper.PDF c/sub.txt c/sub/d.txt "
         "c/thesis.docx"},
        {"a named file is taken whatever its type, made absolute and normal",
         {root + "/c/sub/../photo.png", relative, root + "/c/.hidden.txt"},
         "c/photo.png c/photo.png c/.hidden.txt"},
        {"paths keep their order", {root + "/c/sub", root + "/c/b.txt"}, "c/sub/d.txt c/b.txt"},
        {"a missing path stops the walk with the path as given",
         {root + "/c/b.txt", "no/such/place"},
         "error: no/such/place: no such file or folder"},
        {"only folders met in the walk are passed over, not one named",
         {root + "/c/sub/keyphrase_outputs"},
         "c/sub/keyphrase_outputs/d_keyphrase.txt"},
        {"nothing named, nothing found", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Collected(folder, c.paths), c.expected);
    }
}

TEST(PrepareTempFolder, DeletesFilesAndKeepsSubfolders)
{
    CTempFolder folder;
    folder.Write("outside/kept.txt", "a link's target");
    const fs::path program = folder.Path() / "my program 2.0";  // blanks and dots in the program folder
    fs::create_directory(program);
    const fs::path temp = program / "temp";

    PrepareTempFolder(program);
    ASSERT_TRUE(fs::is_directory(temp)) << "made when missing";
    folder.Write("my program 2.0/temp/page 1.htm", "<p>");
    folder.Write("my program 2.0/temp/.hidden", "");
    folder.Write("my program 2.0/temp/cache/keep.txt", "kept");
    fs::create_directory(temp / "empty");
    fs::create_symlink(folder.Path() / "outside", temp / "to a folder");
    fs::create_symlink(folder.Path() / "gone", temp / "dangling");

    // The second call meets a folder already emptied of files and must leave the subfolders as
    // they are.
    PrepareTempFolder(program);
    PrepareTempFolder(program);
    std::vector<std::string> left;
    // The iterator doesn't enter linked folders by default, so a link left behind would show up
    // here under its own name. cache/keep.txt must survive: files are deleted directly in temp,
    // not below its subfolders.
    for (const auto& entry : fs::recursive_directory_iterator(temp)) left.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, std::vector<std::string>({"cache", "empty", "keep.txt"}));
    EXPECT_TRUE(fs::exists(folder.Path() / "outside/kept.txt")) << "a link is removed, not what it points at";
}

TEST(PrepareTempFolder, FailuresAreIgnored)
{
    CTempFolder folder;
    // Three obstacles follow: a file where the program folder belongs, a program folder that
    // doesn't exist, and a file that already has the name temp. The last one must also still be
    // there afterwards.
    const fs::path file = folder.Write("program", "a file where the program folder should be");
    EXPECT_NO_THROW(PrepareTempFolder(file));
    EXPECT_NO_THROW(PrepareTempFolder(folder.Path() / "missing"));
    folder.Write("p/temp", "a file where the temp folder should be");
    EXPECT_NO_THROW(PrepareTempFolder(folder.Path() / "p"));
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "p/temp"));
}

}  // namespace

/*
 * Checks the settings file behind CProfile: what is read, what is refused, and how a write treats
 * the file already there. Tests mostly write through one CProfile and then look through a second
 * one or at the raw text, so that values held in memory cannot hide a faulty file. Each works in a
 * CTempFolder of its own. CScopedVariable changes the environment for the tests of the default
 * location and puts it back afterwards.
 */
#include "platform/Files.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

namespace fs = std::filesystem;

TEST(Profile, ValuesComeBackThroughANewProfileOnTheSameFile)
{
    CTempFolder folder;
    // Neither parent folder exists, so the first write has to create both.
    const fs::path file = folder.Path() / "not yet/made/profile.ini";
    {
        // The block ends this profile before the next one is made, so the later values can only
        // come from the file.
        CProfile profile(file);
        profile.SetInt("Settings", "X", 120);
        profile.SetInt("Settings", "Y", -40);
        // The value holds an equals sign, a semicolon and a hash: a line is split at its first
        // equals sign, and comment marks count only at the start of a line.
        profile.SetString("Engines", "Host", "search.example=1; #2");
        profile.SetString("Engines", "Empty", "");
        EXPECT_EQ(profile.GetInt("Settings", "X", 0), 120);
    }
    const CProfile profile(file);
    EXPECT_EQ(profile.GetInt("Settings", "X", 0), 120);
    EXPECT_EQ(profile.GetInt("Settings", "Y", 0), -40);
    EXPECT_EQ(profile.GetString("Engines", "Host"), "search.example=1; #2");
    // The fallback is for a key that is absent, not for one stored with nothing after the equals
    // sign.
    EXPECT_EQ(profile.GetString("Engines", "Empty", "fallback"), "") << "an empty value is a value";
    EXPECT_EQ(profile.GetInt("settings", "X", 7), 7) << "sections compare exactly";
    EXPECT_EQ(profile.GetInt("Settings", "x", 7), 7) << "keys compare exactly";
    std::vector<std::string> files;
    // A name beside "profile.ini" would be a temporary file that the write failed to rename or
    // remove.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"profile.ini"}) << "no temporary file is left behind";
}

TEST(Profile, AMissingFileIsAnEmptyProfile)
{
    CTempFolder folder;
    const CProfile profile(folder.Path() / "profile.ini");
    EXPECT_EQ(profile.GetInt("Settings", "X", 33), 33);
    EXPECT_EQ(profile.GetString("Settings", "X", "none"), "none");
    EXPECT_TRUE(profile.RecentFiles().empty());
    EXPECT_FALSE(fs::exists(profile.File())) << "reading writes nothing";
}

TEST(Profile, LinesThatAreNotSectionsOrKeysArePassedOver)
{
    CTempFolder folder;
    // The text mixes CR LF and LF ends, keys before any section, damaged section lines, a repeated
    // section and a last line without an end. Each oddity should cost only itself or the keys
    // under it, while the sound lines around it are still read.
    const fs::path file = folder.Write("profile.ini",
                                       "key=before any section\r\n"
                                       "[Settings]\r\n"
                                       "X=120\r\n"
                                       "\r\n"
                                       "no equals sign\n"
                                       "=a value without a key\n"
                                       "; Y=1\n"
                                       "# Y=2\n"
                                       "Y=3\n"
                                       "Y=4\n"
                                       "Big=99999999999\n"
                                       "Half=12px\n"
                                       "Spaced= 5\n"
                                       " Lead=6\n"
                                       "Binary=\x01\xff\n"
                                       "[Broken\n"
                                       "Lost=1\n"
                                       "[]\n"
                                       "Lost=2\n"
                                       "[Recent File List]\n"
                                       "File1=/a.kpx\n"
                                       "File2=\n"
                                       "File3=/c.kpx\n"
                                       "File5=/e.kpx\n"
                                       "[Settings]\n"
                                       "Last=no line end");
    const CProfile profile(file);
    // The fallback "-" occurs nowhere as a value in the file, so getting it back proves that the
    // key was not found.
    const struct {
        std::string_view section, key;
        std::string expected;
    } cases[] = {
        {"Settings", "X", "120"},  // CR LF line ends read as LF
        {"Settings", "Y", "4"},    // comments are not keys; the last of two wins
        {"Settings", "Big", "99999999999"},
        {"Settings", "Spaced", " 5"},  // values are kept as written
        {"Settings", " Lead", "6"},
        {"Settings", "Binary", "\x01\xff"},
        {"Settings", "Last", "no line end"},  // a section met twice is one section
        {"", "key", "-"},
        {"Settings", "", "-"},
        {"Broken", "Lost", "-"},  // keys under a damaged section line are not filed elsewhere
        {"Settings", "Lost", "-"},
        {"", "Lost", "-"},
        {"Recent File List", "Lost", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + std::string(c.key));
        EXPECT_EQ(profile.GetString(c.section, c.key, "-"), c.expected);
    }
    EXPECT_EQ(profile.GetInt("Settings", "X", -1), 120);
    // A number counts only if the whole value is one that fits an int: "99999999999" is too large,
    // "12px" has text after it and " 5" a blank before it. Each of them gives the fallback, not a
    // part of the number.
    for (std::string_view key : {"Big", "Half", "Spaced", "Binary", "Missing"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(profile.GetInt("Settings", key, -1), -1) << "not a whole int";
    }
    // The empty File2 is passed over without ending the list, and File5 lies beyond the four
    // places that are read.
    EXPECT_EQ(profile.RecentFiles(), (std::vector<std::string>{"/a.kpx", "/c.kpx"}));
}

TEST(Profile, RecentFilesNewestFirstWithoutRepeatsAtMostFour)
{
    CTempFolder folder;
    const fs::path file = folder.Path() / "profile.ini";
    CProfile profile(file);
    // Five paths go into four places, so the first one added, "/p/a.kpx", drops out.
    for (const char* path : {"/p/a.kpx", "/p/b.kpx", "/p/c.kpx", "/p/d.kpx", "/p/e.kpx"}) profile.AddRecentFile(path);
    EXPECT_EQ(profile.RecentFiles(), (std::vector<std::string>{"/p/e.kpx", "/p/d.kpx", "/p/c.kpx", "/p/b.kpx"}));
    // A path already listed moves to the front, and the others keep their order; nothing drops out
    // because the count stays at four.
    profile.AddRecentFile("/p/c.kpx");
    EXPECT_EQ(profile.RecentFiles(), (std::vector<std::string>{"/p/c.kpx", "/p/e.kpx", "/p/d.kpx", "/p/b.kpx"}));
    // Paths compare with case, so "C.kpx" is a new entry beside "c.kpx" and pushes out "/p/b.kpx",
    // the oldest.
    profile.AddRecentFile("/p/C.kpx");
    EXPECT_EQ(profile.RecentFiles(), (std::vector<std::string>{"/p/C.kpx", "/p/c.kpx", "/p/e.kpx", "/p/d.kpx"}));
    EXPECT_EQ(ReadWholeFile(file),
              "[Recent File List]\nFile1=/p/C.kpx\nFile2=/p/c.kpx\nFile3=/p/e.kpx\nFile4=/p/d.kpx\n");
}

TEST(Profile, ALineBreakInAValueAddsNoKey)
{
    CTempFolder folder;
    const fs::path file = folder.Path() / "profile.ini";
    CProfile profile(file);
    profile.SetString("Settings", "Host", "kept");
    // Written as it stands, this value would put "X=1" on a line of its own, to be read back as
    // another key. The whole change is refused, so the earlier "kept" stays rather than a
    // shortened value.
    profile.SetString("Settings", "Host", "evil\nX=1");
    // A lone carriage return is refused as well as a line feed.
    profile.SetString("Settings", "Host", "evil\r[Other]");
    profile.SetString("Settings", "X\nY", "1");
    // The rule covers section names and keys too, not just values.
    profile.SetString("Settings]\n[Other", "Y", "1");
    // There is no line break here, but a key that begins with a bracket would make a line that
    // looks like a section.
    profile.SetString("Settings", "[Other]", "1");
    profile.AddRecentFile("/a\nFile2=/b");
    EXPECT_EQ(profile.GetString("Settings", "Host"), "kept");
    // The exact text also shows that the refused recent file left no empty "[Recent File List]"
    // section behind.
    EXPECT_EQ(ReadWholeFile(file), "[Settings]\nHost=kept\n");
}

TEST(Profile, TwoRunningCopiesKeepEachOthersChanges)
{
    CTempFolder folder;
    const fs::path file = folder.Path() / "profile.ini";
    CProfile first(file);
    // Both profiles are made before the file exists, so neither starts out knowing the other's
    // values. Each write must therefore take in what the file holds by then: if `second` wrote
    // only its own values, X would be lost, and the recent file added through `first` must
    // likewise leave Y in place.
    CProfile second(file);
    first.SetInt("Settings", "X", 1);
    second.SetInt("Settings", "Y", 2);
    first.AddRecentFile("/a.kpx");
    const CProfile third(file);
    EXPECT_EQ(third.GetInt("Settings", "X", 0), 1);
    EXPECT_EQ(third.GetInt("Settings", "Y", 0), 2);
    EXPECT_EQ(third.RecentFiles(), std::vector<std::string>{"/a.kpx"});
}

TEST(Profile, AWriteThatFailsIsSilentAndKeepsTheOldFile)
{
    CTempFolder folder;
    // A folder where the profile should be: the rename fails after the temporary file is written.
    fs::create_directories(folder.Path() / "profile.ini" / "inside");
    CProfile profile(folder.Path() / "profile.ini");
    EXPECT_NO_THROW(profile.SetInt("Settings", "X", 5));
    EXPECT_EQ(profile.GetInt("Settings", "X", 0), 5) << "this run still has it";
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) left.push_back(entry.path().filename());
    // The two are "profile.ini" and "inside"; a temporary file left after the failed rename would
    // make three.
    EXPECT_EQ(left.size(), 2u) << "nothing but the folders";

    // A file where the profile's folder should be.
    const fs::path file = folder.Write("config", "not a folder");
    // The path runs through an ordinary file, so the profile's folder cannot be created and the
    // write fails earlier than in the case above.
    CProfile blocked(file / "profile.ini");
    EXPECT_NO_THROW(blocked.AddRecentFile("/a.kpx"));
    EXPECT_EQ(ReadWholeFile(file), "not a folder");
}

TEST(Profile, ALinkedProfileIsWrittenWhereItLives)
{
    CTempFolder folder;
    const fs::path real = folder.Write("dotfiles/profile.ini", "[Settings]\nX=1\n");
    fs::create_directory(folder.Path() / "config");
    // A rename onto the link itself would put a plain file in its place and leave the real one
    // unchanged, so the write has to go to the link's target.
    fs::create_symlink(real, folder.Path() / "config/profile.ini");
    CProfile profile(folder.Path() / "config/profile.ini");
    profile.SetInt("Settings", "Y", 2);
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "config/profile.ini"));
    EXPECT_EQ(ReadWholeFile(real), "[Settings]\nX=1\nY=2\n");
}

/// Sets or clears an environment variable for the length of a test.
class CScopedVariable {
public:
    CScopedVariable(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, because the pointer from getenv may no longer
        // hold it after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, which is not the same as setting it to an empty text;
        // the 1 lets setenv replace an existing value.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty `old_` means that the variable was not set before, so it is removed again.
    ~CScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would restore the variable a second time, perhaps in the middle of another test.
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Profile, DefaultFileFollowsTheConfigFolderOfTheUser)
{
    // Only an absolute XDG_CONFIG_HOME is used; when it is unset, empty or relative, ".config"
    // under HOME takes its place.
    const struct {
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/x/config", "/home/u", "/x/config/brindlemark/profile.ini"},
        {nullptr, "/home/u", "/home/u/.config/brindlemark/profile.ini"},
        {"", "/home/u", "/home/u/.config/brindlemark/profile.ini"},
        {"relative/config", "/home/u", "/home/u/.config/brindlemark/profile.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        const CScopedVariable xdg("XDG_CONFIG_HOME", c.xdg);
        const CScopedVariable home("HOME", c.home);
        EXPECT_EQ(CProfile::DefaultFile().string(), c.expected);
    }
    // Without HOME the passwd entry names the home folder.
    const CScopedVariable xdg("XDG_CONFIG_HOME", nullptr);
    const CScopedVariable home("HOME", nullptr);
    const fs::path file = CProfile::DefaultFile();
    // The home folder depends on the account running the test, so only the absolute path and its
    // ending can be checked.
    EXPECT_TRUE(file.is_absolute()) << file;
    EXPECT_TRUE(file.string().ends_with("/.config/brindlemark/profile.ini")) << file;
}

}  // namespace

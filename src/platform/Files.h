#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The bytes of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
/// The same, telling why a file cannot be read ("Permission denied", "not a regular file").
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& whyNot);

/// A regular file mapped read-only into memory, its bytes used in place until it is destroyed.
class CMappedFile {
public:
    /// The mapping of a regular file, or nothing when it cannot be opened or mapped.
    static std::unique_ptr<CMappedFile> Open(const std::filesystem::path& file);
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    std::string_view Bytes() const { return bytes_; }

private:
    explicit CMappedFile(std::string_view bytes) : bytes_(bytes) {}
    std::string_view bytes_;
};

/// The bytes as a file opened in text mode reads them: CR LF arrives as LF.
std::string InTextMode(std::string_view bytes);
/// InTextMode in place.
void DropCarriageReturnsOfLineEnds(std::string& text);

/// The folder of the running program's executable.
std::filesystem::path ProgramDirectory();

/// The user's home folder: $HOME, or the password entry's when HOME is unset or empty.
std::optional<std::string> HomeFolder();

/// The user's XDG base folder the variable names (XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_STATE_HOME),
/// or its default path under the home folder when the variable is unset or relative.
std::filesystem::path XdgBaseFolder(const char* variable, const std::filesystem::path& defaultInHome);

/// Where the program reads its own data and writes its working files.
struct ProgramFolders {
    std::filesystem::path program;  ///< the executable's folder; the downloader programs sit beside it
    std::filesystem::path data;     ///< holds the dictionary folder dict/
    std::filesystem::path work;     ///< holds temp/, the pages written for the browser
    std::filesystem::path log;      ///< holds the action log Korvel.log
};

/// A program run from its build folder (the executable's folder holds dict/ and can be written)
/// keeps everything there. An installed program reads its data from the install's
/// share/brindlemark and writes to the user's XDG cache and state folders (made when missing),
/// never to a system folder; so does a build folder the user cannot write, whose dict/ is read
/// where it is when no installed data lies beside it.
ProgramFolders LocateProgramFolders();

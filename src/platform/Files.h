#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The bytes of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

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

/// The folder of the running program: every file of the program is found from it.
std::filesystem::path ProgramDirectory();

#pragma once

#include <filesystem>

/// Makes a folder the working folder for as long as it lives, so that a program the test starts
/// sees paths relative to it.
class CWorkingFolder {
public:
    explicit CWorkingFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CWorkingFolder() { std::filesystem::current_path(before_); }
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

private:
    std::filesystem::path before_;
};

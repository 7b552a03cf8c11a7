#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The per-user profile: an ini-style file of sections and keys ("[Settings]", "X=120"). It holds
/// the progress window's position and the recent project list. Read whole at construction;
/// every change is written back at once (through a temporary file renamed into place), so
/// that two running copies lose no more than each other's last change.
class CProfile {
public:
    /// The profile file of this user: $XDG_CONFIG_HOME (or ~/.config) /brindlemark/profile.ini.
    static std::filesystem::path DefaultFile();

    /// Reads the file; a missing or unreadable file is an empty profile.
    explicit CProfile(std::filesystem::path file);

    int GetInt(std::string_view section, std::string_view key, int fallback) const;
    void SetInt(std::string_view section, std::string_view key, int value);
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view section, std::string_view key, std::string_view value);

    /// The recent project files, newest first (at most four).
    std::vector<std::string> RecentFiles() const;
    /// Puts the file first in the recent list, dropping an older entry of it and the fifth.
    void AddRecentFile(const std::string& path);

    const std::filesystem::path& File() const { return file_; }

private:
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> sections_;
};

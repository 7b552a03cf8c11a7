#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

/// The action log: one line per user action of note, appended to "Korvel.log" in the log
/// folder (see ProgramFolders), each line ended by CR LF. Nothing reads it back.
class IUserPrompts;

class CActionLog {
public:
    explicit CActionLog(const std::filesystem::path& logFolder)
        : file_(logFolder / "Korvel.log")
    {
    }

    /// Appends the line; false when the file cannot be written (the caller reports it and goes on).
    bool Write(std::string_view line) const;
    const std::filesystem::path& File() const { return file_; }

    /// Appends the line, telling the user when the file cannot be written; the action goes on.
    void Write(std::string_view line, IUserPrompts& prompts) const;

    /// "%Y-%m-%d %H:%M:%S, " in local time: the start of every line.
    static std::string TimePrefix(std::time_t time);

private:
    std::filesystem::path file_;
};

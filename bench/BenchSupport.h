#pragma once

// What the benchmarks share: the dictionary beside the program, the resident size, a quiet user.

#include "platform/Files.h"
#include "platform/Ports.h"
#include "text/Dictionary.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

/// The dictionary generated beside the benchmark programs, loaded once.
inline const CDictionary& ProgramDictionary()
{
    static const CDictionary dictionary = [] {
        CDictionary loaded(ProgramDirectory() / "dict");
        if (!loaded.LoadDictionary()) throw std::runtime_error("the dictionary beside the program does not load");
        return loaded;
    }();
    return dictionary;
}

/// The process's resident size in MB.
inline double ResidentMB()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) / (1024.0 * 1024.0);
}

/// A user who is never asked anything, never cancels, and whose messages are counted: a benchmark
/// run that shows one has failed.
class CQuietPrompts final : public IUserPrompts {
public:
    MessageResult ShowMessage(std::string_view, std::string_view, MessageButtons) override
    {
        ++messages;
        return MessageResult::Ok;
    }
    void SetStatusText(std::string_view) override {}
    std::unique_ptr<IProgress> OpenProgress(std::string_view) override { return std::make_unique<CNullProgress>(); }
    std::optional<std::filesystem::path> ChooseFileToSave(std::string_view, std::string_view, std::string_view,
                                                          std::string_view) override
    {
        return {};
    }
    std::optional<std::filesystem::path> ChooseFileToOpen(std::string_view, std::string_view) override { return {}; }

    int messages = 0;
};

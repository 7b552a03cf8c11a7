#pragma once

#include "platform/Ports.h"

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

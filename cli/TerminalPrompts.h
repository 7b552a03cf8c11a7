#pragma once

#include "platform/Ports.h"

/// The user of the command-line tool: messages go to stderr, the progress window becomes a
/// progress bar on stderr when it is a terminal. Nothing can be cancelled.
class CTerminalPrompts final : public IUserPrompts {
public:
    MessageResult ShowMessage(std::string_view text, std::string_view caption, MessageButtons buttons) override;
    void SetStatusText(std::string_view) override {}
    std::unique_ptr<IProgress> OpenProgress(std::string_view title) override;
    /// The command line names its files: there is nothing to choose.
    std::optional<std::filesystem::path> ChooseFileToSave(std::string_view, std::string_view, std::string_view,
                                                          std::string_view) override
    {
        return {};
    }
    std::optional<std::filesystem::path> ChooseFileToOpen(std::string_view, std::string_view) override { return {}; }

    /// How many messages were shown: each one tells of something that went wrong.
    int MessagesShown() const { return messagesShown_; }

private:
    int messagesShown_ = 0;
};

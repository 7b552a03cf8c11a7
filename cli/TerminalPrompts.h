#pragma once

#include "platform/Ports.h"

/// The user of the command-line tool: messages go to stderr, the progress window becomes a
/// progress bar on stderr when it is a terminal. Nothing can be cancelled.
class CTerminalPrompts final : public IUserPrompts {
public:
    MessageResult ShowMessage(std::string_view text, std::string_view caption, MessageButtons buttons) override;
    void SetStatusText(std::string_view) override {}
    std::unique_ptr<IProgress> OpenProgress(std::string_view title) override;

    /// How many messages were shown: each one tells of something that went wrong.
    int MessagesShown() const { return messagesShown_; }

private:
    int messagesShown_ = 0;
};

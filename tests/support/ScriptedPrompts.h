#pragma once

#include "platform/Ports.h"

#include <string>
#include <vector>

/// Stands in for the user: records every message, status text and progress call, and cancels the
/// progress window at a chosen step.
class CScriptedPrompts final : public IUserPrompts {
public:
    struct Message {
        std::string text;
        std::string caption;
    };

    std::vector<Message> messages;
    std::vector<std::string> statusTexts;
    std::vector<std::string> progressEvents;  ///< "open <title>", "message <text>", "advance", ...
    int cancelAtAdvance = 0;                  ///< cancel when Advance is called this many times (0: never)

    MessageResult ShowMessage(std::string_view text, std::string_view caption, MessageButtons) override
    {
        messages.push_back({std::string(text), std::string(caption)});
        return MessageResult::Ok;
    }
    void SetStatusText(std::string_view text) override { statusTexts.emplace_back(text); }
    std::unique_ptr<IProgress> OpenProgress(std::string_view title) override;

    /// The message texts alone, in order.
    std::vector<std::string> MessageTexts() const;
};

#pragma once

#include "platform/Ports.h"

#include <deque>
#include <stdexcept>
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
    std::deque<MessageResult> answers;  ///< the answers to the questions asked, in order
    std::vector<std::string> statusTexts;
    std::vector<std::string> progressEvents;  ///< "open <title>", "message <text>", "advance", ...
    int cancelAtAdvance = 0;                  ///< cancel when Advance is called this many times (0: never)
    std::optional<std::filesystem::path> fileToChoose;  ///< the answer of the file dialogs (none: cancel)
    std::vector<std::string> fileDialogs;               ///< "save <proposed name>", "open"

    MessageResult ShowMessage(std::string_view text, std::string_view caption, MessageButtons buttons) override
    {
        messages.push_back({std::string(text), std::string(caption)});
        if (buttons == MessageButtons::Ok) return MessageResult::Ok;
        if (answers.empty()) throw std::logic_error("an unexpected question: " + std::string(text));
        const MessageResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void SetStatusText(std::string_view text) override { statusTexts.emplace_back(text); }
    std::unique_ptr<IProgress> OpenProgress(std::string_view title) override;
    std::optional<std::filesystem::path> ChooseFileToSave(std::string_view title, std::string_view proposedName,
                                                          std::string_view filter, std::string_view extension) override
    {
        fileDialogs.push_back("save" + (title.empty() ? "" : " [" + std::string(title) + "]") + " " +
                              std::string(proposedName) + " " + std::string(filter) + " " + std::string(extension));
        return fileToChoose;
    }
    std::optional<std::filesystem::path> ChooseFileToOpen(std::string_view filter, std::string_view extension) override
    {
        fileDialogs.push_back("open " + std::string(filter) + " " + std::string(extension));
        return fileToChoose;
    }

    /// The message texts alone, in order.
    std::vector<std::string> MessageTexts() const;
};

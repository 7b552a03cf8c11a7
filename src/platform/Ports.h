#pragma once

// How core command flows talk to the user without knowing the toolkit: the GUI implements these
// with dialogs, the command-line tool with the terminal, the tests with scripted fakes.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

/// The progress window of long commands: modal while it lives, cancelled by its button or Escape.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void BeginModal(std::string_view caption, bool smooth) = 0;
    virtual void SetBounds(int lower, int upper, int step) = 0;
    /// Shows the text as it is (no format directives).
    virtual void ShowMessage(std::string_view text) = 0;
    /// Shows a text the user must read even where no window shows the progress (a terminal
    /// prints it): why the work is held up.
    virtual void Announce(std::string_view text) { ShowMessage(text); }
    virtual void Advance() = 0;
    /// Lets the user move the window, press Cancel or Escape.
    virtual void PumpMessages(bool handleCancel) = 0;
    virtual bool IsCancelled() const = 0;
};

/// A progress window nobody sees, for work done where no one watches.
class CNullProgress final : public IProgress {
public:
    void BeginModal(std::string_view, bool) override {}
    void SetBounds(int, int, int) override {}
    void ShowMessage(std::string_view) override {}
    void Advance() override {}
    void PumpMessages(bool) override {}
    bool IsCancelled() const override { return false; }
};

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageResult { Ok, Yes, No, Cancel };

/// Message boxes, the status line and the progress window.
class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;
    /// A modal message box; an empty caption means the application title.
    virtual MessageResult ShowMessage(std::string_view text, std::string_view caption = {},
                                      MessageButtons buttons = MessageButtons::Ok) = 0;
    /// A question whose two answers are named on their buttons, and Cancel: Yes is the first
    /// answer, No the second. Where buttons cannot be named it is a Yes/No/Cancel question.
    virtual MessageResult AskWithAnswers(std::string_view text, std::string_view /*first*/, std::string_view /*second*/)
    {
        return ShowMessage(text, {}, MessageButtons::YesNoCancel);
    }
    virtual void SetStatusText(std::string_view text) = 0;
    /// A progress window with this title; it closes when the returned object is destroyed.
    virtual std::unique_ptr<IProgress> OpenProgress(std::string_view title) = 0;
    /// The save-file dialog (an empty title is the standard one): a name to save under, overwriting
    /// asked first, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseFileToSave(std::string_view title, std::string_view proposedName,
                                                                  std::string_view filter,
                                                                  std::string_view defaultExtension) = 0;
    /// The open-file dialog: an existing file, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseFileToOpen(std::string_view filter,
                                                                  std::string_view defaultExtension) = 0;
};

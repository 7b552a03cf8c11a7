#pragma once

#include "platform/Ports.h"

class CProfile;
class wxFrame;

/// The user's side of the core's command flows in the desktop program: message boxes owned by the
/// main window, its status line, the progress window and the file dialogs.
class CWxPrompts final : public IUserPrompts {
public:
    CWxPrompts(wxFrame& frame, CProfile& profile) : frame_(frame), profile_(profile) {}

    MessageResult ShowMessage(std::string_view text, std::string_view caption, MessageButtons buttons) override;
    MessageResult AskWithAnswers(std::string_view text, std::string_view first, std::string_view second) override;
    void SetStatusText(std::string_view text) override;
    std::unique_ptr<IProgress> OpenProgress(std::string_view title) override;
    std::optional<std::filesystem::path> ChooseFileToSave(std::string_view title, std::string_view proposedName,
                                                          std::string_view filter,
                                                          std::string_view defaultExtension) override;
    std::optional<std::filesystem::path> ChooseFileToOpen(std::string_view filter,
                                                          std::string_view defaultExtension) override;

private:
    wxFrame& frame_;
    CProfile& profile_;
};

/// The title of message boxes that give none.
inline constexpr const char* kApplicationTitle = "Brindlemark";

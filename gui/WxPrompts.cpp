/*
 * Carries the core's requests to the user over to wx and brings the answers back. Text arrives as
 * bytes and is turned into wx text for dialogs that have the main frame as parent. ShowMessage and
 * AskWithAnswers block in ShowModal and translate the pressed button through ResultOf. The two
 * file choosers share Wildcard and ChosenFile, and answer with a path only when the user
 * confirmed.
 */
#include "WxPrompts.h"

#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "WaitProgressWnd.h"
#include "WxText.h"

namespace {

/// The chosen file. GTK's dialog answers its path only while it is shown; one answered without
/// showing it (as the tests do) has only its folder and name.
std::filesystem::path ChosenFile(const wxFileDialog& dialog)
{
    if (const wxString path = dialog.GetPath(); !path.empty()) return PathFromWx(path);
    return PathFromWx(dialog.GetDirectory()) / PathFromWx(dialog.GetFilename());
}

/// A file dialog's wildcard: the filter's name over its extension, or every file.
wxString Wildcard(std::string_view filter, std::string_view extension)
{
    if (filter.empty() || extension.empty()) return wxFileSelectorDefaultWildcardStr;
    // wx splits description from pattern at the bar: "Text" and "txt" give "Text|*.txt", so the
    // extension comes without its dot.
    return ToWx(filter) + "|*." + ToWx(extension);
}

MessageResult ResultOf(int button)
{
    switch (button) {
        case wxID_YES:
            return MessageResult::Yes;
        case wxID_NO:
            return MessageResult::No;
        case wxID_CANCEL:
            return MessageResult::Cancel;
        // Takes wxID_OK from a box with a single button, and whatever other code is not named
        // above.
        default:
            return MessageResult::Ok;
    }
}

}  // namespace

MessageResult CWxPrompts::ShowMessage(std::string_view text, std::string_view caption, MessageButtons buttons)
{
    const long style = buttons == MessageButtons::Ok      ? wxOK
                       : buttons == MessageButtons::YesNo ? wxYES_NO
                                                          : wxYES_NO | wxCANCEL;
    wxMessageDialog box(&frame_, ToWx(text), caption.empty() ? wxString(kApplicationTitle) : ToWx(caption), style);
    return ResultOf(box.ShowModal());
}

MessageResult CWxPrompts::AskWithAnswers(std::string_view text, std::string_view first, std::string_view second)
{
    wxMessageDialog box(&frame_, ToWx(text), kApplicationTitle, wxYES_NO | wxCANCEL);
    // Only the labels change: the first answer still comes back as Yes, the second as No, and
    // Cancel stays available.
    box.SetYesNoLabels(ToWx(first), ToWx(second));
    return ResultOf(box.ShowModal());
}

void CWxPrompts::SetStatusText(std::string_view text)
{
    // wx asserts when a frame without a status bar is given status text, so the text is dropped
    // then.
    if (frame_.GetStatusBar()) frame_.SetStatusText(ToWx(text), 0);
}

std::unique_ptr<IProgress> CWxPrompts::OpenProgress(std::string_view title)
{
    return std::make_unique<CWaitProgressWnd>(&frame_, std::string(title), profile_);
}

std::optional<std::filesystem::path> CWxPrompts::ChooseFileToSave(std::string_view title, std::string_view proposedName,
                                                                  std::string_view filter, std::string_view extension)
{
    wxFileDialog dialog(&frame_, title.empty() ? wxString(wxFileSelectorPromptStr) : ToWx(title), "",
                        ToWx(proposedName), Wildcard(filter, extension), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // A cancelled dialog gives an empty optional, which callers must tell apart from a path.
    if (dialog.ShowModal() != wxID_OK) return {};
    return ChosenFile(dialog);
}

std::optional<std::filesystem::path> CWxPrompts::ChooseFileToOpen(std::string_view filter, std::string_view extension)
{
    wxFileDialog dialog(&frame_, wxFileSelectorPromptStr, "", "", Wildcard(filter, extension),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return {};
    return ChosenFile(dialog);
}

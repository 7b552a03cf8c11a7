#include "WxPrompts.h"

#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "WaitProgressWnd.h"
#include "WxText.h"

namespace {

/// A file dialog's wildcard: the filter's name over its extension, or every file.
wxString Wildcard(std::string_view filter, std::string_view extension)
{
    if (filter.empty() || extension.empty()) return wxFileSelectorDefaultWildcardStr;
    return ToWx(filter) + "|*." + ToWx(extension);
}

}  // namespace

MessageResult CWxPrompts::ShowMessage(std::string_view text, std::string_view caption, MessageButtons buttons)
{
    wxMessageDialog box(&frame_, ToWx(text), caption.empty() ? wxString(kApplicationTitle) : ToWx(caption),
                        buttons == MessageButtons::YesNo ? wxYES_NO : wxOK);
    const int answer = box.ShowModal();
    if (buttons == MessageButtons::Ok) return MessageResult::Ok;
    return answer == wxID_YES ? MessageResult::Yes : MessageResult::No;
}

void CWxPrompts::SetStatusText(std::string_view text)
{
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
    if (dialog.ShowModal() != wxID_OK) return {};
    return PathFromWx(dialog.GetPath());
}

std::optional<std::filesystem::path> CWxPrompts::ChooseFileToOpen(std::string_view filter, std::string_view extension)
{
    wxFileDialog dialog(&frame_, wxFileSelectorPromptStr, "", "", Wildcard(filter, extension),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return {};
    return PathFromWx(dialog.GetPath());
}

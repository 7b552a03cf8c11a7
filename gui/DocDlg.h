#pragma once

#include <wx/dialog.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/DocumentList.h"

class wxGenericDirCtrl;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

/// The "Select Documents Dialog": a file browser above (folders on the left, the folder's entries
/// on the right, several may be selected), and below it the list of documents the next extraction
/// reads, with Add, Add All, Remove, Remove All and the count. OK hands the list back; Cancel
/// leaves the document's list as it was.
class CDocDlg final : public wxDialog {
public:
    enum ControlId : int {
        ID_ADD = 1014,
        ID_ADD_ALL = 1015,
        ID_REMOVE = 1016,
        ID_REMOVE_ALL = 1017,
        ID_DOCUMENT_LIST = 1022,
        ID_COUNT = 1023,
        ID_FOLDER_FIELD = 1024,
    };

    CDocDlg(wxWindow* parent, const std::vector<std::string>& documents);

    const std::vector<std::string>& Documents() const { return list_.Paths(); }
    /// Shows a folder in the browser.
    void ShowFolder(const std::filesystem::path& folder);
    const std::filesystem::path& CurrentFolder() const { return folder_; }
    /// Selects these entries of the shown folder (by name) and nothing else.
    void SelectEntries(const std::vector<std::string>& names);

private:
    void OnAdd(wxCommandEvent&);
    void OnAddAll(wxCommandEvent&);
    void OnRemove(wxCommandEvent&);
    void OnRemoveAll(wxCommandEvent&);
    void OnEntryActivated(wxListEvent& event);
    void OnFolderChosen(wxCommandEvent&);
    /// Enter in the path field: a folder is shown, a file added to the list.
    void OnPathTyped(wxCommandEvent&);
    std::vector<std::string> SelectedEntries() const;
    /// Shows the list and its count again.
    void ShowDocumentList();

    CDocumentList list_;
    std::filesystem::path folder_;
    wxGenericDirCtrl* folders_ = nullptr;
    wxTextCtrl* folderField_ = nullptr;
    wxListCtrl* entries_ = nullptr;
    wxListBox* documents_ = nullptr;
    wxTextCtrl* count_ = nullptr;
};

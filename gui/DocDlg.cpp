/*
 * Builds a file browser above a list of chosen documents and carries entries from one to the
 * other. ShowFolder sets folder_ and refreshes the path field, the tree and the entry view
 * together, so the handlers can join folder_ with an entry's name to get a path. The buttons, a
 * double click and a typed path change list_, then call ShowDocumentList to redraw the list box
 * and the count. That order matters, because OnRemove uses the row number in the list box as an
 * index into list_.
 */
#include "DocDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

#include "WxText.h"

namespace fs = std::filesystem;

namespace {

// The values are positions in the image list that the constructor fills, so the pictures must be
// added in this order.
enum EntryImage { kFolderImage = 0, kFileImage = 1 };

/// Where the browser opens: the folder of the first chosen document, or the working folder.
fs::path StartFolder(const std::vector<std::string>& documents)
{
    // The error_code overloads report a missing or unreadable folder through the return value
    // instead of throwing while the dialog is being built.
    std::error_code error;
    if (!documents.empty()) {
        // "/data/papers/a.txt" gives "/data/papers". A bare "a.txt" has an empty parent, which is
        // no directory, so the working folder is used.
        const fs::path folder = fs::path(documents.front()).parent_path();
        if (fs::is_directory(folder, error)) return folder;
    }
    // If the working folder cannot be read either, the path is empty and the browser opens with no
    // entries.
    return fs::current_path(error);
}

}  // namespace

CDocDlg::CDocDlg(wxWindow* parent, const std::vector<std::string>& documents)
    : wxDialog(parent, wxID_ANY, "Select Documents Dialog", wxDefaultPosition, wxSize(760, 620),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      list_(documents)
{
    // The browser.
    // A path can be typed (completed as it is typed) as well as browsed to.
    folderField_ = new wxTextCtrl(this, ID_FOLDER_FIELD, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    // wxTE_PROCESS_ENTER above sends Enter to OnPathTyped; without it the key would go to the
    // default button, OK, and close the dialog.
    folderField_->AutoCompleteFileNames();
    auto* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 260), wxSP_LIVE_UPDATE);
    folders_ = new wxGenericDirCtrl(splitter, wxID_ANY, wxDirDialogDefaultFolderStr, wxDefaultPosition, wxDefaultSize,
                                    wxDIRCTRL_DIR_ONLY);
    entries_ = new wxListCtrl(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_LIST);
    auto* pictures = new wxImageList(16, 16);
    pictures->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_LIST, wxSize(16, 16)));
    pictures->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_LIST, wxSize(16, 16)));
    // AssignImageList hands the list over to the control, which deletes it; SetImageList would
    // leave that to the dialog.
    entries_->AssignImageList(pictures, wxIMAGE_LIST_SMALL);
    splitter->SplitVertically(folders_, entries_, 240);
    splitter->SetMinimumPaneSize(120);

    // The panel.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Each pair binds a control id to its label. The same ids are bound to handlers below, so a
    // new button needs an entry in both places.
    for (const auto& [id, label] : {std::pair{ID_ADD, "Add"}, std::pair{ID_ADD_ALL, "Add All"},
                                    std::pair{ID_REMOVE, "Remove"}, std::pair{ID_REMOVE_ALL, "Remove All"}}) {
        // Each button centred in its quarter of the width.
        buttons->AddStretchSpacer();
        buttons->Add(new wxButton(this, id, label));
        buttons->AddStretchSpacer();
    }
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Document List:");
    // The list box is a child of the static box, as wxWidgets asks for controls inside a
    // wxStaticBoxSizer. It is not sorted, so row n is path n of list_.
    documents_ = new wxListBox(group->GetStaticBox(), ID_DOCUMENT_LIST, wxDefaultPosition, wxSize(-1, 150), 0, nullptr,
                               wxLB_SINGLE | wxLB_HSCROLL);
    group->Add(documents_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, 1054, "Number of Documents : "), 0, wxALIGN_CENTER_VERTICAL);
    count_ = new wxTextCtrl(this, ID_COUNT, "0", wxDefaultPosition, wxSize(80, -1), wxTE_READONLY | wxTE_RIGHT);
    count_->Disable();
    bottom->Add(count_, 0, wxALIGN_CENTER_VERTICAL);
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 8);
    bottom->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(folderField_, 0, wxEXPAND | wxALL, 8);
    column->Add(splitter, 3, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->Add(buttons, 0, wxEXPAND | wxTOP | wxBOTTOM, 8);
    column->Add(group, 2, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->Add(bottom, 0, wxEXPAND | wxALL, 8);
    SetSizer(column);
    SetDefaultItem(FindWindow(wxID_OK));

    Bind(wxEVT_BUTTON, &CDocDlg::OnAdd, this, ID_ADD);
    Bind(wxEVT_BUTTON, &CDocDlg::OnAddAll, this, ID_ADD_ALL);
    Bind(wxEVT_BUTTON, &CDocDlg::OnRemove, this, ID_REMOVE);
    Bind(wxEVT_BUTTON, &CDocDlg::OnRemoveAll, this, ID_REMOVE_ALL);
    entries_->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDocDlg::OnEntryActivated, this);
    folders_->Bind(wxEVT_DIRCTRL_SELECTIONCHANGED, &CDocDlg::OnFolderChosen, this);
    folderField_->Bind(wxEVT_TEXT_ENTER, &CDocDlg::OnPathTyped, this);

    // These calls fill the controls, so they come after all of them exist.
    ShowFolder(StartFolder(documents));
    ShowDocumentList();
}

void CDocDlg::ShowFolder(const fs::path& folder)
{
    // Set before the tree is touched: if SetPath reports a selection change, OnFolderChosen finds
    // the same folder and does not call back here.
    folder_ = folder;
    folderField_->ChangeValue(ToWx(folder.string()));
    // When the folder was picked in the tree itself the paths agree and the tree is left alone.
    if (FromWx(folders_->GetPath()) != folder.string()) folders_->SetPath(ToWx(folder.string()));

    std::vector<std::pair<bool, std::string>> found;  // (is a file, name): folders first
    std::error_code error;
    // An unreadable folder sets the error at once and simply shows no entries. An error while
    // stepping ends the loop with what was found so far.
    for (fs::directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Names that begin with a dot, hidden by Unix custom, are left out.
        if (name.starts_with(".")) continue;
        // If the type cannot be read, is_directory gives false and the entry is listed as a file.
        // The error it leaves is overwritten by the next increment, so one bad entry does not end
        // the listing.
        found.emplace_back(!entry->is_directory(error), name);
    }
    // False sorts before true, so (false, "src") comes before (true, "a.txt"). Names compare by
    // bytes, which puts "Z" before "a".
    std::sort(found.begin(), found.end());
    entries_->DeleteAllItems();
    for (const auto& [isFile, name] : found)
        entries_->InsertItem(entries_->GetItemCount(), ToWx(name), isFile ? kFileImage : kFolderImage);
}

void CDocDlg::SelectEntries(const std::vector<std::string>& names)
{
    for (long item = 0; item < entries_->GetItemCount(); ++item) {
        const bool wanted = std::find(names.begin(), names.end(), FromWx(entries_->GetItemText(item))) != names.end();
        // The last argument is the mask: just the selected bit changes, and it is cleared for
        // entries that are not wanted. Names without an entry are ignored.
        entries_->SetItemState(item, wanted ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
}

std::vector<std::string> CDocDlg::SelectedEntries() const
{
    std::vector<std::string> names;
    // Starting from -1 includes the first item; GetNextItem returns -1 after the last selected
    // one.
    for (long item = entries_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = entries_->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        names.push_back(FromWx(entries_->GetItemText(item)));
    return names;
}

void CDocDlg::ShowDocumentList()
{
    // Frozen while it is refilled, so a long list does not flicker. Clear also drops the
    // selection, so a second Remove needs a new choice.
    documents_->Freeze();
    documents_->Clear();
    for (const std::string& path : list_.Paths()) documents_->Append(ToWx(path));
    documents_->Thaw();
    count_->ChangeValue(wxString::Format("%d", list_.Count()));
}

void CDocDlg::OnAdd(wxCommandEvent&)
{
    wxBusyCursor wait;
    list_.AddSelected(folder_, SelectedEntries());
    ShowDocumentList();
}

void CDocDlg::OnAddAll(wxCommandEvent&)
{
    wxBusyCursor wait;
    // The whole shown folder is passed on; the selection on the right plays no part.
    list_.AddFolder(folder_);
    ShowDocumentList();
}

void CDocDlg::OnRemove(wxCommandEvent&)
{
    const int selected = documents_->GetSelection();
    if (selected == wxNOT_FOUND) {
        wxMessageBox("Please select item from document list first", "Brindlemark", wxOK, this);
        return;
    }
    // A copy, so that the text does not depend on the list while Remove changes it.
    const std::string path = list_.Paths()[static_cast<std::size_t>(selected)];
    list_.Remove(path);
    ShowDocumentList();
}

void CDocDlg::OnRemoveAll(wxCommandEvent&)
{
    list_.RemoveAll();
    ShowDocumentList();
}

void CDocDlg::OnEntryActivated(wxListEvent& event)
{
    // The item's text is the bare file name, so it is joined with the folder it was read from.
    const fs::path entry = folder_ / FromWx(event.GetText());
    std::error_code error;
    if (fs::is_directory(entry, error)) {
        ShowFolder(entry);
        return;
    }
    // A double-clicked file is taken as it is, and the dialog stays open.
    list_.AddConfirmed({entry.string()});
    ShowDocumentList();
}

void CDocDlg::OnFolderChosen(wxCommandEvent&)
{
    const fs::path chosen = PathFromWx(folders_->GetPath());
    // The comparison stops the round trip in which ShowFolder moves the tree and the tree reports
    // it back.
    if (!chosen.empty() && chosen != folder_) ShowFolder(chosen);
}

void CDocDlg::OnPathTyped(wxCommandEvent&)
{
    // Blanks around a pasted path are dropped. A relative path is looked up from the working
    // folder.
    const fs::path typed = PathFromWx(folderField_->GetValue().Strip(wxString::both));
    std::error_code error;
    if (fs::is_directory(typed, error)) {
        ShowFolder(typed);
    } else if (fs::is_regular_file(typed, error)) {
        list_.AddConfirmed({typed.string()});
        ShowDocumentList();
    } else {
        wxMessageBox(ToWx("There is no folder or file " + typed.string() + "."), "Brindlemark", wxOK, this);
    }
}

/*
 * Compares tables of contents in columns, each with a tree, a button and its own list of files. A
 * button press is turned back into a column index, ViewerMenu builds that column's menu, and
 * RunMenuCode acts on the code chosen from it. A file's index in the list links the two: it is
 * added to kFirstFile for the menu and subtracted again to show the file. Column indexes count
 * from 0, and one out of range throws from at().
 */
#include "TocViewerDlg.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/menu.h>

#include "Icons.h"
#include "ModelTreeView.h"
#include "WxText.h"
#include "hierarchy/TableOfContents.h"
#include "platform/Ports.h"
#include "text/Characters.h"

namespace {

/// Where the columns stand, in pixels: each column's tree and, below it, its button.
struct Place {
    int x, y, width, height;
};
// The sizes fit together: 7 + 240 + 7 gives the 254 of a column, and the button is centred in it
// with 47 on both sides. Downwards, the tree ends at 307, the button runs from 314 to 338, and 7
// remain to 345.
constexpr int kColumnWidth = 254;
constexpr int kClientHeight = 345;
constexpr Place kTree{7, 7, 240, 300};
constexpr Place kButton{47, 314, 160, 24};

/// The tree of one column.
class CTocTree final : public CModelTreeView {
public:
    CTocTree(wxWindow* parent, wxWindowID id)
        : CModelTreeView(parent, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN, id)
    {
        SetImages(HierarchyImages());
    }
};

}  // namespace

// The tree and button are child windows, which the dialog deletes, so plain pointers are enough.
// The struct owns only the file list.
struct CTocViewerDlg::Viewer {
    CTocTree* tree = nullptr;
    wxButton* button = nullptr;
    std::vector<std::string> files;
};

// Opens with one empty column. Closing calls Destroy, which deletes the dialog, so it has to be
// created with new.
CTocViewerDlg::CTocViewerDlg(wxWindow* parent, IUserPrompts& prompts)
    : wxDialog(parent, wxID_ANY, "TOC Viewer", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      prompts_(prompts)
{
    Bind(wxEVT_BUTTON, &CTocViewerDlg::OnButton, this);
    // Closing the window ends it: nothing waits for an answer from it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    // Escape closes it, from whichever column has the focus: it has no Cancel button to press.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Close sends the close event, so Escape ends in the same handler as the title bar. Other
        // keys are skipped on to the trees and buttons.
        if (event.GetKeyCode() == WXK_ESCAPE)
            Close();
        else
            event.Skip();
    });
    AddViewer();
}

// Defined here, where Viewer is a complete type, because the unique_ptrs in viewers_ must be able
// to delete it.
CTocViewerDlg::~CTocViewerDlg() = default;

void CTocViewerDlg::AddViewer()
{
    auto viewer = std::make_unique<Viewer>();
    // Ids count columns from 1: the first gets tree 1000 and button 1001, the second 2000 and
    // 2001. OnButton relies on this.
    const int number = static_cast<int>(viewers_.size()) + 1;
    viewer->tree = new CTocTree(this, number * 1000);
    viewer->button = new wxButton(this, number * 1000 + 1, "Table Of Contents...");
    viewers_.push_back(std::move(viewer));
    ArrangeViewers();
}

void CTocViewerDlg::ArrangeViewers()
{
    for (std::size_t i = 0; i < viewers_.size(); ++i) {
        // The second column is moved by 254, so its tree starts at 261 and the client area becomes
        // 508 wide.
        const int x = kColumnWidth * static_cast<int>(i);
        viewers_[i]->tree->SetSize(kTree.x + x, kTree.y, kTree.width, kTree.height);
        viewers_[i]->button->SetSize(kButton.x + x, kButton.y, kButton.width, kButton.height);
    }
    SetClientSize(kColumnWidth * static_cast<int>(viewers_.size()), kClientHeight);
    CentreOnScreen();
}

const CModelTreeView& CTocViewerDlg::Tree(std::size_t viewer) const
{
    return *viewers_.at(viewer)->tree;
}

void CTocViewerDlg::SetFileList(std::size_t viewer, std::vector<std::string> files)
{
    viewers_.at(viewer)->files = std::move(files);
    // An empty list leaves the tree as it is, and the column's menu then offers only the commands.
    if (!viewers_[viewer]->files.empty()) ShowFile(viewer, 0);
}

void CTocViewerDlg::ShowFile(std::size_t viewer, std::size_t file)
{
    const std::string& path = viewers_.at(viewer)->files.at(file);
    auto contents = LoadTableOfContents(path);
    if (!contents) {
        prompts_.ShowMessage("File error!");
        // Empty contents under the file's name replace the former table, so that the tree does not
        // go on showing another file.
        contents = ReadTableOfContents({}, TocDisplayName(path));
    }
    viewers_[viewer]->tree->ShowModel(std::move(*contents));
}

std::unique_ptr<wxMenu> CTocViewerDlg::ViewerMenu(std::size_t viewer) const
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(kListFromDirectory, "Get List From Directory");
    menu->Append(kListFromFiles, "Get List From Files");
    menu->Append(kAddViewer, "Add One More Viewer");
    const Viewer& column = *viewers_.at(viewer);
    if (column.files.empty()) return menu;
    menu->AppendSeparator();
    const CTreeModel& shown = column.tree->Model();
    // The shown file is recognised by the text of the tree's first root, compared with the display
    // names without regard to case. No index of it is kept.
    const std::string shownName = shown.Empty() ? std::string() : shown.Roots().front().text;
    for (std::size_t i = 0; i < column.files.size(); ++i) {
        const std::string name = TocDisplayName(column.files[i]);
        // The third file, index 2, gets 13 + 2 = 15.
        const int id = kFirstFile + static_cast<int>(i);
        menu->AppendCheckItem(id, ToWx(name));
        menu->Check(id, !shown.Empty() && EqualsIgnoreCase(name, shownName));
    }
    return menu;
}

void CTocViewerDlg::RunMenuCode(std::size_t viewer, int code)
{
    switch (code) {
        case kListFromDirectory: {
            wxDirDialog dialog(this, "Select a directory", "", wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
            if (dialog.ShowModal() == wxID_OK) SetFileList(viewer, TocFilesIn(PathFromWx(dialog.GetPath())));
            break;
        }
        case kListFromFiles: {
            viewers_.at(viewer)->files.clear();
            wxFileDialog dialog(this, wxFileSelectorPromptStr, "", "", "Text Files (*.txt)|*.txt",
                                wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
            if (dialog.ShowModal() != wxID_OK) break;
            wxArrayString paths;
            dialog.GetPaths(paths);
            std::vector<std::string> files;
            for (const wxString& path : paths) files.push_back(FromWx(path));
            SetFileList(viewer, std::move(files));
            break;
        }
        case kAddViewer:
            AddViewer();
            break;
        default:
            // Code 15 gives index 2 again. A code that is neither a command nor a file does
            // nothing.
            if (code >= kFirstFile) ShowFile(viewer, static_cast<std::size_t>(code - kFirstFile));
    }
}

void CTocViewerDlg::OnButton(wxCommandEvent& event)
{
    // A column's button is its number times 1000, plus 1.
    const int id = event.GetId();
    if (id < 1000 || id % 1000 != 1) {
        event.Skip();
        return;
    }
    // Button 2001 gives 2001 / 1000 - 1 = 1, the second column.
    const std::size_t viewer = static_cast<std::size_t>(id / 1000 - 1);
    const wxRect button = viewers_.at(viewer)->button->GetRect();
    const auto menu = ViewerMenu(viewer);
    // Returns the chosen id instead of sending a menu event, and wxID_NONE when the menu is
    // dismissed.
    const int code = GetPopupMenuSelectionFromUser(*menu, button.GetBottomLeft());
    if (code != wxID_NONE) RunMenuCode(viewer, code);
}

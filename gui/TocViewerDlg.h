#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

class CModelTreeView;
class IUserPrompts;
class wxButton;
class wxMenu;

/// A window of tables of contents side by side, each column a tree with a button that offers the
/// files to show in it, so that hierarchies (exported ones, for a start) can be compared.
/// It stays open beside the main window and goes when closed.
class CTocViewerDlg final : public wxDialog {
public:
    /// The entries of a column's menu besides its files, which follow from kFirstFile on.
    enum MenuCode : int {
        kListFromDirectory = 10,
        kListFromFiles = 11,
        kAddViewer = 12,
        kFirstFile = 13,
    };

    CTocViewerDlg(wxWindow* parent, IUserPrompts& prompts);
    ~CTocViewerDlg() override;

    /// Adds a column at the right, widening the window.
    void AddViewer();
    std::size_t ViewerCount() const { return viewers_.size(); }
    /// Gives a column its files and shows the first one.
    void SetFileList(std::size_t viewer, std::vector<std::string> files);
    /// Shows a file of a column's list in its tree.
    void ShowFile(std::size_t viewer, std::size_t file);
    /// The column's menu: the three commands, then its files, the shown one checked.
    std::unique_ptr<wxMenu> ViewerMenu(std::size_t viewer) const;
    /// Carries out a menu entry of a column.
    void RunMenuCode(std::size_t viewer, int code);
    const CModelTreeView& Tree(std::size_t viewer) const;

private:
    struct Viewer;

    void ArrangeViewers();
    void OnButton(wxCommandEvent& event);

    IUserPrompts& prompts_;
    std::vector<std::unique_ptr<Viewer>> viewers_;
};

#pragma once

#include <wx/treectrl.h>

#include <cstddef>
#include <vector>

#include "app/TreeModel.h"

/// A tree control that mirrors a tree model. The items under a branch are made when it first
/// opens: a tree of thousands of documents or terms holds only what the user has opened. Items
/// are found by their model path, their index at each level from the model's top items.
class CModelTreeView : public wxTreeCtrl {
public:
    /// Shows a tree model as it is, its first item opened and selected.
    void ShowModel(CTreeModel model);
    const CTreeModel& Model() const { return model_; }
    /// The model to change in place; Rebuild shows the change.
    CTreeModel& EditModel() { return model_; }
    /// Mirrors the model again, keeping what was open open, and selects `item`, opening the way.
    void Rebuild(const std::vector<std::size_t>& item = {});
    /// Where the selected item is in the model; empty when none is.
    std::vector<std::size_t> SelectedPath() const;
    /// Removes every item.
    void Clear();

protected:
    CModelTreeView(wxWindow* parent, long style, wxWindowID id = wxID_ANY);

    /// Where a tree item is in the model; empty for the hidden root.
    std::vector<std::size_t> PathOf(const wxTreeItemId& item) const;
    /// The model item a tree item shows (none for the hidden root).
    const CTreeModel::Node* NodeOf(const wxTreeItemId& item) const;
    /// The tree item of a model path, making closed items' children on the way; none when absent.
    wxTreeItemId ItemAt(const std::vector<std::size_t>& path);
    /// True while the view opens and selects items to mirror the model, not for the user.
    bool MirroringModel() const { return mirroring_; }

private:
    void Mirror();
    /// Adds the model item at this path under a tree item.
    void AddItem(const wxTreeItemId& parent, std::vector<std::size_t> path);
    void OnExpanding(wxTreeEvent& event);

    CTreeModel model_;
    bool mirroring_ = false;
};

#pragma once

#include <wx/treectrl.h>

#include <memory>
#include <string>

#include "ViewContext.h"
#include "app/TreeModel.h"
#include "views/KeyphraseTree.h"

class CTextView;
class wxMenu;

/// The right-click menu of a keyphrase item: exclude (new phrases only) and delete.
std::unique_ptr<wxMenu> CreateKeyphraseMenu(PhraseMenu kind, const std::string& phrase);

/// The keyphrase tree of the left pane: every processed document with its keyphrases, pictured by
/// their standing in the thesaurus. Selecting a document shows it in the text view; right-clicking
/// a keyphrase offers to exclude or delete it. It mirrors a tree model, which a project file keeps.
class CTermListView final : public wxTreeCtrl {
public:
    CTermListView(wxWindow* parent, const ViewContext& context);

    /// The view that shows the selected document; may stay unset.
    void LinkTextView(CTextView* view) { textView_ = view; }

    /// The keyphrase tree of the document's results.
    void ShowFileKeyphrases();
    /// The term list of the document's term index.
    void ShowTermList();
    /// Shows a tree model as it is (a restored project's tree).
    void ShowModel(CTreeModel model);
    const CTreeModel& Model() const { return model_; }
    /// The model to change in place; Rebuild shows the change.
    CTreeModel& EditModel() { return model_; }
    /// Mirrors the model again, keeping what was open open, and opens the way to `item`.
    void Rebuild(const std::vector<std::size_t>& item = {});
    /// Where the selected item is in the model; empty when none is.
    std::vector<std::size_t> SelectedPath() const;
    /// Removes every item (a new project).
    void Clear();

private:
    void Mirror();
    /// The model item a tree item shows (none for the hidden root).
    const CTreeModel::Node* NodeOf(const wxTreeItemId& item) const;
    /// Adds the model item at this index path under a tree item.
    void AddItem(const wxTreeItemId& parent, std::vector<std::size_t> path);
    void OnExpanding(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnExclude(wxCommandEvent&);
    /// The tree item of a model path, making closed items' children on the way; none when absent.
    wxTreeItemId ItemAt(const std::vector<std::size_t>& path);
    void OnDelete(wxCommandEvent&);

    ViewContext context_;
    CTextView* textView_ = nullptr;
    CTreeModel model_;
};

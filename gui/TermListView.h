#pragma once

#include <wx/treectrl.h>

#include "app/TreeModel.h"

class CKorvelDoc;
class CTextView;

/// The keyphrase tree of the left pane: every processed document with its keyphrases, pictured by
/// their standing in the thesaurus. Selecting a document shows it in the text view; right-clicking
/// a keyphrase offers to exclude or delete it. It mirrors a tree model, which a project file keeps.
class CTermListView final : public wxTreeCtrl {
public:
    CTermListView(wxWindow* parent, CKorvelDoc& document);

    /// The view that shows the selected document; may stay unset.
    void LinkTextView(CTextView* view) { textView_ = view; }

    /// The keyphrase tree of the document's results.
    void ShowFileKeyphrases();
    /// The term list of the document's term index.
    void ShowTermList();
    /// Shows a tree model as it is (a restored project's tree).
    void ShowModel(CTreeModel model);
    const CTreeModel& Model() const { return model_; }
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

    CKorvelDoc& document_;
    CTextView* textView_ = nullptr;
    CTreeModel model_;
};

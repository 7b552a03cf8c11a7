#pragma once

#include <memory>
#include <string>

#include "ModelTreeView.h"
#include "ViewContext.h"
#include "views/KeyphraseTree.h"

class CTextView;
class wxMenu;

/// The right-click menu of a keyphrase item: exclude (new phrases only) and delete.
std::unique_ptr<wxMenu> CreateKeyphraseMenu(PhraseMenu kind, const std::string& phrase);

/// The keyphrase tree of the left pane: every processed document with its keyphrases, pictured by
/// their standing in the thesaurus. Selecting a document shows it in the text view; right-clicking
/// a keyphrase (or the menu key, or Shift+F10) offers to exclude or delete it, and Delete deletes
/// it. A keyphrase can be dragged onto a term of the concept hierarchy. A project file keeps its
/// model.
class CTermListView final : public CModelTreeView {
public:
    CTermListView(wxWindow* parent, const ViewContext& context);

    /// The view that shows the selected document; may stay unset.
    void LinkTextView(CTextView* view) { textView_ = view; }

    /// The keyphrase tree of the document's results.
    void ShowFileKeyphrases();
    /// The term list of the document's term index.
    void ShowTermList();

private:
    void OnSelectionChanged(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    /// Delete deletes the selected keyphrase; the menu key and Shift+F10 open its menu.
    void OnKeyDown(wxTreeEvent& event);
    /// A keyphrase dragged out carries its words, for the concept hierarchy to take.
    void OnBeginDrag(wxTreeEvent& event);
    PhraseMenu MenuOf(const wxTreeItemId& item) const;
    void ShowMenu(const wxTreeItemId& item, const wxPoint& where);
    void OnExclude(wxCommandEvent&);
    void OnDelete(wxCommandEvent&);

    ViewContext context_;
    CTextView* textView_ = nullptr;
};

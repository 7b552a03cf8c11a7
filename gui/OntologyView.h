#pragma once

#include "app/ThesaurusUpdateCommand.h"
#include "hierarchy/HierarchyTexts.h"

#include <functional>
#include <string>
#include <vector>

#include "ModelTreeView.h"
#include "ViewContext.h"

class CTermIndex;
class CTextView;

/// The concept hierarchy of the bottom pane: the terms of the last indexing, each under the terms
/// that subsume it, below a root named by the query. Selecting a term lists the documents that
/// contain it in the text view; right-clicking one offers to delete it; a keyphrase dropped on one
/// becomes its narrower concept. A project file keeps its model.
class COntologyView final : public CModelTreeView {
public:
    COntologyView(wxWindow* parent, const ViewContext& context, CTextView& textView);

    /// Builds the hierarchy of the document's term index and selects its root. False when there
    /// was nothing to build (the user has been told).
    bool Build();
    /// Shows a hierarchy a project file held. Its terms show no documents until the next build.
    void ShowRestored(CTreeModel model);
    /// Removes every item and lets go of the term index (a new project).
    void Reset();
    /// Asks for a text file and writes the hierarchy into it, indented.
    void Export(const HierarchyNaming& naming);
    /// How concepts the user makes by dropping keyphrases are named; read at each drop.
    void SetConceptNaming(std::function<ReviewedConceptNaming()> naming) { conceptNaming_ = std::move(naming); }
    /// A keyphrase dropped on the term at `path`: its concept becomes a narrower concept of the
    /// term's in the thesaurus's vocabulary (AddNarrowerConcept), and the phrase shows under the
    /// term. False when that is refused or fails (the user has been told), or `path` is no term.
    bool DropPhrase(const std::string& phrase, const std::vector<std::size_t>& path);
    /// The model path of the term at a point of the view; empty at no term.
    std::vector<std::size_t> TermAt(const wxPoint& point);
    /// Marks the term at a point as where a dragged keyphrase would go, and unmarks the one marked
    /// before; wxDefaultPosition unmarks. Whether there is a term there.
    bool HighlightTermAt(const wxPoint& point);

private:
    bool IsRoot(const std::vector<std::size_t>& path) const { return path.size() == 1; }
    /// Lists the documents of the selected item in the text view, with the filter in the status line.
    void ShowSelectedTerm();
    void OnSelectionChanged(wxTreeEvent& event);
    void OnExpandedOrCollapsed(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnDeleteItem(wxCommandEvent&);
    /// The root in blue: it names the hierarchy, it is no term.
    void ColourRoot();

    ViewContext context_;
    CTextView& textView_;
    /// The index the shown hierarchy was built from; none for a restored one.
    CTermIndex* termIndex_ = nullptr;
    std::function<ReviewedConceptNaming()> conceptNaming_;
    wxTreeItemId dropHighlight_;  ///< the term a dragged keyphrase is over
};

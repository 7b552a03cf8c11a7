/*
 * Turns the document's term index, or a restored tree, into the hierarchy on screen and reacts to
 * clicks, deletions and dropped keyphrases. Changes to the hierarchy go into the model first;
 * Rebuild then makes new tree items, and ColourRoot must follow because the colour belongs to the
 * old ones. While the base class mirrors the model, the selection and expansion handlers stay
 * silent, so code that wants the document list refreshed calls ShowSelectedTerm itself. That
 * listing needs termIndex_, which Build sets and ShowRestored and Reset clear.
 */
#include "OntologyView.h"

#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <ctime>

#include "CommandIds.h"
#include "Icons.h"
#include "TextView.h"
#include "WxText.h"
#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "app/VocabularyCommands.h"
#include "hierarchy/ConceptHierarchy.h"
#include "hierarchy/DocumentListPage.h"
#include "hierarchy/HierarchyTexts.h"
#include "hierarchy/HierarchyTree.h"

namespace {

/// Takes keyphrases dragged from the keyphrase tree onto the hierarchy's terms.
class CPhraseDropTarget final : public wxTextDropTarget {
public:
    explicit CPhraseDropTarget(COntologyView& view) : view_(view) {}

    // The result steers the drag cursor: copying is offered over a term and refused over the root
    // or empty space.
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult) override
    {
        return view_.HighlightTermAt({x, y}) ? wxDragCopy : wxDragNone;
    }
    void OnLeave() override { view_.HighlightTermAt(wxDefaultPosition); }
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override
    {
        // The mark goes first, because a successful drop rebuilds the tree and the marked item
        // would no longer exist.
        view_.HighlightTermAt(wxDefaultPosition);
        return view_.DropPhrase(FromWx(text), view_.TermAt({x, y}));
    }

private:
    COntologyView& view_;
};

}  // namespace

COntologyView::COntologyView(wxWindow* parent, const ViewContext& context, CTextView& textView)
    : CModelTreeView(parent, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_NONE),
      context_(context),
      textView_(textView)
{
    SetImages(HierarchyImages());
    Bind(wxEVT_TREE_SEL_CHANGED, &COntologyView::OnSelectionChanged, this);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &COntologyView::OnExpandedOrCollapsed, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &COntologyView::OnExpandedOrCollapsed, this);
    Bind(wxEVT_RIGHT_DOWN, &COntologyView::OnRightDown, this);
    Bind(wxEVT_MENU, &COntologyView::OnDeleteItem, this, ID_DELETE_HIERARCHY_ITEM);
    // The window takes ownership of the drop target, so nothing here deletes it.
    SetDropTarget(new CPhraseDropTarget(*this));
}

bool COntologyView::Build()
{
    wxBusyCursor wait;
    CKorvelDoc& document = context_.document;
    HierarchyBuild build = BuildConceptHierarchy(document.termIndex, document.hierarchyThreshold,
                                                 HierarchyRootLabel(document), context_.prompts);
    // With no terms, the hierarchy already shown, its index and the document's modified mark all
    // stay as they were.
    if (build.outcome == HierarchyOutcome::NoTerms) return false;
    termIndex_ = &document.termIndex;
    document.modified = true;
    ShowModel(std::move(build.tree));
    ColourRoot();
    // ShowModel selected the root while mirroring, which OnSelectionChanged ignores, so the root's
    // document list is asked for here.
    ShowSelectedTerm();
    context_.log.Write(HierarchyDoneLine(std::time(nullptr)), context_.prompts);
    return true;
}

void COntologyView::ShowRestored(CTreeModel model)
{
    termIndex_ = nullptr;
    // Images must be set before the model is shown, since each tree item copies its image from its
    // node when it is made.
    SetHierarchyImages(model);
    ShowModel(std::move(model));
    ColourRoot();
}

void COntologyView::Reset()
{
    termIndex_ = nullptr;
    Clear();
}

void COntologyView::Export(const HierarchyNaming& naming)
{
    ExportHierarchy(Model(), naming, context_.prompts);
}

std::vector<std::size_t> COntologyView::TermAt(const wxPoint& point)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(point, flags);
    // A hit beside the label, such as on the expand button or the blank rest of the row, counts as
    // no term.
    if (!item.IsOk() || !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON))) return {};
    std::vector<std::size_t> path = PathOf(item);
    // The path {0} is the root and gives an empty result; {0, 2}, the root's third child, is
    // returned as it is.
    return IsRoot(path) ? std::vector<std::size_t>() : path;
}

bool COntologyView::HighlightTermAt(const wxPoint& point)
{
    const std::vector<std::size_t> path = point == wxDefaultPosition ? std::vector<std::size_t>() : TermAt(point);
    const wxTreeItemId item = path.empty() ? wxTreeItemId() : ItemAt(path);
    // Drag-over events repeat while the pointer moves, so items are repainted only when the target
    // changes. A default item id stands for no mark.
    if (item != dropHighlight_) {
        if (dropHighlight_.IsOk()) SetItemDropHighlight(dropHighlight_, false);
        if (item.IsOk()) SetItemDropHighlight(item, true);
        dropHighlight_ = item;
    }
    return item.IsOk();
}

bool COntologyView::DropPhrase(const std::string& phrase, const std::vector<std::size_t>& path)
{
    // Fewer than two indices means no item or the root, and without a naming function no concept
    // can be made.
    if (path.size() < 2 || !conceptNaming_) return false;
    const wxTreeItemId item = ItemAt(path);
    if (!item.IsOk()) return false;
    // A copy, because the node may move when the model changes and the text is still needed for
    // the status line.
    const std::string term = NodeOf(item)->text;
    if (!AddNarrowerConcept(phrase, term, conceptNaming_(), context_.connectionString, context_.prompts)) return false;
    // The phrase shows under the term, once.
    std::vector<CTreeModel::Node>* children = &EditModel().Roots();
    // Descends one level per index: for {0, 2} it ends at the children of the root's third child.
    for (std::size_t step = 0; step < path.size(); ++step) children = &(*children)[path[step]].children;
    const auto shown = std::find_if(children->begin(), children->end(),
                                    [&](const CTreeModel::Node& child) { return child.text == phrase; });
    std::vector<std::size_t> added = path;
    // When the phrase is not found, this is the child count, the very index push_back gives it:
    // with three children, 3. It is worked out before push_back, which can invalidate the
    // iterator.
    added.push_back(static_cast<std::size_t>(shown - children->begin()));
    if (shown == children->end()) children->push_back({phrase, 0, {}});
    SetHierarchyImages(EditModel());
    context_.document.modified = true;
    // Opens the way to the phrase and selects it, whether it was just added or already there.
    Rebuild(added);
    ColourRoot();
    if (auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame))
        frame->SetStatusText(ToWx("\"" + phrase + "\" is now a narrower concept of \"" + term + "\"."), 0);
    return true;
}

void COntologyView::ColourRoot()
{
    if (const wxTreeItemId root = ItemAt({0}); root.IsOk()) SetItemTextColour(root, *wxBLUE);
}

void COntologyView::ShowSelectedTerm()
{
    const std::vector<std::size_t> path = SelectedPath();
    // A restored hierarchy has no term index, so selecting in it lists nothing and logs nothing.
    if (path.empty() || !termIndex_) return;
    CKorvelDoc& document = context_.document;
    const std::vector<std::string> pathList =
        IsRoot(path) ? RootPathList(document) : TermPathList(Model(), path);
    // The root has no entry to look up; its null term also makes the status line use the root's
    // filter text.
    const CTerm* term = IsRoot(path) ? nullptr : termIndex_->FindTerm(NodeOf(GetSelection())->text);
    const RenderedPage page = WriteDocumentListPage(context_.workFolder, document, term, pathList);
    if (auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame))
        frame->SetStatusText(ToWx(term ? FilterText(pathList) : RootFilterText(document)), 1);
    textView_.ShowDocumentList(page, pathList);
    context_.log.Write(ClickTermLine(std::time(nullptr), pathList), context_.prompts);
}

void COntologyView::OnSelectionChanged(wxTreeEvent&)
{
    if (!MirroringModel()) ShowSelectedTerm();
}

void COntologyView::OnExpandedOrCollapsed(wxTreeEvent& event)
{
    // Only branches opened or closed outside mirroring are logged, not those Mirror and Rebuild
    // reopen.
    if (MirroringModel()) return;
    const bool expanded = event.GetEventType() == wxEVT_TREE_ITEM_EXPANDED;
    context_.log.Write(ExpandTermLine(std::time(nullptr), expanded, HierarchyItemTexts(Model(), PathOf(event.GetItem()))),
                       context_.prompts);
}

void COntologyView::OnRightDown(wxMouseEvent& event)
{
    event.Skip();
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if (!item.IsOk() ||
        !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON)) ||
        IsRoot(PathOf(item)))
        return;
    // The delete command acts on the selection, so the clicked item must be selected before the
    // menu opens.
    SelectItem(item);
    wxMenu menu;
    menu.Append(ID_DELETE_HIERARCHY_ITEM, ToWx("Delete Item: <" + NodeOf(item)->text + ">"));
    PopupMenu(&menu, event.GetPosition());
}

void COntologyView::OnDeleteItem(wxCommandEvent&)
{
    // Taken before the deletion, while the tree items still match the model. For {0, 2, 1} the
    // rebuild then selects {0, 2}.
    const std::vector<std::size_t> item = SelectedPath();
    if (!DeleteHierarchyItem(EditModel(), item, context_.prompts)) return;
    context_.document.modified = true;
    // The deleted item's parent takes the selection, as the tree gives it when its selected item goes.
    Rebuild(std::vector<std::size_t>(item.begin(), item.end() - 1));
    ColourRoot();
    // Rebuild selected the parent silently, so its documents are listed here.
    ShowSelectedTerm();
}

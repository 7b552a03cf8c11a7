#include "TermListView.h"

#include <wx/menu.h>

#include "CommandIds.h"
#include "Icons.h"
#include "TextView.h"
#include "WxText.h"
#include "app/KorvelDoc.h"
#include "views/KeyphraseTree.h"

namespace {

/// The model item a tree item shows, and whether its children are in the tree yet: a tree of
/// thousands of documents holds only what the user has opened.
class CItemData final : public wxTreeItemData {
public:
    explicit CItemData(const CTreeModel::Node& node) : node(node) {}
    const CTreeModel::Node& node;
    bool childrenAdded = false;
};

wxTreeItemId AddItem(wxTreeCtrl& tree, const wxTreeItemId& parent, const CTreeModel::Node& node)
{
    const wxTreeItemId item = tree.AppendItem(parent, ToWx(node.text), node.image, node.image, new CItemData(node));
    tree.SetItemHasChildren(item, !node.children.empty());
    return item;
}

}  // namespace

CTermListView::CTermListView(wxWindow* parent, CKorvelDoc& document)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxTR_HIDE_ROOT | wxBORDER_NONE),
      document_(document)
{
    SetImages(TreeImages());
    Bind(wxEVT_TREE_SEL_CHANGED, &CTermListView::OnSelectionChanged, this);
    Bind(wxEVT_RIGHT_DOWN, &CTermListView::OnRightDown, this);
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CTermListView::OnExpanding, this);
}

void CTermListView::ShowFileKeyphrases()
{
    ShowModel(BuildKeyphraseTree(document_.fileResults));
}

void CTermListView::ShowTermList()
{
    ShowModel(BuildTermListTree(document_.termIndex));
}

void CTermListView::ShowModel(CTreeModel model)
{
    model_ = std::move(model);
    Mirror();
}

void CTermListView::Clear()
{
    model_.Clear();
    DeleteAllItems();
}

void CTermListView::Mirror()
{
    Freeze();
    DeleteAllItems();
    // One hidden root holds the model's top-level items, so that a restored tree may have several.
    const wxTreeItemId hidden = AddRoot("");
    for (const CTreeModel::Node& node : model_.Roots()) AddItem(*this, hidden, node);
    wxTreeItemIdValue cookie;
    if (const wxTreeItemId first = GetFirstChild(hidden, cookie); first.IsOk()) {
        Expand(first);
        SelectItem(first);
    }
    Thaw();
}

void CTermListView::OnExpanding(wxTreeEvent& event)
{
    auto* data = dynamic_cast<CItemData*>(GetItemData(event.GetItem()));
    if (!data || data->childrenAdded) return;
    data->childrenAdded = true;
    for (const CTreeModel::Node& child : data->node.children) AddItem(*this, event.GetItem(), child);
}

void CTermListView::OnSelectionChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || !textView_) return;
    const wxTreeItemId parent = GetItemParent(item);
    const std::string parentText = parent.IsOk() ? FromWx(GetItemText(parent)) : std::string();
    const auto document = DocumentForItem(parentText, FromWx(GetItemText(item)), document_.fileResults);
    if (!document) return;
    if (document->html)
        textView_->RenderHtmlDocument(document->path, document->keyphrases);
    else
        textView_->RenderTextDocument(document->path, document->keyphrases);
}

void CTermListView::OnRightDown(wxMouseEvent& event)
{
    event.Skip();
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if (!item.IsOk() || !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON))) return;
    const bool isRoot = GetItemParent(item) == GetRootItem();
    const PhraseMenu kind = PhraseMenuFor(GetItemImage(item), isRoot);
    if (kind == PhraseMenu::None) return;
    SelectItem(item);
    const std::string phrase = PhraseOfItem(FromWx(GetItemText(item)));
    wxMenu menu;
    if (kind == PhraseMenu::ExcludeOrDelete) {
        menu.Append(ID_EXCLUDE_PHRASE, ToWx("Exclude this phrase from adding to the thesauri database: " + phrase));
        menu.AppendSeparator();
    }
    menu.Append(ID_DELETE_PHRASE, ToWx("Delete this phrase from keyphrase list: " + phrase));
    PopupMenu(&menu, event.GetPosition());
}

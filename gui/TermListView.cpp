#include "TermListView.h"

#include <wx/menu.h>

#include "CommandIds.h"
#include "Icons.h"
#include "TextView.h"
#include "WxText.h"
#include "app/KorvelDoc.h"
#include "views/KeyphraseTree.h"

namespace {

/// Where a tree item's model item is (its index at each level), and whether its children are in
/// the tree yet: a tree of thousands of documents holds only what the user has opened.
class CItemData final : public wxTreeItemData {
public:
    explicit CItemData(std::vector<std::size_t> path) : path(std::move(path)) {}
    const std::vector<std::size_t> path;
    bool childrenAdded = false;
};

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
    DeleteAllItems();  // before the model its items point into goes
    model_ = std::move(model);
    Mirror();
}

void CTermListView::Clear()
{
    DeleteAllItems();
    model_.Clear();
}

const CTreeModel::Node* CTermListView::NodeOf(const wxTreeItemId& item) const
{
    const auto* data = item.IsOk() ? dynamic_cast<const CItemData*>(GetItemData(item)) : nullptr;
    if (!data) return nullptr;
    const CTreeModel::Node* node = nullptr;
    const std::vector<CTreeModel::Node>* level = &model_.Roots();
    for (const std::size_t index : data->path) {
        node = &(*level)[index];
        level = &node->children;
    }
    return node;
}

void CTermListView::AddItem(const wxTreeItemId& parent, std::vector<std::size_t> path)
{
    auto* data = new CItemData(std::move(path));
    const wxTreeItemId item = AppendItem(parent, "", -1, -1, data);
    const CTreeModel::Node& node = *NodeOf(item);
    SetItemText(item, ToWx(node.text));
    SetItemImage(item, node.image);
    SetItemImage(item, node.image, wxTreeItemIcon_Selected);
    SetItemHasChildren(item, !node.children.empty());
}

void CTermListView::Mirror()
{
    Freeze();
    DeleteAllItems();
    // One hidden root holds the model's top-level items, so that a restored tree may have several.
    const wxTreeItemId hidden = AddRoot("");
    for (std::size_t i = 0; i < model_.Roots().size(); ++i) AddItem(hidden, {i});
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
    for (std::size_t i = 0; i < NodeOf(event.GetItem())->children.size(); ++i) {
        std::vector<std::size_t> path = data->path;
        path.push_back(i);
        AddItem(event.GetItem(), std::move(path));
    }
}

void CTermListView::OnSelectionChanged(wxTreeEvent& event)
{
    const CTreeModel::Node* node = NodeOf(event.GetItem());
    if (!node || !textView_) return;
    const CTreeModel::Node* parent = NodeOf(GetItemParent(event.GetItem()));
    const auto document = DocumentForItem(parent ? parent->text : "", node->text, document_.fileResults);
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
    if (!item.IsOk() ||
        !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON)))
        return;
    const bool isRoot = GetItemParent(item) == GetRootItem();
    const PhraseMenu kind = PhraseMenuFor(GetItemImage(item), isRoot);
    if (kind == PhraseMenu::None) return;
    SelectItem(item);
    const std::string phrase = PhraseOfItem(NodeOf(item)->text);
    wxMenu menu;
    if (kind == PhraseMenu::ExcludeOrDelete) {
        menu.Append(ID_EXCLUDE_PHRASE, ToWx("Exclude this phrase from adding to the thesauri database: " + phrase));
        menu.AppendSeparator();
    }
    menu.Append(ID_DELETE_PHRASE, ToWx("Delete this phrase from keyphrase list: " + phrase));
    PopupMenu(&menu, event.GetPosition());
}

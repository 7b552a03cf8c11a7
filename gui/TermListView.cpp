#include "TermListView.h"

#include <wx/menu.h>

#include <functional>

#include "CommandIds.h"
#include "Icons.h"
#include "TextView.h"
#include "WxText.h"
#include "app/KorvelDoc.h"
#include "views/KeyphraseTree.h"
#include "views/PhraseCommands.h"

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

std::unique_ptr<wxMenu> CreateKeyphraseMenu(PhraseMenu kind, const std::string& phrase)
{
    auto menu = std::make_unique<wxMenu>();
    if (kind == PhraseMenu::ExcludeOrDelete) {
        menu->Append(ID_EXCLUDE_PHRASE, ToWx("Exclude this phrase from adding to the thesauri database: " + phrase));
        menu->AppendSeparator();
    }
    menu->Append(ID_DELETE_PHRASE, ToWx("Delete this phrase from keyphrase list: " + phrase));
    return menu;
}

CTermListView::CTermListView(wxWindow* parent, const ViewContext& context)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxTR_HIDE_ROOT | wxBORDER_NONE),
      context_(context)
{
    SetImages(TreeImages());
    Bind(wxEVT_TREE_SEL_CHANGED, &CTermListView::OnSelectionChanged, this);
    Bind(wxEVT_RIGHT_DOWN, &CTermListView::OnRightDown, this);
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CTermListView::OnExpanding, this);
    Bind(wxEVT_MENU, &CTermListView::OnExclude, this, ID_EXCLUDE_PHRASE);
    Bind(wxEVT_MENU, &CTermListView::OnDelete, this, ID_DELETE_PHRASE);
}

void CTermListView::ShowFileKeyphrases()
{
    ShowModel(BuildKeyphraseTree(context_.document.fileResults));
}

void CTermListView::ShowTermList()
{
    ShowModel(BuildTermListTree(context_.document.termIndex));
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
    const auto document = DocumentForItem(parent ? parent->text : "", node->text, context_.document.fileResults);
    if (document) textView_->Render(*document);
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
    PopupMenu(CreateKeyphraseMenu(kind, phrase).get(), event.GetPosition());
}

std::vector<std::size_t> CTermListView::SelectedPath() const
{
    const wxTreeItemId selected = GetSelection();
    const auto* data = selected.IsOk() ? dynamic_cast<const CItemData*>(GetItemData(selected)) : nullptr;
    return data ? data->path : std::vector<std::size_t>{};
}

void CTermListView::Rebuild(const std::vector<std::size_t>& item)
{
    // What was open stays open: the paths of the open items, before their tree items go.
    std::vector<std::vector<std::size_t>> open;
    std::function<void(const wxTreeItemId&)> collect = [&](const wxTreeItemId& parent) {
        wxTreeItemIdValue cookie;
        for (auto child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
            if (!IsExpanded(child)) continue;
            open.push_back(dynamic_cast<const CItemData*>(GetItemData(child))->path);
            collect(child);
        }
    };
    if (GetRootItem().IsOk()) collect(GetRootItem());
    for (std::size_t depth = 1; depth < item.size(); ++depth) open.emplace_back(item.begin(), item.begin() + depth);

    Freeze();
    Mirror();
    // Parents come before their children in `open`, so each path's parent item exists by then.
    for (const auto& path : open)
        if (const wxTreeItemId found = ItemAt(path); found.IsOk()) Expand(found);
    if (const wxTreeItemId found = ItemAt(item); found.IsOk()) {
        SelectItem(found);
        EnsureVisible(found);
    }
    Thaw();
}

wxTreeItemId CTermListView::ItemAt(const std::vector<std::size_t>& path)
{
    wxTreeItemId item = GetRootItem();
    for (const std::size_t index : path) {
        if (!item.IsOk()) return {};
        // The children of a closed item are made when it opens.
        if (item != GetRootItem() && !IsExpanded(item)) Expand(item);
        wxTreeItemIdValue cookie;
        wxTreeItemId child = GetFirstChild(item, cookie);
        for (std::size_t i = 0; i < index && child.IsOk(); ++i) child = GetNextChild(item, cookie);
        item = child;
    }
    return path.empty() ? wxTreeItemId() : item;
}

void CTermListView::OnExclude(wxCommandEvent&)
{
    if (ExcludePhrase(context_.document, model_, SelectedPath(), context_.prompts)) Rebuild(SelectedPath());
}

void CTermListView::OnDelete(wxCommandEvent&)
{
    const std::vector<std::size_t> item = SelectedPath();
    const PhraseDeletion deletion = DeletePhrase(context_.document, model_, item, context_.prompts);
    if (!deletion) return;
    // The deleted item's group stays, and is selected in its place.
    Rebuild(std::vector<std::size_t>(item.begin(), item.end() - 1));
    if (deletion.render && textView_) textView_->Render(*deletion.render);
}

#include "ModelTreeView.h"

#include <functional>

#include "WxText.h"

namespace {

/// Where a tree item's model item is, and whether its children are in the tree yet.
class CItemData final : public wxTreeItemData {
public:
    explicit CItemData(std::vector<std::size_t> path) : path(std::move(path)) {}
    const std::vector<std::size_t> path;
    bool childrenAdded = false;
};

/// Marks the view as mirroring its model while it lives.
class CMirroring {
public:
    explicit CMirroring(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~CMirroring() { flag_ = was_; }
    CMirroring(const CMirroring&) = delete;
    CMirroring& operator=(const CMirroring&) = delete;

private:
    bool& flag_;
    const bool was_;
};

}  // namespace

CModelTreeView::CModelTreeView(wxWindow* parent, long style, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxTR_HIDE_ROOT)
{
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CModelTreeView::OnExpanding, this);
}

void CModelTreeView::ShowModel(CTreeModel model)
{
    DeleteAllItems();  // before the model its items point into goes
    model_ = std::move(model);
    Mirror();
}

void CModelTreeView::Clear()
{
    DeleteAllItems();
    model_.Clear();
}

std::vector<std::size_t> CModelTreeView::PathOf(const wxTreeItemId& item) const
{
    const auto* data = item.IsOk() ? dynamic_cast<const CItemData*>(GetItemData(item)) : nullptr;
    return data ? data->path : std::vector<std::size_t>{};
}

const CTreeModel::Node* CModelTreeView::NodeOf(const wxTreeItemId& item) const
{
    const CTreeModel::Node* node = nullptr;
    const std::vector<CTreeModel::Node>* level = &model_.Roots();
    for (const std::size_t index : PathOf(item)) {
        node = &(*level)[index];
        level = &node->children;
    }
    return node;
}

void CModelTreeView::AddItem(const wxTreeItemId& parent, std::vector<std::size_t> path)
{
    auto* data = new CItemData(std::move(path));
    const wxTreeItemId item = AppendItem(parent, "", -1, -1, data);
    const CTreeModel::Node& node = *NodeOf(item);
    SetItemText(item, ToWx(node.text));
    SetItemImage(item, node.image);
    SetItemImage(item, node.image, wxTreeItemIcon_Selected);
    SetItemHasChildren(item, !node.children.empty());
}

void CModelTreeView::Mirror()
{
    const CMirroring mirroring(mirroring_);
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

void CModelTreeView::OnExpanding(wxTreeEvent& event)
{
    event.Skip();
    auto* data = dynamic_cast<CItemData*>(GetItemData(event.GetItem()));
    if (!data || data->childrenAdded) return;
    data->childrenAdded = true;
    for (std::size_t i = 0; i < NodeOf(event.GetItem())->children.size(); ++i) {
        std::vector<std::size_t> path = data->path;
        path.push_back(i);
        AddItem(event.GetItem(), std::move(path));
    }
}

std::vector<std::size_t> CModelTreeView::SelectedPath() const
{
    return PathOf(GetSelection());
}

void CModelTreeView::Rebuild(const std::vector<std::size_t>& item)
{
    // What was open stays open: the paths of the open items, before their tree items go.
    std::vector<std::vector<std::size_t>> open;
    std::function<void(const wxTreeItemId&)> collect = [&](const wxTreeItemId& parent) {
        wxTreeItemIdValue cookie;
        for (auto child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
            if (!IsExpanded(child)) continue;
            open.push_back(PathOf(child));
            collect(child);
        }
    };
    if (GetRootItem().IsOk()) collect(GetRootItem());
    for (std::size_t depth = 1; depth < item.size(); ++depth) open.emplace_back(item.begin(), item.begin() + depth);

    const CMirroring mirroring(mirroring_);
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

wxTreeItemId CModelTreeView::ItemAt(const std::vector<std::size_t>& path)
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

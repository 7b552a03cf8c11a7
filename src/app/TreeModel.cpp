#include "app/TreeModel.h"

#include "platform/Archive.h"
#include "text/Characters.h"

namespace {

void StoreNodes(CArchiveWriter& archive, const std::vector<CTreeModel::Node>& nodes, std::size_t depth)
{
    for (const CTreeModel::Node& node : nodes) {
        archive.WriteBytes(std::string(depth, '\t') + node.text + "\r\n");
        StoreNodes(archive, node.children, depth + 1);
    }
}

}  // namespace

void CTreeModel::Store(CArchiveWriter& archive, std::string_view endLine) const
{
    StoreNodes(archive, roots_, 0);
    archive.WriteBytes(std::string(endLine) + "\r\n");
}

void CTreeModel::Load(CArchiveReader& archive, std::string_view endLine)
{
    roots_.clear();
    // The path from a root to the last inserted item; its length is that item's depth plus one.
    std::vector<Node*> path;
    std::string line;
    bool first = true;
    std::size_t baseDepth = 0;
    while (archive.ReadLine(line)) {
        const std::size_t tabs = line.find_first_not_of('\t') == std::string::npos ? line.size()
                                                                                   : line.find_first_not_of('\t');
        if (first) baseDepth = tabs;
        first = false;
        if (line.empty()) continue;
        if (EqualsIgnoreCase(line, endLine)) return;
        const long depth = static_cast<long>(tabs) - static_cast<long>(baseDepth);
        const long lastDepth = static_cast<long>(path.size()) - 1;
        // Deeper than the last item: its child. Otherwise: a child of the last item's ancestor
        // at depth - 1, or a top-level item.
        if (depth <= lastDepth) path.resize(static_cast<std::size_t>(std::max(depth, 0L)));
        std::vector<Node>& siblings = path.empty() ? roots_ : path.back()->children;
        siblings.push_back({line.substr(tabs), 0, {}});
        path.push_back(&siblings.back());
    }
}

#include "hierarchy/TableOfContents.h"

#include "hierarchy/ConceptHierarchy.h"
#include "platform/Files.h"
#include "text/Characters.h"

#include <algorithm>

std::string TocDisplayName(std::string_view path)
{
    std::size_t separator = path.rfind('/');
    if (separator == std::string_view::npos) separator = path.rfind('\\');
    std::string name(separator == std::string_view::npos ? path : path.substr(separator + 1));
    for (std::size_t found; (found = name.find(".txt")) != std::string::npos;) name.erase(found, 4);
    return name;
}

CTreeModel ReadTableOfContents(std::string_view text, std::string_view rootName)
{
    CTreeModel tree;
    tree.Roots().push_back({std::string(rootName), kHierarchyBranchImage, {}});
    // The open entries with their levels, each by its index under the one before; the root is
    // open throughout.
    struct OpenEntry {
        std::size_t index;
        int level;
    };
    std::vector<OpenEntry> open;
    auto top = [&]() -> CTreeModel::Node& {
        CTreeModel::Node* node = &tree.Roots().front();
        for (const OpenEntry& entry : open) node = &node->children[entry.index];
        return *node;
    };
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty()) continue;
        const std::size_t blanks = std::min(line.find_first_not_of(' '), line.size());
        const int level = static_cast<int>(blanks / 2) + 1;
        // An entry goes under the nearest open entry of a lower level. Counting the levels closed
        // instead would misplace every line after a jump of more than one level, and the hierarchy
        // export indents five blanks a level: two and a half levels here.
        while (!open.empty() && open.back().level >= level) open.pop_back();
        CTreeModel::Node& parent = top();
        parent.image = kHierarchyBranchImage;
        parent.children.push_back({std::string(line.substr(blanks)), kHierarchyLeafImage, {}});
        open.push_back({parent.children.size() - 1, level});
    }
    return tree;
}

std::optional<CTreeModel> LoadTableOfContents(const std::filesystem::path& file)
{
    const auto bytes = ReadWholeFile(file);
    if (!bytes) return std::nullopt;
    return ReadTableOfContents(InTextMode(*bytes), TocDisplayName(file.string()));
}

std::vector<std::string> TocFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && EqualsIgnoreCase(entry.path().extension().string(), ".txt"))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

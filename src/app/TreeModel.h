#pragma once

#include <string>
#include <string_view>
#include <vector>

class CArchiveReader;
class CArchiveWriter;

/// A tree of labelled items with pictures, as the result views show it; the views only mirror it.
class CTreeModel {
public:
    struct Node {
        std::string text;
        int image = 0;
        std::vector<Node> children;
    };

    std::vector<Node>& Roots() { return roots_; }
    const std::vector<Node>& Roots() const { return roots_; }
    bool Empty() const { return roots_.empty(); }
    void Clear() { roots_.clear(); }

    /// The tree as a text section: every item in pre-order on a line, indented by one tab per
    /// level, then `endLine`; lines end with CR LF.
    void Store(CArchiveWriter& archive, std::string_view endLine) const;
    /// Replaces the tree by the section's items, up to `endLine` (compared ignoring case) or the
    /// end of the file. The first line's indentation is the base; empty lines are passed over;
    /// an item deeper than the one before becomes its child, otherwise it goes under the previous
    /// item's ancestor at its depth. Restored items show image 0.
    void Load(CArchiveReader& archive, std::string_view endLine);

private:
    std::vector<Node> roots_;
};

/// The end lines of the two tree sections of a project file.
inline constexpr std::string_view kKeyphraseTreeEnd = "$$$EndTermListView";
inline constexpr std::string_view kHierarchyTreeEnd = "$$$EndOntologyView";

#pragma once

#include "app/TreeModel.h"

#include <string>

/// A tree one item a line, "(image)" after each text, indented by two blanks a level: what a test
/// compares a tree with.
inline std::string RenderTree(const CTreeModel& tree)
{
    std::string text;
    const auto render = [&](const auto& self, const CTreeModel::Node& node, std::size_t depth) -> void {
        text += std::string(depth * 2, ' ') + node.text + "(" + std::to_string(node.image) + ")\n";
        for (const auto& child : node.children) self(self, child, depth + 1);
    };
    for (const auto& root : tree.Roots()) render(render, root, 0);
    return text;
}

// Fuzz target for the project-file loader: any input either loads or is refused with an
// ArchiveError; what we write of a file that loads must load again; and when every tree item is
// one a tree section can carry, writing what we read back gives the same bytes.
//
// Built with libFuzzer by scripts/fuzz (clang); the test suite replays the seed corpus through the
// same function with ReplayMain.cpp.

#include "app/KorvelDoc.h"
#include "app/ProjectFile.h"
#include "platform/Archive.h"
#include "text/Characters.h"

#include <cstdint>
#include <cstdlib>

namespace {

/// A tree section holds one item a line, indented by tabs: an empty text, one starting with a tab
/// or holding a line feed, or one that reads as the end line, does not come back as it was.
bool Carries(const std::vector<CTreeModel::Node>& nodes, std::string_view endLine)
{
    for (const auto& node : nodes) {
        if (node.text.empty() || node.text.front() == '\t' || node.text.find('\n') != std::string::npos ||
            EqualsIgnoreCase(node.text, endLine) || !Carries(node.children, endLine))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CKorvelDoc document;
    ProjectTrees trees;
    try {
        ReadProjectFile(std::string_view(reinterpret_cast<const char*>(data), size), document, trees);
    } catch (const ArchiveError&) {
        return 0;
    }
    const std::string written = WriteProjectFile(document, trees);
    CKorvelDoc again;
    ProjectTrees againTrees;
    ReadProjectFile(written, again, againTrees);  // an ArchiveError here escapes and is reported
    if (Carries(trees.keyphraseList.Roots(), kKeyphraseTreeEnd) &&
        Carries(trees.conceptHierarchy.Roots(), kHierarchyTreeEnd) && WriteProjectFile(again, againTrees) != written)
        std::abort();
    return 0;
}

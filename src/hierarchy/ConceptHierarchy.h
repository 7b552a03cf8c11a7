#pragma once

#include "app/TreeModel.h"

#include <string>
#include <string_view>

class CKorvelDoc;
class CTermIndex;
class IUserPrompts;

/// The pictures of the hierarchy's items: the root and every term with terms under it, and a term
/// with none.
inline constexpr int kHierarchyBranchImage = 0;
inline constexpr int kHierarchyLeafImage = 3;

enum class HierarchyOutcome {
    Built,      ///< every term was walked
    Cancelled,  ///< the user cancelled; the tree holds the terms walked before
    NoTerms,    ///< the index is empty; the user has been told and the tree is empty
};

struct HierarchyBuild {
    HierarchyOutcome outcome = HierarchyOutcome::NoTerms;
    CTreeModel tree;  ///< one root named by the label, the terms under it
};

/// The label of the hierarchy's root: the first search keyword for downloaded pages; for local
/// files "Automatic Concept Hierarchy" with automatic indexing and the query with query matching.
std::string HierarchyRootLabel(const CKorvelDoc& document);

/// Builds the concept hierarchy of the index's terms under a root named `rootLabel`: a term stands
/// under every term that subsumes it (m(i, j) >= threshold and m(i, j) > m(j, i)), a child that a
/// later sibling subsumes makes way for it, and the finished tree keeps only the top terms, with
/// every term that is itself a branch grafted in full wherever it stands.
/// Walks the terms behind a cancellable progress window and sets the terms' top-level flags.
/// A term the index holds twice (the same text in another case, as only a damaged or hand-made
/// project file has it) cannot be told apart by its text: it is reported once and left out.
HierarchyBuild BuildConceptHierarchy(CTermIndex& index, double threshold, std::string_view rootLabel,
                                     IUserPrompts& prompts);

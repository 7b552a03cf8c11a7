#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TreeModel.h"
#include "thesaurus/ThesaurusRows.h"

class CFileResult;
class CTermIndex;
struct CKeyphraseEntry;

/// The pictures of the result trees, by their index in the trees' image list.
enum TreeImage : int {
    kRootImage = 0,
    kDocumentImage = 1,
    kPageImage = 2,
    kKnownPhraseImage = 3,     ///< a keyphrase the thesaurus holds
    kNewPhraseImage = 4,       ///< a keyphrase new to the thesaurus
    kExcludedPhraseImage = 5,  ///< a keyphrase kept out of the thesaurus update
    kUserGroupImage = 6,
    kSystemGroupImage = 7,
    kTreeImageCount = 9,
};

inline constexpr std::string_view kKeyphraseTreeRoot = "File_KeyPhrase_List:";
inline constexpr std::string_view kSystemGroupText = "System Generated Keyphrase";
inline constexpr std::string_view kUserGroupText = "User Added Keyphrase";

/// What a keyphrase item says the document's words were when it shows a concept's preferred label:
/// "grid computing  (found: grids)".
inline constexpr std::string_view kFoundMark = "  (found: ";

/// A keyphrase as the lists name it: the phrase; for one standing for a concept, the concept's
/// preferred label, followed by the words found when they differ.
std::string KeyphraseLabel(const CKeyphraseEntry& entry);

/// A keyphrase as its tree item reads: KeyphraseLabel, then "   (weight:%.2g )".
std::string KeyphraseItemText(const CKeyphraseEntry& entry);

/// The keyphrase tree of an extraction: a root counting the files, one item per result (its full
/// path) holding the group of system keyphrases, every keyphrase of every snapshot in order.
CTreeModel BuildKeyphraseTree(const std::vector<std::unique_ptr<CFileResult>>& results);

/// The term list of indexed pages: a root counting the terms, the terms sorted by text, each
/// pictured by its standing: the known-phrase picture when the thesaurus holds it as a phrase or a
/// keyword (ignoring case), the new-phrase picture otherwise.
CTreeModel BuildTermListTree(const CTermIndex& index, const ThesaurusCaches& thesaurus);

/// Gives the items of a keyphrase tree or term list read back from a project file, which keeps
/// their texts only, the pictures of their standing: documents and groups theirs, phrases and
/// terms the known-phrase picture when the thesaurus holds them or they show a concept's label
/// with the words found, the new-phrase picture otherwise.
void PictureRestoredTree(CTreeModel& tree, const ThesaurusCaches& thesaurus);

/// The phrase of a keyphrase item, as the document's results and pending phrases know it: its text
/// without the weight part, trailing white space removed; for an item showing a concept's label,
/// the words found.
std::string PhraseOfItem(std::string_view itemText);

/// The right-click menu a tree item offers.
enum class PhraseMenu {
    None,
    ExcludeOrDelete,  ///< a new keyphrase: exclude it from the thesaurus update, or delete it
    DeleteOnly,       ///< a keyphrase in the thesaurus, or one already excluded
};
PhraseMenu PhraseMenuFor(int image, bool isRoot);

/// What selecting a tree item shows: the document of the first result whose path is the item's
/// text exactly, with that result's keyphrases, when the item hangs under the keyphrase tree's root.
struct DocumentToShow {
    std::string path;
    std::vector<std::string> keyphrases;
    bool html = false;  ///< rendered as an HTML document (IsHtmlDocument)
};
/// A result's document with its current keyphrases.
DocumentToShow DocumentOfResult(const CFileResult& result);
std::optional<DocumentToShow> DocumentForItem(std::string_view parentText, std::string_view itemText,
                                              const std::vector<std::unique_ptr<CFileResult>>& results);

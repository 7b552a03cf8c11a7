#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TreeModel.h"
#include "views/KeyphraseTree.h"

class CKorvelDoc;
class IUserPrompts;

/// Where an item is in a tree model: its index at each level, from the top.
using TreeItemPath = std::vector<std::size_t>;

/// The phrase a selection of the shown page offers: its markup removed, white space trimmed; or
/// nothing, after telling the user that nothing, or only markup, is selected.
std::optional<std::string> PhraseFromSelection(std::string_view selectedHtml, IUserPrompts& prompts);

/// Whether the shown page is one of the extracted documents, the only pages a phrase can be added
/// to; tells the user when it is not.
bool IsExtractedPage(CKorvelDoc& document, std::string_view shownPath, IUserPrompts& prompts);

/// What the user chose in the "Add a new phrase" dialog.
struct AddPhraseChoice {
    std::string phrase;       ///< as edited; trimmed here
    bool toThesaurus = true;  ///< "Add this phrase  to the thesauri database"
    bool asKeyphrase = true;  ///< "Add this phrase  as a keyphrase of this document"
};

/// What became of an added phrase.
struct AddPhraseResult {
    bool askAgain = false;  ///< neither option was chosen: the dialog opens again
    /// The document to show again with the phrase in dark green, when the phrase was added.
    std::optional<DocumentToShow> render;
    /// Where the added phrase's item is in the tree; empty when the tree has no item for the document.
    TreeItemPath addedItem;
};

/// Adds a phrase to the shown document: checks it against the document's user phrases, the
/// pending and the known phrases (asking or telling the user as the options require), records it
/// in the document's lists and puts it under the document's "User Added Keyphrase" group in the
/// keyphrase tree: a red book when it goes to the thesaurus, a blue book when it does not.
/// A shown page that is not one of the extracted documents is refused with a message.
AddPhraseResult AddPhrase(CKorvelDoc& document, CTreeModel& tree, const std::string& shownPath,
                          const AddPhraseChoice& choice, IUserPrompts& prompts);

/// Excludes a keyphrase item from the thesaurus update after asking: it takes the blue cross and
/// its phrase leaves the pending and the user's phrases. False when nothing changed.
bool ExcludePhrase(CKorvelDoc& document, CTreeModel& tree, const TreeItemPath& item, IUserPrompts& prompts);

/// What became of a deleted phrase: whether it went, and the document to show again without it.
struct PhraseDeletion {
    bool deleted = false;
    std::optional<DocumentToShow> render;  ///< when the document's result exists
    explicit operator bool() const { return deleted; }
};

/// Deletes a keyphrase item after asking: the phrase leaves the pending and the user's phrases and
/// its document's keyphrases and user phrases, and the item leaves the tree (its group stays).
PhraseDeletion DeletePhrase(CKorvelDoc& document, CTreeModel& tree, const TreeItemPath& item, IUserPrompts& prompts);

/// The keyphrase tree as the "Save All Keyphrases As ..." text file: each document's path, its
/// system keyphrases without their weights, then its user-added phrases; lines end in CR LF.
std::string KeyphraseListText(const CTreeModel& tree);

/// "Save All Keyphrases As ...": asks for a text file and writes the keyphrase list into it; a
/// file that cannot be written is reported. False when nothing was saved.
bool SaveKeyphraseList(const CTreeModel& tree, IUserPrompts& prompts);

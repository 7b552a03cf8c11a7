#include "views/PhraseCommands.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "app/KorvelDoc.h"
#include "app/StatusTexts.h"
#include "extraction/KeyphraseResults.h"
#include "platform/Ports.h"
#include "text/Characters.h"

namespace {

constexpr std::string_view kRootRefused = "Cannot delete the Root Item";

/// The text with every "<...>" removed, in one pass; a "<" that no ">" closes keeps the rest as it is.
std::string RemoveMarkup(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    std::size_t from = 0;
    while (from < text.size()) {
        const auto open = text.find('<', from);
        const auto close = open == std::string_view::npos ? open : text.find('>', open);
        if (close == std::string_view::npos) break;
        plain.append(text.substr(from, open - from));
        from = close + 1;
    }
    if (from < text.size()) plain.append(text.substr(from));
    return plain;
}

/// The item a path names; a path that names none is a caller's mistake (a stale selection).
CTreeModel::Node& ItemAt(CTreeModel& tree, const TreeItemPath& path)
{
    std::vector<CTreeModel::Node>* siblings = &tree.Roots();
    CTreeModel::Node* item = nullptr;
    for (const std::size_t index : path) {
        if (index >= siblings->size()) throw std::out_of_range("no tree item at this path");
        item = &(*siblings)[index];
        siblings = &item->children;
    }
    if (item == nullptr) throw std::out_of_range("an empty tree item path");
    return *item;
}

bool HoldsIgnoringCase(const std::vector<std::string>& phrases, std::string_view phrase)
{
    return std::any_of(phrases.begin(), phrases.end(),
                       [&](const std::string& candidate) { return EqualsIgnoreCase(candidate, phrase); });
}

/// Erases the first element the predicate accepts, if any.
template <typename T, typename Predicate>
void EraseFirst(std::vector<T>& list, Predicate accepts)
{
    const auto found = std::find_if(list.begin(), list.end(), accepts);
    if (found != list.end()) list.erase(found);
}

/// The text with every run of white space that holds a line end or a tab made one blank, as the
/// page showed it: a phrase is one line of the tree and of the project file that keeps it.
std::string OnOneLine(std::string_view text)
{
    std::string line;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsWhiteSpace(text[i])) {
            line += text[i++];
            continue;
        }
        const std::size_t start = i;
        bool breaks = false;
        for (; i < text.size() && IsWhiteSpace(text[i]); ++i) breaks = breaks || text[i] != ' ';
        if (breaks)
            line += ' ';
        else
            line.append(text, start, i - start);
    }
    return line;
}

/// Punctuation a selection drags along at either end of a phrase ("search engines," or
/// "“deep learning”"), typographic forms included; a "+" or "#" belongs to its word ("C++").
bool IsPhraseEdgePunctuation(char32_t c)
{
    const char32_t ascii = AsciiCounterpart(c);
    return ascii < 0x80 && std::string_view(",;:.!?\"'()[]{}<>-").find(static_cast<char>(ascii)) != std::string_view::npos;
}

/// The phrase as it is kept: on one line, without white space or punctuation at its ends.
std::string PhraseText(std::string_view text)
{
    const std::string line = OnOneLine(TrimWhiteSpace(text));
    std::string_view phrase = line;
    for (;;) {
        phrase = TrimWhiteSpace(phrase);
        if (phrase.empty()) break;
        if (const Character first = FirstCharacter(phrase); IsPhraseEdgePunctuation(first.code))
            phrase.remove_prefix(first.size);
        else if (const Character last = LastCharacter(phrase); IsPhraseEdgePunctuation(last.code))
            phrase.remove_suffix(last.size);
        else
            break;
    }
    return std::string(phrase);
}

/// Hangs the phrase under the "User Added Keyphrase" group of the shown document's tree item,
/// making the group when the document has none yet, and tells where the phrase's item is. A tree
/// without that document stays as it is.
TreeItemPath AddUserPhraseNode(CTreeModel& tree, std::string_view shownPath, const std::string& phrase, int image)
{
    if (tree.Empty()) return {};
    auto& documents = tree.Roots().front().children;
    const auto item = std::find_if(documents.begin(), documents.end(), [&](const CTreeModel::Node& candidate) {
        return EqualsIgnoreCase(candidate.text, shownPath);
    });
    if (item == documents.end()) return {};
    // The group is the document's second item; a document without one gets it as its last.
    if (item->children.size() < 2) item->children.push_back({std::string(kUserGroupText), kUserGroupImage, {}});
    const std::size_t groupIndex = std::min<std::size_t>(1, item->children.size() - 1);
    auto& group = item->children[groupIndex].children;
    group.push_back({phrase, image, {}});
    return {0, static_cast<std::size_t>(item - documents.begin()), groupIndex, group.size() - 1};
}

}  // namespace

std::optional<std::string> PhraseFromSelection(std::string_view selectedHtml, IUserPrompts& prompts)
{
    const std::string_view selection = TrimWhiteSpace(selectedHtml);
    if (selection.empty()) {
        prompts.ShowMessage("No text is selected from the document window!");
        return {};
    }
    const std::string phrase = PhraseText(RemoveMarkup(selection));
    if (phrase.empty()) {
        prompts.ShowMessage("No proper text is selected from the document window!");
        return {};
    }
    return phrase;
}

bool IsExtractedPage(CKorvelDoc& document, std::string_view shownPath, IUserPrompts& prompts)
{
    if (document.results.Find(shownPath)) return true;
    prompts.ShowMessage("The shown page is not one of the extracted documents.");
    return false;
}

AddPhraseResult AddPhrase(CKorvelDoc& document, CTreeModel& tree, const std::string& shownPath,
                          const AddPhraseChoice& choice, IUserPrompts& prompts)
{
    if (!IsExtractedPage(document, shownPath, prompts)) return {};
    CFileResult* const result = document.results.Find(shownPath);
    const std::string phrase = PhraseText(choice.phrase);
    if (phrase.empty()) {
        prompts.ShowMessage("No proper text is selected from the document window!");
        return {};
    }
    if (HoldsIgnoringCase(result->userPhrases, phrase)) {
        prompts.ShowMessage("Phrase: '" + phrase + "' is already added! You can only add it once.");
        return {};
    }
    if (!choice.toThesaurus && !choice.asKeyphrase) {
        AddPhraseResult again;
        again.askAgain = true;
        return again;
    }

    const bool extracted =
        std::any_of(document.pending.newPhrases.begin(), document.pending.newPhrases.end(),
                    [&](const CNewPhraseEntry& entry) { return EqualsIgnoreCase(entry.text, phrase); });
    const bool known =
        std::any_of(document.thesaurus.keyphrases.begin(), document.thesaurus.keyphrases.end(),
                    [&](const CThesaurusPhrase& row) { return EqualsIgnoreCase(row.keyphrase, phrase); });
    const bool chosen = HoldsIgnoringCase(document.pending.userPhrases, phrase);
    const std::string pendingText = "'" + phrase +
                                    "' is already extracted by  system or selected by user, \n and is going to be "
                                    "added to the database.\n\n Want to add this phrase just as a keyphrase of this "
                                    "document?";

    // A phrase the thesaurus holds or will hold anyway can still become a keyphrase of this
    // document (a blue book); it goes to the thesaurus (a red book) only when new to all of them.
    bool thesaurusToo = false;
    if (choice.toThesaurus && (extracted || chosen || known)) {
        if (!choice.asKeyphrase) {
            prompts.ShowMessage(extracted || chosen
                                    ? pendingText
                                    : "'" + phrase + "' already exists in the thesauri database. No need to add.");
            return {};
        }
        const std::string question =
            extracted || chosen ? pendingText
                                : "'" + phrase +
                                      "' is already in the thesauri database. \n\nWant to add this phrase just as a "
                                      "keyphrase of this document?";
        if (prompts.ShowMessage(question, {}, MessageButtons::YesNo) != MessageResult::Yes) return {};
    } else {
        thesaurusToo = choice.toThesaurus;
    }

    if (thesaurusToo) document.pending.userPhrases.push_back(phrase);
    result->userPhrases.push_back(phrase);
    TreeItemPath item = AddUserPhraseNode(tree, shownPath, phrase, thesaurusToo ? kNewPhraseImage : kKnownPhraseImage);
    document.modified = true;
    return {false, DocumentOfResult(*result), std::move(item)};
}

bool ExcludePhrase(CKorvelDoc& document, CTreeModel& tree, const TreeItemPath& item, IUserPrompts& prompts)
{
    CTreeModel::Node& node = ItemAt(tree, item);
    if (item.size() == 1) {
        prompts.ShowMessage(kRootRefused);
        return false;
    }
    if (prompts.ShowMessage("Exclude this keyphrase from being added to database?", {}, MessageButtons::YesNo) !=
        MessageResult::Yes)
        return false;

    node.image = kExcludedPhraseImage;
    // The phrase stays a keyphrase of its document; it only leaves the thesaurus update.
    const std::string phrase = PhraseOfItem(node.text);
    std::erase_if(document.pending.newPhrases,
                  [&](const CNewPhraseEntry& entry) { return EqualsIgnoreCase(entry.text, phrase); });
    std::erase_if(document.pending.userPhrases,
                  [&](const std::string& candidate) { return EqualsIgnoreCase(candidate, phrase); });
    document.modified = true;
    return true;
}

PhraseDeletion DeletePhrase(CKorvelDoc& document, CTreeModel& tree, const TreeItemPath& item, IUserPrompts& prompts)
{
    const CTreeModel::Node& node = ItemAt(tree, item);
    if (item.size() == 1) {
        prompts.ShowMessage(kRootRefused);
        return {};
    }
    if (prompts.ShowMessage("Delete this phrase from keyphrase list?", {}, MessageButtons::YesNo) != MessageResult::Yes)
        return {};

    const std::string phrase = PhraseOfItem(node.text);
    EraseFirst(document.pending.newPhrases,
               [&](const CNewPhraseEntry& entry) { return EqualsIgnoreCase(entry.text, phrase); });
    EraseFirst(document.pending.userPhrases,
               [&](const std::string& candidate) { return EqualsIgnoreCase(candidate, phrase); });

    // A keyphrase item hangs under its group, which hangs under the document item.
    const std::string path =
        item.size() > 2 ? ItemAt(tree, TreeItemPath(item.begin(), item.end() - 2)).text : std::string();
    CFileResult* const result = document.results.Find(path);
    if (result) {
        // Only unlisted: the snapshots in keyphraseSets still point at the entry.
        EraseFirst(result->keyphrases,
                   [&](const CKeyphraseEntry* entry) { return EqualsIgnoreCase(entry->text, phrase); });
        EraseFirst(result->userPhrases,
                   [&](const std::string& candidate) { return EqualsIgnoreCase(candidate, phrase); });
    }

    std::vector<CTreeModel::Node>& siblings = ItemAt(tree, TreeItemPath(item.begin(), item.end() - 1)).children;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(item.back()));
    document.modified = true;

    if (!result) return {true, {}};
    return {true, DocumentOfResult(*result)};
}

std::string KeyphraseListText(const CTreeModel& tree)
{
    std::string text;
    if (tree.Empty()) return text;
    for (const CTreeModel::Node& documentItem : tree.Roots().front().children) {
        text += "\r\n" + documentItem.text + "\r\n";
        if (documentItem.children.empty()) continue;
        const CTreeModel::Node& system = documentItem.children[0];
        text += "   " + system.text + "\r\n";
        for (const CTreeModel::Node& keyphrase : system.children) {
            // Cutting one character before "(weight" keeps two of the three blanks that precede it.
            const auto weight = keyphrase.text.find("(weight");
            const std::string phrase = weight == std::string::npos ? keyphrase.text
                                       : weight == 0               ? std::string()
                                                                   : keyphrase.text.substr(0, weight - 1);
            text += "      " + phrase + "\r\n";
        }
        if (documentItem.children.size() < 2) continue;
        const CTreeModel::Node& user = documentItem.children[1];
        text += "\r\n   " + user.text + "\r\n";
        for (const CTreeModel::Node& phrase : user.children) text += "      " + phrase.text + "\r\n";
    }
    return text;
}

bool SaveKeyphraseList(const CTreeModel& tree, IUserPrompts& prompts)
{
    const auto file = prompts.ChooseFileToSave({}, "", "Text files (*.txt)", "txt");
    if (!file) return false;
    const std::string text = KeyphraseListText(tree);
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        prompts.ShowMessage("Cannot save keyphrases to file.");
        return false;
    }
    const std::size_t documents = tree.Empty() ? 0 : tree.Roots().front().children.size();
    prompts.SetStatusText("Saved the keyphrases of " + Counted(documents, "document") + " to " + file->string());
    return true;
}

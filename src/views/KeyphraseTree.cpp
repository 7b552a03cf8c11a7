/*
 * Builds the keyphrase tree and the term list and reads their items back. Item texts carry data as
 * well as wording: one function joins label and weight, another takes the phrase out again, so the
 * two must change together. Pictures are set while a tree is built, or worked out again from item
 * texts and the thesaurus for a restored tree, and the menu follows from the picture. A selected
 * document item leads back to its result through its path.
 */
#include "views/KeyphraseTree.h"

#include <algorithm>
#include <cstdio>

#include "app/TermIndex.h"
#include "extraction/DocumentExtractor.h"
#include "extraction/KeyphraseResults.h"
#include "text/CaseInsensitiveMap.h"
#include "text/Characters.h"

std::string KeyphraseItemText(const CKeyphraseEntry& entry)
{
    char weight[64];
    // Two significant digits: 0.1234 reads "0.12" and 1234 reads "1.2e+03".
    std::snprintf(weight, sizeof weight, "   (weight:%.2g )", entry.weight);
    return KeyphraseLabel(entry) + weight;
}

std::string KeyphraseLabel(const CKeyphraseEntry& entry)
{
    // A label that differs from the found words only in case adds nothing, so the item then has no
    // found part.
    if (!entry.standsFor || EqualsIgnoreCase(entry.standsFor->label, entry.text)) return entry.Shown();
    return entry.standsFor->label + std::string(kFoundMark) + entry.text + ")";
}

CTreeModel BuildKeyphraseTree(const std::vector<std::unique_ptr<CFileResult>>& results)
{
    CTreeModel tree;
    CTreeModel::Node root{
        std::string(kKeyphraseTreeRoot) + " Total Files:" + std::to_string(results.size()), kRootImage, {}};
    for (const auto& result : results) {
        CTreeModel::Node system{std::string(kSystemGroupText), kSystemGroupImage, {}};
        for (const auto& set : result->keyphraseSets)
            for (const CKeyphraseEntry* entry : set)
                system.children.push_back(
                    {KeyphraseItemText(*entry), entry->isNew ? kNewPhraseImage : kKnownPhraseImage, {}});
        // The path must stay unaltered, because DocumentForItem compares it exactly. A result
        // without keyphrases still gets its group, with no children.
        root.children.push_back({result->path, kDocumentImage, {std::move(system)}});
    }
    tree.Roots().push_back(std::move(root));
    return tree;
}

namespace {

/// The texts the thesaurus holds, as phrases or keywords.
CCaseInsensitiveMap<bool> KnownTexts(const ThesaurusCaches& thesaurus)
{
    // Only the keys matter: callers ask whether a text is present, so one held as both phrase and
    // keyword counts once.
    CCaseInsensitiveMap<bool> known;
    for (const CThesaurusPhrase& phrase : thesaurus.keyphrases) known.TryEmplace(phrase.keyphrase, true);
    for (const CThesaurusWord& word : thesaurus.keywords) known.TryEmplace(word.keyword, true);
    return known;
}

}  // namespace

CTreeModel BuildTermListTree(const CTermIndex& index, const ThesaurusCaches& thesaurus)
{
    const CCaseInsensitiveMap<bool> known = KnownTexts(thesaurus);
    CTreeModel tree;
    CTreeModel::Node root{"TermList: TotalNum(" + std::to_string(index.Terms().size()) + ")", kRootImage, {}};
    for (const auto& term : index.Terms())
        root.children.push_back({term->Name(), known.Contains(term->Name()) ? kKnownPhraseImage : kNewPhraseImage, {}});
    // The tree sorts its items by text, ignoring case, keeping equal texts in index order.
    std::stable_sort(
        root.children.begin(), root.children.end(),
        [](const CTreeModel::Node& a, const CTreeModel::Node& b) { return ToLowerCopy(a.text) < ToLowerCopy(b.text); });
    tree.Roots().push_back(std::move(root));
    return tree;
}

void PictureRestoredTree(CTreeModel& tree, const ThesaurusCaches& thesaurus)
{
    const CCaseInsensitiveMap<bool> known = KnownTexts(thesaurus);
    const auto standing = [&](std::string_view phrase) {
        return known.Contains(phrase) ? kKnownPhraseImage : kNewPhraseImage;
    };
    for (CTreeModel::Node& root : tree.Roots()) {
        root.image = kRootImage;
        // The root's text tells the two trees apart, so this prefix must match the one
        // BuildTermListTree writes.
        const bool termList = root.text.starts_with("TermList:");
        for (CTreeModel::Node& item : root.children) {
            if (termList) {
                // Term items carry no weight part, so the whole text is looked up.
                item.image = standing(item.text);
                continue;
            }
            item.image = kDocumentImage;
            for (CTreeModel::Node& group : item.children) {
                // Any group text other than the user group's gets the system picture.
                group.image = group.text == kUserGroupText ? kUserGroupImage : kSystemGroupImage;
                // The found mark alone settles the picture, without a lookup: the words found may
                // differ from what the thesaurus holds.
                for (CTreeModel::Node& phrase : group.children)
                    phrase.image = phrase.text.find(kFoundMark) != std::string::npos ? kKnownPhraseImage
                                                                                     : standing(PhraseOfItem(phrase.text));
            }
        }
    }
}

std::string PhraseOfItem(std::string_view itemText)
{
    // This must come before the parenthesis search below. "grid computing  (found: grids)
    // (weight:0.5 )" gives "grids", where cutting the first parentheses would leave the label and
    // the weight.
    if (const auto found = itemText.find(kFoundMark); found != std::string_view::npos) {
        const std::string_view words = itemText.substr(found + kFoundMark.size());
        return std::string(words.substr(0, words.find(')')));
    }
    std::string phrase(itemText);
    const auto open = phrase.find('(');
    if (open != std::string::npos) {
        const auto close = phrase.find(')', open);
        // "neural network   (weight:0.5 )" loses the parentheses here and the blanks before them
        // in the loop below. Without a closing parenthesis, everything from the opening one goes.
        phrase.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    while (!phrase.empty() && IsWhiteSpace(phrase.back())) phrase.pop_back();
    return phrase;
}

PhraseMenu PhraseMenuFor(int image, bool isRoot)
{
    if (isRoot) return PhraseMenu::None;
    if (image == kNewPhraseImage) return PhraseMenu::ExcludeOrDelete;
    if (image == kKnownPhraseImage || image == kExcludedPhraseImage) return PhraseMenu::DeleteOnly;
    // Documents, pages and groups end here.
    return PhraseMenu::None;
}

DocumentToShow DocumentOfResult(const CFileResult& result)
{
    DocumentToShow document{result.path, {}, IsHtmlDocument(result.path)};
    // Takes the words found in the document, not the concept's label, since these are what its
    // text contains.
    for (const CKeyphraseEntry* entry : result.keyphrases) document.keyphrases.push_back(entry->text);
    return document;
}

std::optional<DocumentToShow> DocumentForItem(std::string_view parentText, std::string_view itemText,
                                              const std::vector<std::unique_ptr<CFileResult>>& results)
{
    const auto result = std::find_if(results.begin(), results.end(),
                                     [&](const auto& candidate) { return candidate->path == itemText; });
    // The root's text goes on with a file count, so its fixed part is searched for instead of
    // comparing the whole.
    if (result == results.end() || parentText.find(kKeyphraseTreeRoot) == std::string_view::npos) return {};
    return DocumentOfResult(**result);
}

/*
 * Checks the trees that list documents with their keyphrases and the terms of an index, and what
 * follows from selecting an item. Results or an index go into a tree builder, and Render flattens
 * the nodes into text, so one comparison covers order, nesting, wording and picture numbers.
 * Restored trees start with picture 0 everywhere and get their pictures from their items' place
 * and the thesaurus. The remaining tests work on an item's text, picture and parent without
 * building a tree.
 */
#include <gtest/gtest.h>

#include "app/TermIndex.h"
#include "extraction/KeyphraseResults.h"
#include "support/FixedDictionary.h"
#include "views/KeyphraseTree.h"

namespace {

/// The tree as lines: one per item, indented by two blanks a level, with its picture.
std::string Render(const std::vector<CTreeModel::Node>& nodes, int depth = 0)
{
    std::string lines;
    for (const auto& node : nodes)
        lines += std::string(2 * depth, ' ') + node.text + " #" + std::to_string(node.image) + "\n" +
                 Render(node.children, depth + 1);
    return lines;
}

std::unique_ptr<CFileResult> Result(std::string path, std::vector<std::pair<std::string, double>> phrases)
{
    auto result = std::make_unique<CFileResult>(std::move(path));
    std::vector<CKeyphraseEntry*> set;
    // The second field is true for weights below 0.5: 1 gives false and 0.123456 gives true. The
    // first tree test expects picture 3 for the one and 4 for the other. The same entry pointers
    // then go into both the current keyphrases and the list of sets.
    for (auto& [text, weight] : phrases) set.push_back(result->NewEntry({1, weight < 0.5, weight, text}));
    result->keyphrases = set;
    result->keyphraseSets.push_back(set);
    return result;
}

TEST(KeyphraseTree, ListsEveryDocumentWithItsKeyphrasesAndPictures)
{
    std::vector<std::unique_ptr<CFileResult>> results;
    results.push_back(Result("/d/a.txt", {{"text mining", 1}, {"corpus", 0.123456}}));
    results.push_back(Result("/d/empty.htm", {}));
    results.push_back(Result("/d/c.html", {{"tiny", 1e-7}}));
    // Weights show two significant digits, so 0.123456 becomes 0.12 and 1e-7 stays readable as
    // 1e-07 where two decimals would give 0.00. A document without keyphrases still counts in the
    // total and keeps its empty group.
    EXPECT_EQ(Render(BuildKeyphraseTree(results).Roots()),
              "File_KeyPhrase_List: Total Files:3 #0\n"
              "  /d/a.txt #1\n"
              "    System Generated Keyphrase #7\n"
              "      text mining   (weight:1 ) #3\n"
              "      corpus   (weight:0.12 ) #4\n"
              "  /d/empty.htm #1\n"
              "    System Generated Keyphrase #7\n"
              "  /d/c.html #1\n"
              "    System Generated Keyphrase #7\n"
              "      tiny   (weight:1e-07 ) #4\n");
}

TEST(KeyphraseTree, TermListIsSortedAndEachTermPicturedByWhetherTheThesaurusHoldsIt)
{
    CTermIndex index;
    CFixedDictionary dictionary;
    // The mixed case shows that sorting ignores it: by byte value "B" and "Text mining" would come
    // before "a". The thesaurus entries below differ in case from the terms too, and one is a
    // keyphrase and the other a keyword, so both lists have to be searched.
    index.AddDocumentTerms(dictionary, {"k", "j", "query terms", "Text mining", "c", "B", "a"}, 0);
    ThesaurusCaches thesaurus;
    thesaurus.keyphrases = {{"s", 1, "text MINING"}};
    thesaurus.keywords = {{1, "b"}};
    EXPECT_EQ(Render(BuildTermListTree(index, thesaurus).Roots()),
              "TermList: TotalNum(7) #0\n  a #4\n  B #3\n  c #4\n  j #4\n  k #4\n  query terms #4\n"
              "  Text mining #3\n");
}

TEST(KeyphraseTree, ARestoredTreeTakesThePicturesOfItsItemsStanding)
{
    CTreeModel keyphrases;
    // The phrase items carry their weight in the text, so "text mining   (weight:1 )" can match
    // the thesaurus only after the weight is cut off. "Weather" is found through the keywords, and
    // "corpus" in neither list, which gives it picture 4.
    keyphrases.Roots() = {{"File_KeyPhrase_List: Total Files:1",
                           0,
                           {{"/d/a.txt",
                             0,
                             {{"System Generated Keyphrase", 0, {{"text mining   (weight:1 )", 0, {}}, {"corpus   (weight:0.5 )", 0, {}}}},
                              {"User Added Keyphrase", 0, {{"Weather", 0, {}}}}}}}}};
    CTreeModel terms;
    // Terms hang directly below the root, at the level where the other tree has its documents.
    // Depth alone therefore cannot decide the picture: "Text Mining" must get 3 here, not the
    // document's 1.
    terms.Roots() = {{"TermList: TotalNum(2)", 0, {{"Text Mining", 0, {}}, {"query terms", 0, {}}}}};
    ThesaurusCaches thesaurus;
    thesaurus.keyphrases = {{"s", 1, "TEXT MINING"}};
    thesaurus.keywords = {{1, "weather"}};
    PictureRestoredTree(keyphrases, thesaurus);
    PictureRestoredTree(terms, thesaurus);
    EXPECT_EQ(Render(keyphrases.Roots()),
              "File_KeyPhrase_List: Total Files:1 #0\n"
              "  /d/a.txt #1\n"
              "    System Generated Keyphrase #7\n"
              "      text mining   (weight:1 ) #3\n"
              "      corpus   (weight:0.5 ) #4\n"
              "    User Added Keyphrase #6\n"
              "      Weather #3\n");
    EXPECT_EQ(Render(terms.Roots()), "TermList: TotalNum(2) #0\n  Text Mining #3\n  query terms #4\n");
}

TEST(KeyphraseTree, PhraseOfAnItemDropsTheWeight)
{
    EXPECT_EQ(PhraseOfItem("text mining   (weight:0.12 )"), "text mining");
    EXPECT_EQ(PhraseOfItem("user phrase"), "user phrase");
    EXPECT_EQ(PhraseOfItem("unclosed (weight"), "unclosed");
}

TEST(KeyphraseTree, OnlyKeyphraseItemsOfferTheMenu)
{
    // The picture tells what kind of item was clicked, but being the root overrides it, as the row
    // with the new-phrase picture on a root shows.
    const struct {
        int image;
        bool root;
        PhraseMenu menu;
    } cases[] = {
        {kNewPhraseImage, false, PhraseMenu::ExcludeOrDelete},
        {kKnownPhraseImage, false, PhraseMenu::DeleteOnly},
        {kExcludedPhraseImage, false, PhraseMenu::DeleteOnly},
        {kRootImage, true, PhraseMenu::None},
        {kNewPhraseImage, true, PhraseMenu::None},  // a restored tree shows image 0 anyway
        {kDocumentImage, false, PhraseMenu::None},
        {kSystemGroupImage, false, PhraseMenu::None},
        {kUserGroupImage, false, PhraseMenu::None},
    };
    for (const auto& c : cases) EXPECT_EQ(PhraseMenuFor(c.image, c.root), c.menu) << c.image << " " << c.root;
}

TEST(KeyphraseTree, SelectingADocumentItemShowsTheFirstResultOfThatExactPath)
{
    std::vector<std::unique_ptr<CFileResult>> results;
    results.push_back(Result("/d/Page.HTM", {{"first", 1}}));
    results.push_back(Result("/d/Page.HTM", {{"second", 1}}));
    results.push_back(Result("/d/notes", {{"note", 1}}));
    // The parent's text decides whether an item is a document, so the lookups below pass it first.
    // A group heading as parent finds nothing, even with a path that is among the results.
    const std::string root = "File_KeyPhrase_List: Total Files:3";

    const auto page = DocumentForItem(root, "/d/Page.HTM", results);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->html);
    EXPECT_EQ(page->keyphrases, std::vector<std::string>{"first"});

    const auto notes = DocumentForItem(root, "/d/notes", results);
    ASSERT_TRUE(notes);
    EXPECT_FALSE(notes->html) << "a path without a dot is plain text";

    EXPECT_FALSE(DocumentForItem(root, "/d/page.htm", results)) << "paths compare exactly";
    EXPECT_FALSE(DocumentForItem("System Generated Keyphrase", "/d/notes", results)) << "not under the root";
    EXPECT_FALSE(DocumentForItem("/d/notes", "System Generated Keyphrase", results));
}

}  // namespace

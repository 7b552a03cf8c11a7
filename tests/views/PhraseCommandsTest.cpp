/*
 * Checks the commands a user runs on extracted keyphrases: taking a phrase from a selection,
 * adding, excluding and deleting one, and writing the list to a file. The commands change the
 * document's results, its pending lists and the tree of items side by side, so ReviewFixture
 * builds all three and its State() puts them on one line for comparison. CScriptedPrompts stands
 * in for the user: a test queues the answers first, runs the command, and then compares the
 * messages it recorded. Refusals and a "no" are checked to leave the state and the modified flag
 * as they were.
 */
#include <gtest/gtest.h>

#include "app/KorvelDoc.h"
#include "extraction/KeyphraseResults.h"
#include "platform/Files.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "views/KeyphraseTree.h"
#include "views/PhraseCommands.h"

namespace {

constexpr auto Yes = MessageResult::Yes;
constexpr auto No = MessageResult::No;

// Gives "[a,b]", and "[]" for an empty list, so that an empty list still shows in the expected
// strings.
std::string Join(const std::vector<std::string>& texts)
{
    std::string joined;
    // The comma depends on whether something has been written yet, so an empty text at the front
    // would leave no trace.
    for (const auto& text : texts) joined += (joined.empty() ? "" : ",") + text;
    return "[" + joined + "]";
}

/// A tree item's children on one line: "text#picture", groups with their items in braces.
std::string Render(const std::vector<CTreeModel::Node>& nodes)
{
    std::string line;
    for (const auto& node : nodes) {
        if (!line.empty()) line += " ";
        // Takes the phrase out of the item's text, which keeps weights out of the expected
        // strings.
        line += PhraseOfItem(node.text) + "#" + std::to_string(node.image);
        // An item without children gets no braces, so an emptied group reads the same as a leaf,
        // like "User Added Keyphrase#6".
        if (!node.children.empty()) line += "{" + Render(node.children) + "}";
    }
    return line;
}

/// An extracted report: "text mining" is in the thesaurus, "corpus" is new and pending; "data set"
/// was chosen by the user for another document, "ontology" is in the thesaurus only.
struct ReviewFixture {
    // Names the result and also the document's item in the tree; the commands use it to get from
    // one to the other.
    static constexpr const char* kPath = "/docs/Report.htm";

    CKorvelDoc document;
    CTreeModel tree;
    CScriptedPrompts prompts;
    // Points into the result that the document's list owns. It stays valid while that result is in
    // the list, and a copied fixture would still point at the original's result.
    CFileResult* report = nullptr;

    ReviewFixture()
    {
        auto result = std::make_unique<CFileResult>(kPath);
        // The result hands out the entries, and the lists below hold plain pointers to them.
        std::vector<CKeyphraseEntry*> set{result->NewEntry({3, false, 1.0, "text mining"}),
                                          result->NewEntry({2, true, 0.5, "corpus"})};
        // The current keyphrases and the stored set are two separate lists of the same two
        // entries. A deletion from the first can therefore be told apart from one that also
        // reaches the second.
        result->keyphrases = set;
        result->keyphraseSets.push_back(set);
        // Must be read before the move below, which leaves the local pointer null. Moving the
        // owner does not move the result itself.
        report = result.get();
        document.results.files.push_back(std::move(result));
        document.pending.newPhrases.push_back({{kPath}, "corpus"});
        document.pending.userPhrases.push_back("data set");
        document.thesaurus.keyphrases.push_back({"s", 0.7, "ontology"});
        document.thesaurus.keyphrases.push_back({"s", 0.9, "text mining"});
        // Comes last because the tree is made from the results as they are now; nothing added to
        // them later would show up in it.
        tree = BuildKeyphraseTree(document.results.files);
    }

    /// The lists the commands change and the report's tree item, on one line.
    std::string State() const
    {
        // Of the two lists of user phrases, "user" is the document's pending one, meant for the
        // thesaurus, and "added" is the report's own. The tree part starts below the first
        // document of the first root, and its at() calls throw if a command has removed either of
        // them.
        std::vector<std::string> pending, keyphrases;
        for (const auto& entry : document.pending.newPhrases) pending.push_back(entry.text);
        for (const auto* entry : report->keyphrases) keyphrases.push_back(entry->text);
        return "new" + Join(pending) + " user" + Join(document.pending.userPhrases) + " keyphrases" + Join(keyphrases) +
               " added" + Join(report->userPhrases) + " tree " + Render(tree.Roots().at(0).children.at(0).children);
    }
};

// What State() gives before any command. There is no user group yet; adding the first phrase
// creates it.
const std::string kUntouched =
    "new[corpus] user[data set] keyphrases[text mining,corpus] added[] tree System Generated Keyphrase#7{text "
    "mining#3 corpus#4}";

// ----------------------------------------------------------------------------------------------
// PhraseFromSelection

TEST(PhraseFromSelection, StripsMarkupAndWhiteSpaceOrTellsWhyNothingIsOffered)
{
    // Two messages for two kinds of nothing. The first is for a selection that is empty or white
    // space before any stripping. The second is for one that had something in it, such as
    // "<p><br/></p>" or " , ; ", but keeps nothing once tags and outer punctuation are gone.
    const char* const kNothing = "No text is selected from the document window!";
    const char* const kOnlyMarkup = "No proper text is selected from the document window!";
    // A row has either a phrase or a message. White space is joined into one blank only where it
    // holds a line end or a tab, so "two  blanks" keeps both of its blanks. In "(<i>C++</i>
    // compiler)." the outer punctuation goes, while the plus signs stay because a word follows
    // them.
    const struct {
        const char* html;
        std::optional<std::string> phrase;
        const char* message;
    } cases[] = {
        {"<b>text mining</b>", "text mining", nullptr},
        {"  <a href=\"x\">text</a> <i>mining</i> \r\n", "text mining", nullptr},
        {"&amp; co", "&amp; co", nullptr},  // character references stay as written
        {"a <b>c", "a c", nullptr},
        {"data <unclosed tag", "data <unclosed tag", nullptr},             // a "<" nothing closes is text
        {"x > y", "x > y", nullptr},                                       // so is a lone ">"
        {"<<b>>x", "x", nullptr},  // a tag ends at the first ">", and the one left over is no word
        {"text\r\n  <b>mining</b>\tfound", "text mining found", nullptr},  // a phrase is one line
        {"two  blanks", "two  blanks", nullptr},                           // blanks alone stay
        // Punctuation the selection dragged along at the ends goes; inside the phrase it stays.
        {"search engines,", "search engines", nullptr},
        {"\xE2\x80\x9C" "deep learning" "\xE2\x80\x9D", "deep learning", nullptr},
        {"(<i>C++</i> compiler).", "C++ compiler", nullptr},
        {"state-of-the-art, ", "state-of-the-art", nullptr},
        {" , ; ", std::nullopt, kOnlyMarkup},
        {"", std::nullopt, kNothing},
        {" \t\r\n", std::nullopt, kNothing},
        {"<p><br/></p>", std::nullopt, kOnlyMarkup},
        {"<p> \n </p>  ", std::nullopt, kOnlyMarkup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        CScriptedPrompts prompts;
        EXPECT_EQ(PhraseFromSelection(c.html, prompts), c.phrase);
        // Compares the whole list of messages, so a phrase that is offered together with a message
        // fails as well.
        EXPECT_EQ(prompts.MessageTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

// Each round adds two tags, 40,000 in all. Erasing them one by one from the string would move the
// rest of it each time, and the work would grow with the square of the length. The check itself is
// on the result, not on the time taken.
TEST(PhraseFromSelection, ManyTagsAreRemovedInOnePass)
{
    std::string html;
    for (int i = 0; i < 20000; ++i) html += "<span>w</span>";
    CScriptedPrompts prompts;
    EXPECT_EQ(PhraseFromSelection(html, prompts), std::string(20000, 'w'));
}

// ----------------------------------------------------------------------------------------------
// AddPhrase

const std::string kPendingQuestion(
    "' is already extracted by  system or selected by user, \n and is going to be added to the database.\n\n Want "
    "to add this phrase just as a keyphrase of this document?");

// Each row is one combination of options and facts. With both options, a phrase that is pending or
// in the thesaurus leads to a question; "yes" adds it to the document alone and leaves the pending
// lists as they are. With the thesaurus option alone the user is only told, and nothing changes.
// With the keyphrase option alone it is added without a word. A phrase new everywhere also joins
// the pending user phrases if the thesaurus option is set, and then takes picture 4 instead of 3.
TEST(AddPhrase, EachOptionRowAsksTellsOrAddsAsTheFactsRequire)
{
    // The text begins with the quote that closes the phrase; a row puts the opening quote and the
    // phrase in front, spelled as the user typed it.
    const std::string known =
        "' is already in the thesauri database. \n\nWant to add this phrase just as a keyphrase "
        "of this document?";
    const std::string noNeed = "' already exists in the thesauri database. No need to add.";
    // Adding leaves the system group alone, even for "corpus", which then appears in both groups.
    const std::string sys = "System Generated Keyphrase#7{text mining#3 corpus#4} ";
    const struct {
        const char* why;
        const char* phrase;
        bool toThesaurus, asKeyphrase;
        std::vector<MessageResult> answers;
        std::vector<std::string> messages;
        std::string state;  // "" when nothing changes
    } cases[] = {
        {"both: pending extracted phrase, yes",
         "CORPUS",
         true,
         true,
         {Yes},
         {"'CORPUS" + kPendingQuestion},
         "new[corpus] user[data set] keyphrases[text mining,corpus] added[CORPUS] tree " + sys +
             "User Added Keyphrase#6{CORPUS#3}"},
        {"both: pending extracted phrase, no", "corpus", true, true, {No}, {"'corpus" + kPendingQuestion}, ""},
        {"both: chosen for another document, yes",
         "Data Set",
         true,
         true,
         {Yes},
         {"'Data Set" + kPendingQuestion},
         "new[corpus] user[data set] keyphrases[text mining,corpus] added[Data Set] tree " + sys +
             "User Added Keyphrase#6{Data Set#3}"},
        {"both: in the thesaurus, yes",
         "ontology",
         true,
         true,
         {Yes},
         {"'ontology" + known},
         "new[corpus] user[data set] keyphrases[text mining,corpus] added[ontology] tree " + sys +
             "User Added Keyphrase#6{ontology#3}"},
        {"both: in the thesaurus, no", "ontology", true, true, {No}, {"'ontology" + known}, ""},
        {"both: new everywhere, trimmed",
         " \tword cloud \n",
         true,
         true,
         {},
         {},
         "new[corpus] user[data set,word cloud] keyphrases[text mining,corpus] added[word cloud] tree " + sys +
             "User Added Keyphrase#6{word cloud#4}"},
        {"thesaurus only: pending extracted phrase", "corpus", true, false, {}, {"'corpus" + kPendingQuestion}, ""},
        {"thesaurus only: chosen", "data set", true, false, {}, {"'data set" + kPendingQuestion}, ""},
        {"thesaurus only: in the thesaurus", "Ontology", true, false, {}, {"'Ontology" + noNeed}, ""},
        {"thesaurus only: new everywhere",
         "word cloud",
         true,
         false,
         {},
         {},
         "new[corpus] user[data set,word cloud] keyphrases[text mining,corpus] added[word cloud] tree " + sys +
             "User Added Keyphrase#6{word cloud#4}"},
        {"keyphrase only: pending extracted phrase",
         "corpus",
         false,
         true,
         {},
         {},
         "new[corpus] user[data set] keyphrases[text mining,corpus] added[corpus] tree " + sys +
             "User Added Keyphrase#6{corpus#3}"},
        {"keyphrase only: new everywhere",
         "word cloud",
         false,
         true,
         {},
         {},
         "new[corpus] user[data set] keyphrases[text mining,corpus] added[word cloud] tree " + sys +
             "User Added Keyphrase#6{word cloud#3}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ReviewFixture f;
        // Queued before the call, because the command asks while it runs.
        f.prompts.answers.assign(c.answers.begin(), c.answers.end());
        const AddPhraseResult added =
            AddPhrase(f.document, f.tree, ReviewFixture::kPath, {c.phrase, c.toThesaurus, c.asKeyphrase}, f.prompts);
        EXPECT_EQ(f.prompts.MessageTexts(), c.messages);
        // A leftover answer means that the row expected a question the command did not ask.
        EXPECT_TRUE(f.prompts.answers.empty()) << "a question was not asked";
        EXPECT_FALSE(added.askAgain);
        // The expected state also settles the other checks: a change must set the modified flag,
        // ask for the page to be shown again and name the new item, and no change must do none of
        // these.
        const bool changed = !c.state.empty();
        EXPECT_EQ(f.State(), changed ? c.state : kUntouched);
        EXPECT_EQ(f.document.modified, changed);
        EXPECT_EQ(added.render.has_value(), changed);
        // The path leads from root 0 to document 0, to its second group and to the first phrase
        // there. The outer parentheses are needed because the macro would otherwise split its
        // arguments at the commas within the braces.
        EXPECT_EQ(added.addedItem, (changed ? TreeItemPath{0, 0, 1, 0} : TreeItemPath{}));
    }
}

// Asking again is not a refusal: no message appears, and the caller learns from the flag that the
// dialog has to come back.
TEST(AddPhrase, WithNeitherOptionTheDialogOpensAgain)
{
    ReviewFixture f;
    const AddPhraseResult added =
        AddPhrase(f.document, f.tree, ReviewFixture::kPath, {"word cloud", false, false}, f.prompts);
    EXPECT_TRUE(added.askAgain);
    EXPECT_FALSE(added.render);
    EXPECT_TRUE(f.prompts.messages.empty());
    EXPECT_EQ(f.State(), kUntouched);
    EXPECT_FALSE(f.document.modified);
}

// The first call leaves the options at their defaults, which send the phrase to the thesaurus too,
// hence its picture 4. The second asks for a keyphrase only and gets picture 3.
TEST(AddPhrase, ShowsTheDocumentAgainAndASecondPhraseJoinsTheGroup)
{
    ReviewFixture f;
    // The shown page's path may differ in case from the result's and the tree's.
    const AddPhraseResult first = AddPhrase(f.document, f.tree, "/DOCS/report.HTM", {"word cloud"}, f.prompts);
    ASSERT_TRUE(first.render);
    // The path comes back as the result spells it, not as the caller did.
    EXPECT_EQ(first.render->path, ReviewFixture::kPath);
    // The added phrase is not among these; it is kept in the report's list of user phrases.
    EXPECT_EQ(first.render->keyphrases, (std::vector<std::string>{"text mining", "corpus"}));
    EXPECT_TRUE(first.render->html);

    const AddPhraseResult second = AddPhrase(f.document, f.tree, "/DOCS/report.HTM", {"graph", false, true}, f.prompts);
    EXPECT_TRUE(second.render);
    // The group from the first call is used again, so the new item is its second, at index 1.
    EXPECT_EQ(second.addedItem, (TreeItemPath{0, 0, 1, 1}));
    EXPECT_EQ(f.State(),
              "new[corpus] user[data set,word cloud] keyphrases[text mining,corpus] added[word cloud,graph] tree "
              "System Generated Keyphrase#7{text mining#3 corpus#4} User Added Keyphrase#6{word cloud#4 graph#3}");
    EXPECT_TRUE(f.prompts.messages.empty());
}

// The last pair of options shows the order of the checks: with neither option set, the user still
// gets the message about the repeated phrase, so that check comes before the options are looked
// at. The second phrase differs in case and has a blank in front, and it still counts as the same
// one.
TEST(AddPhrase, APhraseIsAddedToADocumentOnlyOnceWhateverTheOptions)
{
    const struct {
        bool toThesaurus, asKeyphrase;
    } options[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& o : options) {
        SCOPED_TRACE(std::to_string(o.toThesaurus) + std::to_string(o.asKeyphrase));
        ReviewFixture f;
        ASSERT_TRUE(AddPhrase(f.document, f.tree, ReviewFixture::kPath, {"word cloud"}, f.prompts).render);
        const std::string once = f.State();
        // The first call set the flag; without the reset the last check could not tell whether the
        // second call touched it.
        f.document.modified = false;

        const AddPhraseResult again = AddPhrase(f.document, f.tree, ReviewFixture::kPath,
                                                {" Word Cloud", o.toThesaurus, o.asKeyphrase}, f.prompts);
        EXPECT_FALSE(again.render);
        EXPECT_EQ(f.prompts.MessageTexts(),
                  std::vector<std::string>{"Phrase: 'Word Cloud' is already added! You can only add it once."});
        EXPECT_EQ(f.State(), once);
        EXPECT_FALSE(f.document.modified);
    }
}

// An empty phrase is refused with the same message as a selection that holds only markup. The
// second half covers a document item with no system group in front.
TEST(AddPhrase, AnEmptiedPhraseIsRefusedAndADocumentWithoutItemsGetsTheGroupFirst)
{
    ReviewFixture f;
    EXPECT_FALSE(AddPhrase(f.document, f.tree, ReviewFixture::kPath, {" \t "}, f.prompts).render);
    EXPECT_EQ(f.prompts.MessageTexts(),
              std::vector<std::string>{"No proper text is selected from the document window!"});
    EXPECT_EQ(f.State(), kUntouched);

    // A restored tree may hold a document item without children.
    f.tree.Roots()[0].children[0].children.clear();
    const AddPhraseResult added = AddPhrase(f.document, f.tree, ReviewFixture::kPath, {"word cloud"}, f.prompts);
    // The user group is now the document's first child, so the third index is 0 where the other
    // tests have 1.
    EXPECT_EQ(added.addedItem, (TreeItemPath{0, 0, 0, 0}));
    ASSERT_EQ(f.tree.Roots()[0].children[0].children.size(), 1u);
    EXPECT_EQ(f.tree.Roots()[0].children[0].children[0].text, "User Added Keyphrase");
}

// With neither option set a known page would make the dialog open again; here the refusal comes
// first, so that flag stays false.
TEST(AddPhrase, APageThatWasNotExtractedIsRefused)
{
    ReviewFixture f;
    // Even with no option chosen: the page is checked first.
    for (const bool option : {true, false}) {
        const AddPhraseResult added =
            AddPhrase(f.document, f.tree, "/docs/Other.htm", {"word cloud", option, option}, f.prompts);
        EXPECT_FALSE(added.askAgain);
        EXPECT_FALSE(added.render);
    }
    // Two copies of the text, one for each call.
    EXPECT_EQ(f.prompts.MessageTexts(),
              std::vector<std::string>(2, "The shown page is not one of the extracted documents."));
    EXPECT_EQ(f.State(), kUntouched);
    EXPECT_FALSE(f.document.modified);
}

// The results and the tree are searched separately. The result is still found under its path, so
// the phrase is stored and the page shown again, while the tree has no item to put it under and
// the returned path is empty.
TEST(AddPhrase, ATreeWithoutTheDocumentStaysAsItIsButThePhraseIsRecorded)
{
    ReviewFixture f;
    f.tree.Roots()[0].children[0].text = "/docs/Renamed.htm";
    // A full copy, taken after the renaming, so that only the command's own changes would show.
    const CTreeModel before = f.tree;
    const AddPhraseResult added = AddPhrase(f.document, f.tree, ReviewFixture::kPath, {"word cloud"}, f.prompts);
    EXPECT_TRUE(added.render);
    EXPECT_TRUE(added.addedItem.empty());
    EXPECT_EQ(Render(f.tree.Roots()), Render(before.Roots()));
    EXPECT_EQ(f.report->userPhrases, std::vector<std::string>{"word cloud"});

    // The same with a tree that has no root at all; no root is made for the phrase.
    CTreeModel empty;
    EXPECT_TRUE(AddPhrase(f.document, empty, ReviewFixture::kPath, {"graph"}, f.prompts).render);
    EXPECT_TRUE(empty.Empty());
}

// ----------------------------------------------------------------------------------------------
// ExcludePhrase and DeletePhrase, on the report with "word cloud" added for the thesaurus:
// root {report {system {text mining, corpus}, user {word cloud}}}.

const TreeItemPath kTextMining{0, 0, 0, 0};
// Each index picks a child one level further down: root, document, group, phrase. Such a path
// holds only until an item before it in the same group is deleted, as the later ones then move up.
const TreeItemPath kCorpus{0, 0, 0, 1};
const TreeItemPath kWordCloud{0, 0, 1, 0};

// The base fixture is complete before this constructor runs, so the real AddPhrase can put the
// third phrase in place.
struct ReviewedFixture : ReviewFixture {
    ReviewedFixture()
    {
        AddPhrase(document, tree, kPath, {"word cloud"}, prompts);
        // Messages and the flag are reset so that a test sees only what its own command did.
        prompts.messages.clear();
        document.modified = false;
    }
};

const std::string kReviewed =
    "new[corpus] user[data set,word cloud] keyphrases[text mining,corpus] added[word cloud] tree System Generated "
    "Keyphrase#7{text mining#3 corpus#4} User Added Keyphrase#6{word cloud#4}";

// Excluding concerns the thesaurus, not the document: the phrase leaves the pending list and its
// item takes picture 5, but it stays among the report's phrases. "corpus" is taken from the
// extracted phrases and "word cloud" from the user's.
TEST(ExcludePhrase, TheItemTakesTheCrossAndThePhraseLeavesTheThesaurusUpdate)
{
    const struct {
        const char* why;
        TreeItemPath item;
        MessageResult answer;
        std::string state;  // "" when nothing changes
    } cases[] = {
        {"a new system keyphrase stays a keyphrase of its document", kCorpus, Yes,
         "new[] user[data set,word cloud] keyphrases[text mining,corpus] added[word cloud] tree System Generated "
         "Keyphrase#7{text mining#3 corpus#5} User Added Keyphrase#6{word cloud#4}"},
        {"a user phrase going to the thesaurus", kWordCloud, Yes,
         "new[corpus] user[data set] keyphrases[text mining,corpus] added[word cloud] tree System Generated "
         "Keyphrase#7{text mining#3 corpus#4} User Added Keyphrase#6{word cloud#5}"},
        {"no: not even the picture changes", kCorpus, No, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ReviewedFixture f;
        f.prompts.answers = {c.answer};
        const bool changed = !c.state.empty();
        EXPECT_EQ(ExcludePhrase(f.document, f.tree, c.item, f.prompts), changed);
        EXPECT_EQ(f.prompts.MessageTexts(),
                  std::vector<std::string>{"Exclude this keyphrase from being added to database?"});
        // A "no" must leave the state exactly as the fixture built it, pictures included.
        EXPECT_EQ(f.State(), changed ? c.state : kReviewed);
        EXPECT_EQ(f.document.modified, changed);
    }
}

// The second entry belongs to another document and differs in case, yet one command removes both.
// DeletePhrase differs here and takes only the first match.
TEST(ExcludePhrase, EveryPendingEntryOfThePhraseGoesWhateverItsCase)
{
    ReviewedFixture f;
    f.document.pending.newPhrases.push_back({{"/docs/b.txt"}, "Corpus"});
    f.prompts.answers = {Yes};
    EXPECT_TRUE(ExcludePhrase(f.document, f.tree, kCorpus, f.prompts));
    EXPECT_TRUE(f.document.pending.newPhrases.empty());
}

// Deleting goes further than excluding: the phrase also leaves the report's list, and its item
// leaves the tree. "text mining" was not pending, so that list stays as it is. A group that loses
// its last phrase remains.
TEST(DeletePhrase, ThePhraseLeavesTheListsAndTheTree)
{
    const struct {
        const char* why;
        TreeItemPath item;
        std::string state;
        std::vector<std::string> shown;  // the keyphrases of the document shown again
    } cases[] = {
        {"a system keyphrase",
         kCorpus,
         "new[] user[data set,word cloud] keyphrases[text mining] added[word cloud] tree System Generated "
         "Keyphrase#7{text mining#3} User Added Keyphrase#6{word cloud#4}",
         {"text mining"}},
        {"a known system keyphrase was never pending",
         kTextMining,
         "new[corpus] user[data set,word cloud] keyphrases[corpus] added[word cloud] tree System Generated "
         "Keyphrase#7{corpus#4} User Added Keyphrase#6{word cloud#4}",
         {"corpus"}},
        {"the last user phrase leaves its group empty",
         kWordCloud,
         "new[corpus] user[data set] keyphrases[text mining,corpus] added[] tree System Generated "
         "Keyphrase#7{text mining#3 corpus#4} User Added Keyphrase#6",
         {"text mining", "corpus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ReviewedFixture f;
        f.prompts.answers = {Yes};
        const auto shown = DeletePhrase(f.document, f.tree, c.item, f.prompts);
        EXPECT_EQ(f.prompts.MessageTexts(), std::vector<std::string>{"Delete this phrase from keyphrase list?"});
        EXPECT_EQ(f.State(), c.state);
        EXPECT_TRUE(f.document.modified);
        ASSERT_TRUE(shown.render);
        // The page is shown again with the keyphrases that remain, so the deleted one loses its
        // colour.
        EXPECT_EQ(shown.render->path, ReviewFixture::kPath);
        EXPECT_EQ(shown.render->keyphrases, c.shown);
        EXPECT_TRUE(shown.render->html);
    }
}

// Deletion drops the pointer from the current keyphrases only. The stored set keeps both pointers,
// and the entry must live on, because its text is read here through the set.
TEST(DeletePhrase, TheSnapshotStillHoldsADeletedKeyphrase)
{
    ReviewedFixture f;
    f.prompts.answers = {Yes};
    ASSERT_TRUE(DeletePhrase(f.document, f.tree, kCorpus, f.prompts));
    ASSERT_EQ(f.report->keyphraseSets.at(0).size(), 2u);
    EXPECT_EQ(f.report->keyphraseSets[0][1]->text, "corpus");
}

TEST(DeletePhrase, OnlyTheFirstMatchingPendingEntryGoes)
{
    ReviewedFixture f;
    // Put in front, so that the other document's "CORPUS" is the first match. It is the one to go,
    // and the report's own "corpus" is left.
    f.document.pending.newPhrases.insert(f.document.pending.newPhrases.begin(), {{"/docs/b.txt"}, "CORPUS"});
    // Put at the end, so here the original "word cloud" is the first match and this one remains.
    f.document.pending.userPhrases.push_back("Word Cloud");
    f.prompts.answers = {Yes, Yes};
    DeletePhrase(f.document, f.tree, kCorpus, f.prompts);
    // The path still holds after the first deletion, since that one took an item from the other
    // group.
    DeletePhrase(f.document, f.tree, TreeItemPath{0, 0, 1, 0}, f.prompts);
    ASSERT_EQ(f.document.pending.newPhrases.size(), 1u);
    EXPECT_EQ(f.document.pending.newPhrases[0].text, "corpus");
    EXPECT_EQ(f.document.pending.userPhrases, (std::vector<std::string>{"data set", "Word Cloud"}));
}

// The result also converts to false, which is how a caller sees that nothing was deleted.
TEST(DeletePhrase, AnsweringNoChangesNothing)
{
    ReviewedFixture f;
    f.prompts.answers = {No};
    EXPECT_FALSE(DeletePhrase(f.document, f.tree, kCorpus, f.prompts));
    EXPECT_EQ(f.State(), kReviewed);
    EXPECT_FALSE(f.document.modified);
}

// The document's item names the result. In the first part the name differs in case only and the
// result is found; in the second it fits no result, so the report keeps both keyphrases while the
// item and the pending entry still go.
TEST(DeletePhrase, TheResultIsFoundWhateverTheCaseAndWithoutOneOnlyTheTreeAndPendingListsChange)
{
    {
        ReviewedFixture f;
        f.tree.Roots()[0].children[0].text = "/DOCS/REPORT.HTM";
        f.prompts.answers = {Yes};
        const PhraseDeletion deletion = DeletePhrase(f.document, f.tree, kCorpus, f.prompts);
        ASSERT_TRUE(deletion.render);
        EXPECT_EQ(deletion.render->path, ReviewFixture::kPath) << "shown under the result's own path";
        EXPECT_EQ(deletion.render->keyphrases, std::vector<std::string>{"text mining"});
    }
    ReviewedFixture f;
    f.tree.Roots()[0].children[0].text = "/docs/other.htm";
    f.prompts.answers = {Yes};
    const PhraseDeletion deletion = DeletePhrase(f.document, f.tree, kCorpus, f.prompts);
    // The two parts of the answer are independent: something was deleted although there is no page
    // to show.
    EXPECT_TRUE(deletion.deleted);
    EXPECT_FALSE(deletion.render) << "no result to show again";
    EXPECT_EQ(f.State(),
              "new[] user[data set,word cloud] keyphrases[text mining,corpus] added[word cloud] tree System Generated "
              "Keyphrase#7{text mining#3} User Added Keyphrase#6{word cloud#4}");
    EXPECT_TRUE(f.document.modified);
}

// Both commands use the same message, so excluding the root speaks of deleting too. No answers are
// queued, because the refusal comes before the question.
TEST(PhraseCommands, TheRootItemIsRefusedWithoutAsking)
{
    ReviewedFixture f;
    EXPECT_FALSE(ExcludePhrase(f.document, f.tree, {0}, f.prompts));
    EXPECT_FALSE(DeletePhrase(f.document, f.tree, {0}, f.prompts));
    EXPECT_EQ(f.prompts.MessageTexts(), std::vector<std::string>(2, "Cannot delete the Root Item"));
    EXPECT_EQ(f.State(), kReviewed);
    EXPECT_FALSE(f.document.modified);
}

// The system group has two phrases, so index 7 is past its end, and an empty path names nothing at
// all. Both throw before the user is asked.
TEST(PhraseCommands, APathThatNamesNoItemIsRefusedAsMisuse)
{
    ReviewedFixture f;
    EXPECT_THROW(ExcludePhrase(f.document, f.tree, {0, 0, 0, 7}, f.prompts), std::out_of_range);
    EXPECT_THROW(DeletePhrase(f.document, f.tree, {}, f.prompts), std::out_of_range);
    EXPECT_TRUE(f.prompts.messages.empty());
}

// ----------------------------------------------------------------------------------------------
// KeyphraseListText

TEST(KeyphraseListText, WritesEachDocumentWithItsSystemAndUserPhrases)
{
    // A system phrase keeps two blanks at its end and a user phrase has none, and the user group
    // has an empty line before it. Both are part of the format, so they stand in the expected
    // text.
    ReviewedFixture f;
    EXPECT_EQ(KeyphraseListText(f.tree),
              "\r\n/docs/Report.htm\r\n"
              "   System Generated Keyphrase\r\n"
              "      text mining  \r\n"
              "      corpus  \r\n"
              "\r\n   User Added Keyphrase\r\n"
              "      word cloud\r\n");
}

// A document without groups gives its path alone, and an empty group still gives its heading. From
// "excluded   (weight:0.5 )" the weight goes and two of the three blanks stay; an item without a
// weight is written as it is. Pictures play no part, so an excluded phrase is listed like the
// others.
TEST(KeyphraseListText, EmptyGroupsBareDocumentsAndExcludedPhrases)
{
    EXPECT_EQ(KeyphraseListText(CTreeModel()), "");

    CTreeModel tree;
    // The root's own text is not written; the list starts with the first document below it.
    tree.Roots().push_back({"File_KeyPhrase_List: Total Files:3",
                            kRootImage,
                            {{"/d/none.txt", kDocumentImage, {{"System Generated Keyphrase", kSystemGroupImage, {}}}},
                             {"/d/bare.txt", kDocumentImage, {}},
                             {"/d/x.txt",
                              kDocumentImage,
                              {{"System Generated Keyphrase",
                                kSystemGroupImage,
                                {{"excluded   (weight:0.5 )", kExcludedPhraseImage, {}}, {"restored item", 0, {}}}},
                               {"User Added Keyphrase", kUserGroupImage, {}}}}}});
    // A second top-level item is not part of the list.
    tree.Roots().push_back({"other root", 0, {{"/d/ignored.txt", 0, {}}}});
    EXPECT_EQ(KeyphraseListText(tree),
              "\r\n/d/none.txt\r\n   System Generated Keyphrase\r\n"
              "\r\n/d/bare.txt\r\n"
              "\r\n/d/x.txt\r\n   System Generated Keyphrase\r\n      excluded  \r\n      restored item\r\n"
              "\r\n   User Added Keyphrase\r\n");
}

// The success is told in the status line and the failure in a message. The last check finds
// exactly one message, so the successful save gave none.
TEST(KeyphraseListText, IsSavedWhereTheUserSaysOrTheFailureIsReported)
{
    const CTempFolder folder;
    CTreeModel tree;
    tree.Roots() = {{"File_KeyPhrase_List: Total Files:1", 0, {{"/d/a.txt", 1, {}}}}};
    CScriptedPrompts prompts;
    prompts.fileToChoose = folder.Path() / "keyphrases.txt";
    EXPECT_TRUE(SaveKeyphraseList(tree, prompts));
    EXPECT_EQ(ReadWholeFile(folder.Path() / "keyphrases.txt"), "\r\n/d/a.txt\r\n");
    EXPECT_EQ(prompts.fileDialogs, std::vector<std::string>{"save  Text files (*.txt) txt"});
    EXPECT_EQ(prompts.statusTexts,
              std::vector<std::string>{"Saved the keyphrases of 1 document to " + (folder.Path() / "keyphrases.txt").string()});

    // No folder of this name is created, so the file cannot be opened for writing.
    prompts.fileToChoose = folder.Path() / "missing" / "keyphrases.txt";
    EXPECT_FALSE(SaveKeyphraseList(tree, prompts));
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"Cannot save keyphrases to file."});
}

}  // namespace

/*
 * Tests the dictionary from its word file up to tagged sentences. The first tests write a few
 * records into a temporary folder, read them back through CWordsTable and CDictionary, and then
 * cut, damage or leave out files to see the load refused. The later ones take the WordNet
 * dictionary from ProgramWordNet() and pass words to CPosLookup and the irregular-form helpers,
 * and whole sentences to CSentenceParser. Those expectations depend on the contents of that data,
 * so regenerating it with other words or scores can change them.
 */
#include "platform/Files.h"
#include "support/ProgramData.h"
#include "support/TempFolder.h"
#include "text/Dictionary.h"
#include "text/PosLookup.h"
#include "text/SentenceParser.h"
#include "text/WordsTable.h"

#include <gtest/gtest.h>

namespace {

// The four scores are packed in the order noun, verb, adjective, adverb, so "run" holds 10 as a
// noun and 30 as a verb. Only "mice" has a flag and a base; the other records check that an empty
// base survives the trip through the file.
const std::vector<WordRecord> kRecords = {
    {"data", PackScores(20, 0, 0, 0), 0, {}},
    {"run", PackScores(10, 30, 0, 0), 0, {}},
    {"mice", PackScores(5, 0, 0, 0), IDictionary::kIrregularForm, "mouse"},
    {"quickly", PackScores(0, 0, 0, 100), 0, {}},
};

// Returns the raw bytes of a freshly written table and leaves words.kvd behind in the folder. The
// test of Open relies on that file still being there after the call.
std::string WordFileBytes(const CTempFolder& folder)
{
    CWordsTable::Write(folder.Path() / "words.kvd", kRecords);
    return *ReadWholeFile(folder.Path() / "words.kvd");
}

TEST(WordsTable, RoundTripsEveryRecord)
{
    const CTempFolder folder;
    // The byte string is a temporary that is gone after this statement, so the lookups below work
    // only if the table keeps its own hold on the data.
    const auto table = CWordsTable::Parse(WordFileBytes(folder));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Size(), kRecords.size());
    for (const WordRecord& record : kRecords) {
        const auto entry = table->Find(record.word);
        ASSERT_TRUE(entry) << record.word;
        EXPECT_EQ(entry->scores, record.scores);
        EXPECT_EQ(entry->flags, record.flags);
        EXPECT_EQ(entry->base, record.base);
    }
    // "dat" is the beginning of the stored "data": a lookup has to match the whole word, and the
    // empty word matches no record.
    EXPECT_FALSE(table->Find("dat"));
    EXPECT_FALSE(table->Find(""));
}

TEST(WordsTable, RefusesEveryTruncationAndEveryFlippedByte)
{
    const CTempFolder folder;
    const std::string bytes = WordFileBytes(folder);
    // The length stops one short of the full size, because the complete file is the one prefix
    // that has to parse.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(CWordsTable::Parse(bytes.substr(0, length))) << "truncated to " << length;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        // XOR with a non-zero mask changes the byte whatever its value was, so each round really
        // tests a damaged file. A field added to the format must therefore be covered by its
        // checks too, or flipping it would go unnoticed here.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        EXPECT_FALSE(CWordsTable::Parse(damaged)) << "byte " << at << " flipped";
    }
    // Surplus bytes count as damage as well: one extra character after a complete table is enough
    // to refuse it.
    EXPECT_FALSE(CWordsTable::Parse(bytes + "x"));
}

TEST(WordsTable, OpensTheFileInPlaceAndRefusesItCutOrEmpty)
{
    const CTempFolder folder;
    const std::string bytes = WordFileBytes(folder);
    const auto table = CWordsTable::Open(folder.Path() / "words.kvd");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Find("mice")->base, "mouse");

    // The cut copies go under a second name, so the file behind the table opened above is not
    // rewritten while that table is in use. The lengths cover an empty file, a very short one and
    // one that lacks just its last byte.
    for (const std::size_t length : {std::size_t{0}, std::size_t{31}, bytes.size() - 1}) {
        folder.Write("cut.kvd", bytes.substr(0, length));
        EXPECT_FALSE(CWordsTable::Open(folder.Path() / "cut.kvd")) << "cut to " << length;
    }
    EXPECT_FALSE(CWordsTable::Open(folder.Path() / "absent.kvd"));
    EXPECT_FALSE(CWordsTable::Open(folder.Path())) << "a folder is no word file";
}

// The folder is built up step by step, and the order matters: no folder, then the word table
// alone, then both files, then a word table overwritten with nonsense. Loading succeeds only in
// the third state, which shows that both files are required.
TEST(Dictionary, LoadFailsOnAMissingOrDamagedFolder)
{
    const CTempFolder folder;
    EXPECT_FALSE(CDictionary(folder.Path() / "absent").LoadDictionary());

    CWordsTable::Write(folder.Path() / "words.kvd", kRecords);
    EXPECT_FALSE(CDictionary(folder.Path()).LoadDictionary()) << "the exception list is missing";

    folder.Write("exceptions.txt", "paper\n");
    EXPECT_TRUE(CDictionary(folder.Path()).LoadDictionary());

    folder.Write("words.kvd", "KVWORDS1 and then nothing sensible");
    // This dictionary has a name, unlike the temporaries above, because it is queried after its
    // failed load. The answer must then be all zeros, even for "data", which the earlier table
    // contained.
    CDictionary damaged(folder.Path());
    EXPECT_FALSE(damaged.LoadDictionary());
    const DictionaryAnswer unknown = damaged.GetPartOfSpeech("data");
    EXPECT_EQ(unknown.scores, 0u) << "a dictionary that did not load knows no word";
    EXPECT_EQ(unknown.flags, 0u);
}

TEST(Dictionary, LookupsIgnoreCaseAndIrregularFormsRewriteTheWord)
{
    const CTempFolder folder;
    CWordsTable::Write(folder.Path() / "words.kvd", kRecords);
    // The list mixes a comment, a blank line, a capitalised entry and one with stray spaces and a
    // carriage return. The last has to be stored as "et al", which the checks below look up in
    // several spellings.
    folder.Write("exceptions.txt", "# comment\n\nPaper\n  et   al \r\n");
    CDictionary dictionary(folder.Path());
    ASSERT_TRUE(dictionary.LoadDictionary());

    const DictionaryAnswer data = dictionary.GetPartOfSpeech("DaTa");
    EXPECT_EQ(data.scores, PackScores(20, 0, 0, 0));
    // An empty base means the word is no irregular form; the caller then keeps its own spelling.
    EXPECT_EQ(data.base, "");
    const DictionaryAnswer mice = dictionary.GetPartOfSpeech("Mice");
    EXPECT_EQ(mice.scores, PackScores(5, 0, 0, 0));
    EXPECT_EQ(mice.flags, IDictionary::kIrregularForm);
    EXPECT_EQ(mice.base, "mouse");

    EXPECT_TRUE(dictionary.IsException("paper"));
    EXPECT_TRUE(dictionary.IsException("PAPER"));
    EXPECT_TRUE(dictionary.IsException("et al"));
    EXPECT_TRUE(dictionary.IsException("Et  Al"));
    EXPECT_FALSE(dictionary.IsException("# comment"));
    // An exception matches as a whole phrase: containing the listed word "paper" does not make
    // "research paper" one.
    EXPECT_FALSE(dictionary.IsException("research paper"));
    EXPECT_FALSE(dictionary.IsException(""));
}

/// The dictionary generated from WordNet beside the test program.
const CDictionary& WordNet() { return ProgramWordNet(); }

// BestClass() numbers the classes in the order of the packed scores, from 1 for a noun and 2 for a
// verb to 4 for an adverb, with 0 when no class is found. "dog" is best as a noun yet still
// reports its verb reading.
TEST(WordNetDictionary, KnowsLemmasIrregularFormsAndExceptions)
{
    const CPosLookup dog(WordNet(), "dog");
    EXPECT_EQ(dog.BestClass(), 1);
    EXPECT_TRUE(dog.HasVerb());
    EXPECT_EQ(CPosLookup(WordNet(), "Quickly").BestClass(), 4);
    EXPECT_EQ(CPosLookup(WordNet(), "be").BestClass(), 2);
    EXPECT_EQ(CPosLookup(WordNet(), "data mining").BestClass(), 0) << "multi-word lemmas are not loaded";
    EXPECT_TRUE(IsIrregularNoun(WordNet(), "children"));
    EXPECT_EQ(IrregularVerbBase(WordNet(), "ran"), "run");
    EXPECT_EQ(IrregularVerbBase(WordNet(), "was"), "be");
    EXPECT_EQ(CIrregularForm(WordNet(), "geese").Base(), "goose");
    EXPECT_TRUE(WordNet().IsException("paper"));
    EXPECT_FALSE(WordNet().IsException("data mining"));
}

// Phrases leave out the determiner and keep the case of the text. The last noun is reduced to its
// singular by the regular plural rule, as in "old houses" to "old house", while the irregular
// "children" stays as written.
TEST(WordNetDictionary, ParsesEnglishIntoTheExpectedPhrases)
{
    const struct {
        std::string_view sentence;
        std::vector<std::string> phrases;
    } cases[] = {
        {"Data mining systems are useful.", {"Data mining system"}},
        {"The children ran to the old houses.", {"children", "old house"}},
        {"The efficient retrieval of large document collections is hard.",
         {"efficient retrieval", "large document collection"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.sentence);
        std::vector<std::string> phrases;
        CSentenceParser(WordNet(), row.sentence, true).CollectPhrases(phrases);
        EXPECT_EQ(phrases, row.phrases);
    }
}

TEST(WordNetDictionary, TagsTheFormsTheSuffixRulesCannotUndo)
{
    // Each row: a sentence and one of its words as "surface/label/base" once tagged.
    const struct {
        std::string_view sentence;
        std::string_view word;
        std::string_view expected;
    } cases[] = {
        // -ies and -es plurals and third persons: the "-s" rule drops one letter only.
        {"The queries are slow.", "queries", "queries/N(Plural)/query"},
        {"The strategies differ.", "strategies", "strategies/N(Plural)/strategy"},
        {"These approaches fail.", "approaches", "approaches/N(Plural)/approach"},
        {"The parser matches rules.", "matches", "matches/Verb/match"},
        // -ied pasts, and "does" and "goes", which the "-s" rule read as plurals of "doe" and "go".
        {"The user queried it.", "queried", "queried/Verb/query"},
        {"It does work.", "does", "does/Verb/do"},
        {"It goes on.", "goes", "goes/Verb/go"},
        // -ing forms that drop an "e": the -ing rules try "cach" and stop.
        {"Web caching helps.", "caching", "caching/Verb/cache"},
        // Words WordNet lacks, from the hunspell word list.
        {"We compare pairwise distances.", "pairwise", "pairwise/Adj/pairwise"},
        {"Each dataset grows.", "dataset", "dataset/Noun/dataset"},
        // Nouns of WordNet that running text uses as verbs: they no longer join the noun before them.
        {"The system works well.", "works", "works/Verb/works"},
        {"The data remains.", "remains", "remains/Verb/remains"},
        {"The conditions hold.", "conditions", "conditions/Noun/conditions"},
        // Modal verbs, not nouns.
        {"The system will fail.", "will", "will/Verb/will"},
        {"The user must wait.", "must", "must/Verb/must"},
        {"The user might wait.", "might", "might/Verb/might"},
        {"The estimator using it.", "using", "using/Verb/using"},
        // Single letters are no nouns; "all" and other quantifiers are no adjectives.
        {"The query q returns.", "q", "q/Unknown/q"},
        {"We read all documents.", "all", "all/Adv/all"},
        {"We read various documents.", "various", "various/Adv/various"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.sentence);
        // No trained model is passed, so these rows test the dictionary and the hand-written
        // rules.
        const CSentenceParser parser(WordNet(), row.sentence, true);
        // The loop does not stop at a match, so a word that occurs twice would be reported with
        // its last tag. A word that is absent leaves "not found", which no row expects.
        std::string tagged = "not found";
        for (const CWordInf& word : parser.Words())
            if (word.Surface() == row.word)
                tagged = std::string(word.Surface()) + "/" + std::string(Label(word.Class())) + "/" +
                         std::string(word.Base());
        EXPECT_EQ(tagged, row.expected);
    }
}

// A verb or a single-letter variable ends the phrase before it: "query q finds" yields just
// "query", and "system works" does not become a phrase. Quantifiers stay out too, so "all relevant
// documents" gives "relevant document".
TEST(WordNetDictionary, KeepsVariablesAndVerbsOutOfPhrases)
{
    const struct {
        std::string_view sentence;
        std::vector<std::string> phrases;
    } cases[] = {
        {"The retrieval system works well.", {"retrieval system"}},
        {"Each query q finds all relevant documents.", {"query", "relevant document"}},
        {"The search engine will fail.", {"search engine"}},
        {"An estimator using linear models.", {"estimator", "linear model"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.sentence);
        std::vector<std::string> phrases;
        CSentenceParser(WordNet(), row.sentence, true).CollectPhrases(phrases);
        EXPECT_EQ(phrases, row.phrases);
    }
}

}  // namespace

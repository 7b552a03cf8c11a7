// Runs against the SQLite ODBC driver and a PostgreSQL server on loopback, both set up by
// tests/db/start-databases.sh (ctest starts it first).

#include "app/KorvelDoc.h"
#include "app/OdbcThesaurusLookup.h"
#include "app/ThesaurusUpdateCommand.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphrasePipeline.h"
#include "extraction/KeyphraseResults.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "platform/Ports.h"
#include "support/ScriptedPrompts.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusSchema.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Exercises the thesaurus code against real databases: table creation, cache loading, single
// lookups, updates, repair and the refusal to write. Parameterized tests run once for each data
// source named at the end of the file, and SetUp gives each run two empty tables. A typical test
// adds rows through a short-lived connection, calls the code with a connection string, then reads
// the tables back through a new connection, so it sees what was stored and not what a cache holds.
// Scripted prompts stand in for the user and record messages and progress. The databases keep
// their tables between tests, so tests sharing a data source must not run at the same time.
class ThesaurusDatabase : public ::testing::TestWithParam<std::string> {
protected:
    // Rebuilds both tables from nothing. Tests that loop over several cases also call it by hand,
    // so it must cope with whatever the previous case left, including a dropped phrase table;
    // hence "if exists". Dropping a table takes its indexes along, which removes a unique index
    // added by an earlier case.
    void SetUp() override
    {
        if (!std::getenv("ODBCSYSINI")) FAIL() << "run through ctest, which starts the test databases";
        COdbcConnection database(Connection());
        database.Execute("drop table if exists keyword_table");
        database.Execute("drop table if exists keyphrase_table");
        CreateThesaurusTables(database);
    }

    // The test parameter is a data source name, so the same test body reaches either driver
    // through this one string.
    std::string Connection() const { return ConnectionStringFor(GetParam()); }

    // Takes an open connection so that callers choose the transaction: inside BeginTransaction the
    // row waits for Commit, otherwise it is stored at once.
    void AddWord(COdbcConnection& database, std::string_view keyword, double weight)
    {
        COdbcStatement insert = database.Prepare("insert into keyword_table(keyword, weight) values (?, ?)");
        insert.SetText(1, keyword);
        insert.SetDouble(2, weight);
        insert.Execute();
    }

    // The tests use type "s" for phrases taken from documents and "u" for the user's own phrases.
    // The type matters to the repair, which lets only "u" phrases repeat.
    void AddPhrase(COdbcConnection& database, std::string_view keyphrase, double weight, std::string_view type)
    {
        COdbcStatement insert =
            database.Prepare("insert into keyphrase_table(keyphrase, weight, type) values (?, ?, ?)");
        insert.SetText(1, keyphrase);
        insert.SetDouble(2, weight);
        insert.SetText(3, type);
        insert.Execute();
    }

    // Counts through the caller's own connection, so rows of its uncommitted transaction are
    // included. A count query yields exactly one row even for an empty table, so the result of
    // Fetch needs no check.
    int CountPhrases(COdbcConnection& database)
    {
        COdbcStatement count = database.Prepare("select count(*) from keyphrase_table");
        count.Execute();
        count.Fetch();
        return static_cast<int>(count.Double(1));
    }
};

TEST_P(ThesaurusDatabase, CacheLoadKeepsRowsInTheDatabasesOrder)
{
    {
        COdbcConnection database(Connection());
        // The same phrase is stored first and last with different weights and types, so a load
        // that merged, sorted or reversed the rows would show up in the checks below.
        AddPhrase(database, "search engine", 1.5, "s");
        AddPhrase(database, "caf\xC3\xA9 cr\xC3\xA8me", 2.0, "u");
        AddPhrase(database, "search engine", 0.5, "u");
    }
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    EXPECT_TRUE(LoadThesaurusCaches(Connection(), words, phrases));
    EXPECT_TRUE(words.empty()) << "an empty word table does not stop the phrase table";
    ASSERT_EQ(phrases.size(), 3u) << "a phrase stored twice is two rows";
    EXPECT_EQ(phrases[1].keyphrase, "caf\xC3\xA9 cr\xC3\xA8me");
    EXPECT_EQ(phrases[1].type, "u");
    EXPECT_DOUBLE_EQ(phrases[2].weight, 0.5);
}

// The row number is encoded in each text, weight and type, so a row that is lost, doubled or
// shifted at a block boundary fails at its own index. Quarter steps such as 7 / 4.0 = 1.75 are
// exact in binary and come back without rounding.
TEST_P(ThesaurusDatabase, BlockReadsKeepEveryRowInOrderLongTextsWholeAndNullsEmpty)
{
    // More rows than one block holds, a text longer than a bound buffer, and NULL values.
    const std::string longPhrase = "long " + std::string(600, 'x') + " phrase";
    {
        COdbcConnection database(Connection());
        // One transaction for all 1200 inserts; in autocommit mode each insert would be a commit
        // of its own.
        database.BeginTransaction();
        for (int i = 0; i < 600; ++i) {
            AddWord(database, "word " + std::to_string(i), i / 4.0);
            // Row 300 carries the 612-character text in the middle of the run, so the rows read
            // after it are checked too, in case fetching a long text disturbs the position in the
            // block.
            AddPhrase(database, i == 300 ? longPhrase : "phrase " + std::to_string(i), i, i % 2 ? "u" : "s");
        }
        database.Commit();
        // The NULL rows go in last and therefore land at index 600, after the 600 numbered rows.
        // The word row has NULL in both columns, the phrase row only in its type.
        database.Execute("insert into keyword_table(keyword, weight) values (NULL, NULL)");
        database.Execute("insert into keyphrase_table(keyphrase, weight, type) values ('no type', 0.25, NULL)");
    }
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    ReadThesaurusTables(Connection(), words, phrases);
    ASSERT_EQ(words.size(), 601u);
    ASSERT_EQ(phrases.size(), 601u);
    for (int i = 0; i < 600; ++i) {
        const auto at = static_cast<std::size_t>(i);
        ASSERT_EQ(words[at].keyword, "word " + std::to_string(i));
        ASSERT_DOUBLE_EQ(words[at].weight, i / 4.0);
        ASSERT_EQ(phrases[at].keyphrase, i == 300 ? longPhrase : "phrase " + std::to_string(i));
        ASSERT_EQ(phrases[at].type, i % 2 ? "u" : "s");
    }
    // NULL reads as an empty text and a weight of 0, so after loading it can't be told from a
    // stored empty text or zero.
    EXPECT_EQ(words[600].keyword, "");
    EXPECT_EQ(words[600].weight, 0);
    EXPECT_EQ(phrases[600].type, "");
}

// Checks one lookup object in two modes, asking the tables and answering from rows handed to it,
// and requires both to give the same answers, including which of several matching rows wins.
TEST_P(ThesaurusDatabase, LookupsIgnoreCaseAndTakeTheFirstRow)
{
    {
        COdbcConnection database(Connection());
        AddWord(database, "Data", 0.5);
        // The quote and the semicolon are part of the keyword. Bound as a parameter, the text is
        // plain data; spliced into the statement, the quote would end the literal early.
        AddWord(database, "O'Brien; drop table keyword_table", 0.7);
        AddPhrase(database, "Data Mining", 0.9, "s");
        AddPhrase(database, "data mining", 0.4, "u");
        // The same text goes into the word table with its own weight, so the checks below can tell
        // which table answered: 0.9 from the phrases, 0.3 from the words.
        AddWord(database, "data mining", 0.3);
    }
    COdbcThesaurusLookup lookup(Connection());
    EXPECT_EQ(lookup.WordWeight("data"), 0.5);
    EXPECT_EQ(lookup.WordWeight("O'Brien; drop table keyword_table"), 0.7);
    EXPECT_EQ(lookup.PhraseWeight("DATA MINING"), 0.9) << "the first of two rows";
    EXPECT_EQ(lookup.PhraseWeight("data"), std::nullopt);
    EXPECT_EQ(lookup.WordWeight(""), std::nullopt);
    EXPECT_EQ(lookup.WordWeight("Data mining"), 0.3) << "a text in both tables keeps both weights";
    EXPECT_EQ(lookup.SubPhraseWeight("data mining"), 0.9) << "a phrase weight comes before a word weight";
    // "data" is no phrase, so the answer falls through to the word weight. "mining" is in neither
    // table and gives no value, which is different from a weight of 0.
    EXPECT_EQ(lookup.SubPhraseWeight("DATA"), 0.5);
    EXPECT_EQ(lookup.SubPhraseWeight("mining"), std::nullopt);
    // The result equals 2 × (0.9 + 0.5 + 0.2): the weights found above for "data mining" and
    // "data", plus the last argument, where "mining" has no weight of its own.
    EXPECT_DOUBLE_EQ(PhraseWeight(lookup, "data mining", 2, 0.2), 3.2);

    // The rows a command already read answer alike, without connecting again.
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    ReadThesaurusTables(Connection(), words, phrases);
    // This data source does not exist, so a lookup that tried to connect would throw. Getting
    // answers at all proves that they come from the rows passed to UseRows.
    COdbcThesaurusLookup fromRows(ConnectionStringFor("KorvelTest_NoSuchSource"));
    fromRows.UseRows(words, phrases);
    for (const std::string_view text :
         {"data", "DATA MINING", "data mining", "O'Brien; drop table keyword_table", ""}) {
        EXPECT_EQ(fromRows.WordWeight(text), lookup.WordWeight(text)) << text;
        EXPECT_EQ(fromRows.PhraseWeight(text), lookup.PhraseWeight(text)) << text;
        EXPECT_EQ(fromRows.SubPhraseWeight(text), lookup.SubPhraseWeight(text)) << text;
    }
}

// Compares three notions of equality on the same rows: the lookup from loaded rows, the lookup
// that asks the tables, and the bare column comparison of each database. The first two must agree
// even where the columns do not.
TEST_P(ThesaurusDatabase, TextBeyondAsciiIsStoredAndReadBackUnchanged)
{
    // The samples mix accented Latin, Japanese, Greek and typographic punctuation, so both the
    // conversion to the driver and the one back are tested beyond a single-byte character set.
    const std::vector<std::string_view> texts = {"Größe", "naïve Bayes classifier", "日本語のテキスト", "system’s view",
                                                 "Ωmega – “quoted”"};
    {
        COdbcConnection database(Connection());
        for (const std::string_view text : texts) {
            AddWord(database, text, 0.5);
            AddPhrase(database, text, 1.5, "s");
        }
    }
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    ReadThesaurusTables(Connection(), words, phrases);
    ASSERT_EQ(words.size(), texts.size());
    ASSERT_EQ(phrases.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(words[i].keyword, texts[i]);
        EXPECT_EQ(phrases[i].keyphrase, texts[i]);
    }

    // Every case of a letter is the same word, with Unicode's folding ("ß" is "ss"), whether the
    // rows were read or the tables are asked.
    COdbcThesaurusLookup fromRows(ConnectionStringFor("KorvelTest_NoSuchSource"));
    fromRows.UseRows(words, phrases);
    COdbcThesaurusLookup lookup(Connection());
    // The last text has a straight apostrophe while the stored one is typographic, so the lookups
    // must treat the two as equal in addition to folding case.
    for (const std::string_view text : {"größe", "GRÖßE", "GRÖSSE", "NAÏVE BAYES CLASSIFIER", "system's view"}) {
        EXPECT_EQ(fromRows.WordWeight(text), 0.5) << text;
        EXPECT_EQ(lookup.WordWeight(text), 0.5) << text;
    }
    EXPECT_EQ(lookup.PhraseWeight("ΩMEGA – “QUOTED”"), 1.5);

    // The column itself: SQLite's NOCASE folds ASCII letters only; PostgreSQL's citext lowers
    // every letter, one by one, so "ß" does not become "ss".
    const auto rowsEqualTo = [&](std::string_view text) {
        COdbcConnection database(Connection());
        COdbcStatement count = database.Prepare("select count(*) from keyword_table where keyword = ?");
        count.SetText(1, text);
        count.Execute();
        // Returns -1 when no row comes back, so a failed fetch can't pass for a count of zero.
        return count.Fetch() ? static_cast<int>(count.Double(1)) : -1;
    };
    const bool citext = GetParam() == "KorvelTest_PG";
    // Only the ASCII letter G differs from the stored "Größe", so both columns match. In the next
    // text Ö differs as well, which SQLite's column misses and citext finds.
    EXPECT_EQ(rowsEqualTo("größe"), 1);
    EXPECT_EQ(rowsEqualTo("GRÖßE"), citext ? 1 : 0);
    // Neither column finds this spelling, yet the lookup above did. A lookup that relied on the
    // column's own comparison alone would therefore miss rows.
    EXPECT_EQ(rowsEqualTo("GRÖSSE"), 0);
}

TEST_P(ThesaurusDatabase, FailuresCarryTheDriversText)
{
    // Created while both tables still exist, so the error below comes from the query on the
    // dropped table and not from building the lookup.
    COdbcThesaurusLookup lookup(Connection());
    {
        COdbcConnection database(Connection());
        database.Execute("drop table keyphrase_table");
    }
    try {
        lookup.PhraseWeight("anything");
        FAIL() << "a lookup on a dropped table must fail";
    } catch (const DatabaseError& error) {
        // The driver's message names the missing table. Finding that name in what() shows that its
        // text is passed on and not replaced by a general one.
        EXPECT_NE(std::string(error.what()).find("keyphrase_table"), std::string::npos) << error.what();
    }
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    // Unlike the lookup, which throws, the cache load reports failure through its return value.
    // Callers must keep that value, since the word cache may already be filled when the phrase
    // table fails.
    EXPECT_FALSE(LoadThesaurusCaches(Connection(), words, phrases)) << "the word table is read, then the load stops";
    EXPECT_TRUE(phrases.empty());
}

TEST_P(ThesaurusDatabase, KnownPhrasesAreTheListedOnesTheTableHolds)
{
    {
        COdbcConnection database(Connection());
        AddPhrase(database, "Search Engine", 1, "s");
        AddPhrase(database, "data mining", 1, "u");
        AddPhrase(database, "data mining", 2, "s");
    }
    EXPECT_EQ(KnownPhrases(Connection(), {"DATA MINING", "text mining", "search engine", "data", "O'Brien"}),
              (std::vector<std::string>{"data mining", "search engine"}))
        << "lower-cased, in the list's order, once each however many rows match";
    // "Once each" holds per entry of the list, not per distinct phrase: an entry listed twice is
    // returned twice, while several matching rows still give one result.
    EXPECT_EQ(KnownPhrases(Connection(), {"search engine", "search engine"}),
              (std::vector<std::string>{"search engine", "search engine"}));

    // The temporary connection closes at the end of the statement, so the drop is finished before
    // KnownPhrases connects.
    COdbcConnection(Connection()).Execute("drop table keyphrase_table");
    EXPECT_THROW(KnownPhrases(Connection(), {"data mining"}), DatabaseError);
}

// Closing a connection must discard its open transaction and put it back into autocommit mode.
// Otherwise a reused connection would carry the old insert along, or quietly hold later inserts
// back.
TEST_P(ThesaurusDatabase, ClosedConnectionLeavesNoOpenTransactionBehind)
{
    {
        COdbcConnection database(Connection());
        database.BeginTransaction();
        AddPhrase(database, "never committed", 1, "s");
    }
    // With pooling, this is likely the very connection closed above.
    COdbcConnection database(Connection());
    EXPECT_EQ(CountPhrases(database), 0);
    AddPhrase(database, "autocommitted", 1, "s");
    // A second connection sees only committed rows, so a count of 1 proves that the insert above
    // was committed without an explicit Commit.
    COdbcConnection other(Connection());
    EXPECT_EQ(CountPhrases(other), 1);
}

TEST_P(ThesaurusDatabase, RollbackRestoresTheRows)
{
    COdbcConnection database(Connection());
    AddPhrase(database, "kept", 1, "s");
    database.BeginTransaction();
    database.Execute("delete from keyphrase_table");
    // The delete is visible inside its own transaction; the count after Rollback then shows that
    // the row was restored and not merely never deleted.
    EXPECT_EQ(CountPhrases(database), 0);
    database.Rollback();
    EXPECT_EQ(CountPhrases(database), 1);
}

/// The rows of both tables, in the database's order, as "text:weight[:type]".
std::vector<std::string> Rows(const std::string& connection)
{
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    // The result of the load is ignored, so a missing table yields fewer rows instead of an error.
    // std::to_string prints six decimals, which is why expected weights look like "0.666667".
    LoadThesaurusCaches(connection, words, phrases);
    std::vector<std::string> rows;
    for (const auto& word : words) rows.push_back(word.keyword + ":" + std::to_string(word.weight));
    for (const auto& phrase : phrases)
        rows.push_back(phrase.keyphrase + ":" + std::to_string(phrase.weight) + ":" + phrase.type);
    return rows;
}

// Follows one update from loaded caches to stored rows: new words are added, all weights are
// recalculated, and the pending lists are emptied on success.
TEST_P(ThesaurusDatabase, UpdateWritesPendingPhrasesWithTheirWords)
{
    {
        COdbcConnection database(Connection());
        AddWord(database, "network", 0);
        AddPhrase(database, "network", 0, "s");
    }
    ThesaurusCaches thesaurus;
    PendingPhrases pending;
    ExtractionSettings settings;
    // The result of the load has to go into complete, because an update on caches not marked
    // complete is refused.
    thesaurus.complete = LoadThesaurusCaches(Connection(), thesaurus.keywords, thesaurus.keyphrases);
    pending.newPhrases = {{{"/a.txt"}, "Neural Network"}};
    // Listed twice on purpose: the user's phrases are written as often as they are listed, so two
    // identical rows are expected below.
    pending.userPhrases = {"deep neural network", "deep neural network"};
    CScriptedPrompts prompts;
    ASSERT_TRUE(RunThesaurusUpdate(thesaurus, pending, settings, Connection(), prompts));
    EXPECT_TRUE(prompts.messages.empty());
    // "Network" adds no word because "network" is already there in another case, while the new
    // word keeps its capital as "Neural" and the phrase is stored in lower case. Each phrase
    // weighs the sum of its words: 5.333333 + 0.666667 = 6 for "neural network", and 1 more for
    // "deep" makes 7.
    EXPECT_EQ(Rows(Connection()),
              (std::vector<std::string>{"network:5.333333", "Neural:0.666667", "deep:1.000000", "network:5.333333:s",
                                        "neural network:6.000000:s", "deep neural network:7.000000:u",
                                        "deep neural network:7.000000:u"}));
    EXPECT_TRUE(pending.newPhrases.empty());
    EXPECT_TRUE(pending.userPhrases.empty());
    EXPECT_TRUE(pending.newWords.empty());
}

TEST_P(ThesaurusDatabase, UpdateWritesPhrasesBeyondAscii)
{
    ThesaurusCaches thesaurus;
    PendingPhrases pending;
    ExtractionSettings settings;
    thesaurus.complete = LoadThesaurusCaches(Connection(), thesaurus.keywords, thesaurus.keyphrases);
    pending.newPhrases = {{{"/a.txt"}, "Größe Straße"}, {{"/b.txt"}, "naïve Bayes"}};
    CScriptedPrompts prompts;
    ASSERT_TRUE(RunThesaurusUpdate(thesaurus, pending, settings, Connection(), prompts));
    EXPECT_TRUE(prompts.messages.empty());
    // Lower-casing a phrase keeps "ß"; only the comparison folds it to "ss". Each word occurs in
    // one phrase and weighs 2, so each phrase weighs 2 + 2 = 4.
    EXPECT_EQ(Rows(Connection()),
              (std::vector<std::string>{"Größe:2.000000", "Straße:2.000000", "naïve:2.000000", "Bayes:2.000000",
                                        "größe straße:4.000000:s", "naïve bayes:4.000000:s"}));
}

TEST_P(ThesaurusDatabase, AnUpdateTouchingFewRowsLeavesTheTablesAsARecalculationWould)
{
    // Forty words in a chain of phrases and a keyword stored in two cases: a phrase of one of
    // them changes a handful of weights, which the update writes in place of the tables.
    {
        COdbcConnection database(Connection());
        database.BeginTransaction();
        for (int i = 0; i < 40; ++i) {
            AddWord(database, "w" + std::to_string(i), 0);
            // The modulo closes the chain with "w39 w0", so each word occurs in exactly two
            // phrases and no word at an end has a weight of its own kind.
            AddPhrase(database, "w" + std::to_string(i) + " w" + std::to_string((i + 1) % 40), 0, "s");
        }
        AddWord(database, "W5", 0);
        database.Commit();
    }
    ThesaurusCaches thesaurus;
    thesaurus.complete = LoadThesaurusCaches(Connection(), thesaurus.keywords, thesaurus.keyphrases);
    CScriptedPrompts prompts;
    // Brings all stored weights up to date first. The rows were added with weight 0, and an update
    // that writes only changed weights relies on the others being right already.
    ASSERT_TRUE(RecalculateAndRewrite(thesaurus, WordWeightRule{}, Connection(), prompts));
    PendingPhrases pending;
    // "w5 extra" brings a new word and a new phrase; "w6 w7" is already in the chain and must not
    // be stored a second time.
    pending.newPhrases = {{{"/a.txt"}, "w5 extra"}, {{"/a.txt"}, "w6 w7"}};
    ASSERT_TRUE(RunThesaurusUpdate(thesaurus, pending, ExtractionSettings{}, Connection(), prompts));
    EXPECT_TRUE(prompts.messages.empty());

    ThesaurusCaches recalculated;
    // Reads the updated tables into fresh caches and recalculates them in memory only. That result
    // is the yardstick: if the update missed a weight, the stored row differs from it.
    ReadThesaurusTables(Connection(), recalculated.keywords, recalculated.keyphrases);
    CNullProgress progress;
    RecalculateWeights(recalculated, WordWeightRule{}, progress);
    const auto sorted = [](std::vector<std::string> rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // Both lists are sorted before comparing, since the order of rows whose weights were changed
    // in place is not what this test is about.
    const std::vector<std::string> stored = sorted(Rows(Connection()));
    // 40 words, "W5" and "extra" make 42; 40 phrases and "w5 extra" make 41.
    EXPECT_EQ(stored.size(), 42u + 41u) << "every row once, the new word and phrase added, the known phrase not";
    std::vector<std::string> expected;
    for (const auto& word : recalculated.keywords) expected.push_back(word.keyword + ":" + std::to_string(word.weight));
    for (const auto& phrase : recalculated.keyphrases)
        expected.push_back(phrase.keyphrase + ":" + std::to_string(phrase.weight) + ":" + phrase.type);
    EXPECT_EQ(stored, sorted(expected));
    // "w5" now occurs in three phrases, "w4 w5", "w5 w6" and "w5 extra", and weighs 2 / 3. The row
    // in the other case must follow, or the two would contradict each other.
    EXPECT_NE(std::find(stored.begin(), stored.end(), "W5:0.666667"), stored.end()) << "both cases reweighed";
    EXPECT_NE(std::find(stored.begin(), stored.end(), "w5:0.666667"), stored.end());
}

// Closing is allowed after a successful update, after a discard, or when nothing waits. Cancelling
// or a failed update keeps the document open, so the phrases can still be saved.
TEST_P(ThesaurusDatabase, ClosingWithPendingPhrasesAsksAndKeepsThemUnlessTheyAreWrittenOrLetGo)
{
    struct Case {
        const char* name;
        std::optional<MessageResult> answer;  ///< none: no question is asked
        bool elsewhere;                        ///< the update goes to a data source that is not there
        bool mayClose;
        bool pendingAfter;
        bool stored;
    };
    const Case cases[] = {
        {"update now", MessageResult::Yes, false, true, false, true},
        {"discard", MessageResult::No, false, true, true, false},
        {"cancel", MessageResult::Cancel, false, false, true, false},
        {"the update fails", MessageResult::Yes, true, false, true, false},
        {"nothing waits", std::nullopt, false, true, false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Empties the tables for each case, so a phrase stored by the "update now" case can't be
        // counted in the next one.
        SetUp();
        CKorvelDoc document;
        // The tables are empty, so empty caches are a complete picture of them. Without this flag
        // the update would be refused for a reason this test does not look at.
        document.thesaurus.complete = true;
        if (row.answer) {
            document.pending.newPhrases = {{{"/a.txt"}, "neural network"}};
            document.pending.userPhrases = {"deep net"};
        }
        CScriptedPrompts prompts;
        // With nothing pending no answer is scripted, and the check on messages below confirms
        // that no question was asked.
        if (row.answer) prompts.answers = {*row.answer};
        const std::string connection = row.elsewhere ? ConnectionStringFor("KorvelTest_NoSuchSource") : Connection();
        EXPECT_EQ(SettlePendingPhrases(document, connection, prompts), row.mayClose);
        if (row.answer) {
            ASSERT_FALSE(prompts.messages.empty());
            // The count covers both lists, one new phrase plus one user phrase.
            EXPECT_EQ(prompts.messages[0].text, "2 phrases wait for the thesaurus update.");
        } else {
            EXPECT_TRUE(prompts.messages.empty());
        }
        // True only if both lists still hold their phrase. A discard permits closing but leaves
        // the lists filled, so they can't be used to tell whether closing was allowed.
        EXPECT_EQ(!document.pending.newPhrases.empty() && !document.pending.userPhrases.empty(), row.pendingAfter);
        // Reads the real data source even when the update was sent elsewhere, so a failed update
        // must not have left anything here.
        const std::vector<std::string> rows = Rows(Connection());
        const auto userPhrase = [](const std::string& stored) {
            return stored.starts_with("deep net:") && stored.ends_with(":u");
        };
        EXPECT_EQ(std::any_of(rows.begin(), rows.end(), userPhrase), row.stored);
    }
}

// Duplicates are matched ignoring case and the first row survives, which is why "Data" stays and
// "data" goes. Repeated phrases of type "u" are left alone.
TEST_P(ThesaurusDatabase, RepairKeepsTheFirstOfEachRowAndAddsTheMissingWords)
{
    {
        COdbcConnection database(Connection());
        AddWord(database, "Data", 0);
        AddWord(database, "data", 0);
        AddWord(database, "mining", 0);
        AddPhrase(database, "data mining", 0, "s");
        AddPhrase(database, "DATA MINING", 0, "s");
        AddPhrase(database, "deep net", 0, "u");
        AddPhrase(database, "deep net", 0, "u");  // the user's phrases may repeat
        AddPhrase(database, "text mining", 0, "s");
    }
    ThesaurusCaches thesaurus;
    ReadThesaurusTables(Connection(), thesaurus.keywords, thesaurus.keyphrases);
    thesaurus.complete = true;
    const ThesaurusProblems problems = FindProblems(thesaurus);
    EXPECT_EQ(problems.duplicateKeywords, std::vector<std::string>{"data"});
    EXPECT_EQ(problems.duplicatePhrases, std::vector<std::string>{"DATA MINING"});
    // Missing words are those that occur in a phrase but not in the word table, each listed once
    // although "deep net" is stored twice.
    EXPECT_EQ(problems.missingWords, (std::vector<std::string>{"deep", "net", "text"}));

    CScriptedPrompts prompts;
    ASSERT_TRUE(RepairThesaurus(thesaurus, WordWeightRule{}, Connection(), prompts));
    // The added words follow the existing ones, and the weights are recalculated from the repaired
    // rows: "mining" is in two phrases and weighs 1, "text" is in one and weighs 2, so "text
    // mining" weighs 3.
    EXPECT_EQ(Rows(Connection()),
              (std::vector<std::string>{"Data:2.000000", "mining:1.000000", "deep:1.000000", "net:1.000000",
                                        "text:2.000000", "data mining:3.000000:s", "deep net:2.000000:u",
                                        "deep net:2.000000:u", "text mining:3.000000:s"}));
    ThesaurusCaches repaired;
    ReadThesaurusTables(Connection(), repaired.keywords, repaired.keyphrases);
    EXPECT_TRUE(FindProblems(repaired).None());
}

// Breaks the update at two different points, during the deletes and during the inserts. In both
// cases the tables, the caches and the pending lists must come out as they went in, so the user
// can try again.
TEST_P(ThesaurusDatabase, FailedRewriteLosesNoRowAndKeepsThePendingPhrases)
{
    const struct {
        std::string sabotage;  ///< run before the update
        std::string_view why;
    } cases[] = {
        {"drop table keyphrase_table", "the second delete fails"},
        {"create unique index phrase_once on keyphrase_table(keyphrase)", "an insert breaks a constraint"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        SetUp();
        {
            COdbcConnection database(Connection());
            AddWord(database, "kept", 1.5);
            AddPhrase(database, "kept", 2.5, "u");
        }
        // Taken before the sabotage, while both tables can still be read.
        const std::vector<std::string> before = Rows(Connection());
        ThesaurusCaches thesaurus;
        PendingPhrases pending;
        ExtractionSettings settings;
        thesaurus.complete = LoadThesaurusCaches(Connection(), thesaurus.keywords, thesaurus.keyphrases);
        const std::vector<CThesaurusWord> cachedWords = thesaurus.keywords;
        pending.newPhrases = {{{"/a.txt"}, "new phrase"}};
        pending.userPhrases = {"twice", "twice"};  // the user's phrases are all written: the index refuses one
        // Runs after the caches were loaded, so they are marked complete and the update gets as
        // far as the database instead of being refused up front.
        COdbcConnection(Connection()).Execute(row.sabotage);

        CScriptedPrompts prompts;
        EXPECT_FALSE(RunThesaurusUpdate(thesaurus, pending, settings, Connection(), prompts));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_FALSE(prompts.messages[0].text.empty());
        // The progress display has to be closed on the failure path too, and "close" must be its
        // last event.
        EXPECT_EQ(prompts.progressEvents.back(), "close");
        EXPECT_EQ(pending.newPhrases.size(), 1u);
        EXPECT_EQ(pending.userPhrases.size(), 2u);
        EXPECT_EQ(thesaurus.keywords.size(), cachedWords.size()) << "the caches are as they were";
        EXPECT_EQ(thesaurus.keyphrases.size(), 1u);
        // With the phrase table gone, the saved rows can't be compared as a whole, so only the
        // surviving word row is checked. It is still there only because its delete belonged to the
        // same transaction as the one that failed.
        if (row.sabotage.starts_with("drop")) {
            std::vector<CThesaurusWord> words;
            std::vector<CThesaurusPhrase> phrases;
            LoadThesaurusCaches(Connection(), words, phrases);
            ASSERT_EQ(words.size(), 1u) << "the word delete was rolled back";
            EXPECT_EQ(words[0].keyword, "kept");
        } else {
            EXPECT_EQ(Rows(Connection()), before);
        }
    }
}

// Incomplete caches must never be written back. Here the phrase cache is empty although the table
// has two rows, and a rewrite from it would delete both.
TEST_P(ThesaurusDatabase, CachesNotReadWholeLeaveTheTablesAlone)
{
    {
        COdbcConnection database(Connection());
        AddWord(database, "network", 1.5);
        AddPhrase(database, "network", 2.5, "s");
        AddPhrase(database, "neural network", 3.5, "u");
    }
    const std::vector<std::string> before = Rows(Connection());
    // The phrase table is out of reach while the program starts, and back by the time of the update.
    COdbcConnection(Connection()).Execute("alter table keyphrase_table rename to keyphrase_away");
    ThesaurusCaches thesaurus;
    PendingPhrases pending;
    ExtractionSettings settings;
    thesaurus.complete = LoadThesaurusCaches(Connection(), thesaurus.keywords, thesaurus.keyphrases);
    COdbcConnection(Connection()).Execute("alter table keyphrase_away rename to keyphrase_table");
    ASSERT_FALSE(thesaurus.complete);
    ASSERT_EQ(thesaurus.keywords.size(), 1u) << "the word table was read";
    pending.newPhrases = {{{"/a.txt"}, "deep network"}};
    pending.userPhrases = {"network model"};

    CScriptedPrompts prompts;
    EXPECT_FALSE(RunThesaurusUpdate(thesaurus, pending, settings, Connection(), prompts));
    ExtractionSettings edited = settings;
    // A changed word weight setting calls for a recalculation and a rewrite of the tables, so this
    // second path must meet the same refusal as the update.
    edited.wordAloneWeightIndex = 4;
    ApplyExtractionSettings(settings, thesaurus, edited, Connection(), prompts);

    const std::string refusal =
        "The thesaurus database was not read completely when the program started, so its tables cannot be "
        "rewritten now: the rows that were not read would be lost.\n\nCheck the data source DB_Personalization "
        "and start the program again.";
    // The same text twice, once from the update and once from the settings change.
    EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{refusal, refusal}));
    EXPECT_EQ(Rows(Connection()), before) << "no phrase row is lost";
    ASSERT_EQ(thesaurus.keywords.size(), 1u);
    // The cached weight is unchanged as well: the refusal comes before any recalculation, so
    // memory and tables do not drift apart.
    EXPECT_EQ(thesaurus.keywords[0].weight, 1.5);
    EXPECT_TRUE(thesaurus.keyphrases.empty());
    EXPECT_EQ(pending.newPhrases.size(), 1u);
    EXPECT_EQ(pending.userPhrases, std::vector<std::string>{"network model"});
    EXPECT_TRUE(pending.newWords.empty());
}

// Needs no tables. The data source is missing on purpose, so an attempted write shows up as an
// error message and its absence proves that nothing was written.
TEST(ThesaurusDatabaseSource, ChangedWordWeightSettingsOnlyTriggerTheRecalculation)
{
    ThesaurusCaches thesaurus;
    PendingPhrases pending;
    ExtractionSettings settings;
    thesaurus.complete = true;
    thesaurus.keywords = {{0, "network"}};
    CScriptedPrompts prompts;
    ExtractionSettings edited = settings;
    // These two settings do not enter the word weights, so they are taken over without touching
    // the thesaurus.
    edited.thresholdMode = 1;
    edited.topCountIndex = 3;
    ApplyExtractionSettings(settings, thesaurus, edited, "DSN=KorvelTest_NoSuchSource;", prompts);
    EXPECT_EQ(settings, edited);
    EXPECT_TRUE(prompts.progressEvents.empty()) << "no recalculation, no database write";

    // This setting does affect the weights: the recalculation starts, then writing fails on the
    // missing data source. The failure is reported, yet the edited settings stay in force.
    edited.frequencyOperation = 1;
    ApplyExtractionSettings(settings, thesaurus, edited, "DSN=KorvelTest_NoSuchSource;", prompts);
    EXPECT_EQ(prompts.progressEvents.front(), "open Calculate Initial Weights for Words & Phrases of Thesaurus DB.");
    ASSERT_EQ(prompts.messages.size(), 1u) << "the missing data source is reported";
    EXPECT_NE(prompts.messages[0].text.find("Data source name not found"), std::string::npos);
    EXPECT_EQ(settings, edited);
}

// The part after the underscore names the test instance, such as "SQLite" or "PG", because
// GoogleTest expects names without underscores.
INSTANTIATE_TEST_SUITE_P(Drivers, ThesaurusDatabase, ::testing::Values("KorvelTest_SQLite", "KorvelTest_PG"),
                         [](const auto& info) { return info.param.substr(info.param.find('_') + 1); });

// Runs on PostgreSQL alone, since it reads that server's index catalog. It builds the word table
// by hand with a default index, which is a B-tree, and expects CreateThesaurusTables to change the
// index but keep the table and its row.
TEST(ThesaurusSchemaOnPostgreSQL, InitReplacesAnEarlierBTreeIndexByAHashIndex)
{
    COdbcConnection database(ConnectionStringFor("KorvelTest_PG"));
    database.Execute("drop table if exists keyword_table");
    database.Execute("drop table if exists keyphrase_table");
    database.Execute("create extension if not exists citext");
    database.Execute("create table keyword_table(keyword citext, weight double precision)");
    database.Execute("create index keyword_table_keyword on keyword_table(keyword)");
    database.Execute("insert into keyword_table values ('Größe', 1)");
    CreateThesaurusTables(database);
    CreateThesaurusTables(database);  // again: nothing left to replace
    COdbcStatement methods = database.Prepare(
        "select indexname, indexdef from pg_indexes where tablename in ('keyword_table', 'keyphrase_table') "
        "order by indexname");
    methods.Execute();
    std::vector<std::string> indexes;
    while (methods.Fetch())
        indexes.push_back(methods.Text(1) + (methods.Text(2).find("USING hash") != std::string::npos ? " hash" : ""));
    // Exactly two entries: the old word index was replaced under its own name and not joined by a
    // second one, and the phrase table got its index as well.
    EXPECT_EQ(indexes, (std::vector<std::string>{"keyphrase_table_keyphrase hash", "keyword_table_keyword hash"}));
    COdbcStatement lookup = database.Prepare("select weight from keyword_table where keyword = ?");
    // Written with the capital "ẞ", which lowers to "ß" as a single letter, so citext matches the
    // stored "Größe". The spelling with "SS" would not match.
    lookup.SetText(1, "GRÖẞE");
    lookup.Execute();
    EXPECT_TRUE(lookup.Fetch()) << "the row stays and is found ignoring case";
}

// The two entry points treat a missing data source differently: the cache load returns false
// without throwing, while the lookup object can be built and throws only when it is first asked.
TEST(ThesaurusDatabaseSource, MissingDataSourceGivesEmptyCachesSilently)
{
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    EXPECT_FALSE(LoadThesaurusCaches(ConnectionStringFor("KorvelTest_NoSuchSource"), words, phrases));
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(phrases.empty());
    COdbcThesaurusLookup lookup(ConnectionStringFor("KorvelTest_NoSuchSource"));
    EXPECT_THROW(lookup.PhraseWeight("x"), DatabaseError);
}

}  // namespace

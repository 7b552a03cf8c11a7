// Runs against the SQLite ODBC driver and a PostgreSQL server on loopback, both set up by
// tests/db/start-databases.sh (ctest starts it first).

#include "extraction/KeyphrasePipeline.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusSchema.h"

#include <gtest/gtest.h>

namespace {

class ThesaurusDatabase : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!std::getenv("ODBCSYSINI")) FAIL() << "run through ctest, which starts the test databases";
        COdbcConnection database(Connection());
        database.Execute("drop table if exists keyword_table");
        database.Execute("drop table if exists keyphrase_table");
        CreateThesaurusTables(database);
    }

    std::string Connection() const { return ConnectionStringFor(GetParam()); }

    void AddWord(COdbcConnection& database, std::string_view keyword, double weight)
    {
        COdbcStatement insert = database.Prepare("insert into keyword_table(keyword, weight) values (?, ?)");
        insert.SetText(1, keyword);
        insert.SetDouble(2, weight);
        insert.Execute();
    }

    void AddPhrase(COdbcConnection& database, std::string_view keyphrase, double weight, std::string_view type)
    {
        COdbcStatement insert =
            database.Prepare("insert into keyphrase_table(keyphrase, weight, type) values (?, ?, ?)");
        insert.SetText(1, keyphrase);
        insert.SetDouble(2, weight);
        insert.SetText(3, type);
        insert.Execute();
    }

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
        AddPhrase(database, "search engine", 1.5, "s");
        AddPhrase(database, "caf\xC3\xA9 cr\xC3\xA8me", 2.0, "u");
        AddPhrase(database, "search engine", 0.5, "u");
    }
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    LoadThesaurusCaches(Connection(), words, phrases);
    EXPECT_TRUE(words.empty()) << "an empty word table does not stop the phrase table";
    ASSERT_EQ(phrases.size(), 3u) << "a phrase stored twice is two rows";
    EXPECT_EQ(phrases[1].keyphrase, "caf\xC3\xA9 cr\xC3\xA8me");
    EXPECT_EQ(phrases[1].type, "u");
    EXPECT_DOUBLE_EQ(phrases[2].weight, 0.5);
}

TEST_P(ThesaurusDatabase, LookupsIgnoreCaseAndTakeTheFirstRow)
{
    {
        COdbcConnection database(Connection());
        AddWord(database, "Data", 0.5);
        AddWord(database, "O'Brien; drop table keyword_table", 0.7);
        AddPhrase(database, "Data Mining", 0.9, "s");
        AddPhrase(database, "data mining", 0.4, "u");
    }
    COdbcThesaurusLookup lookup(Connection());
    EXPECT_EQ(lookup.WordWeight("data"), 0.5);
    EXPECT_EQ(lookup.WordWeight("O'Brien; drop table keyword_table"), 0.7);
    EXPECT_EQ(lookup.PhraseWeight("DATA MINING"), 0.9) << "the first of two rows";
    EXPECT_EQ(lookup.PhraseWeight("data"), std::nullopt);
    EXPECT_EQ(lookup.WordWeight(""), std::nullopt);
    EXPECT_DOUBLE_EQ(PhraseWeight(lookup, "data mining", 2, 0.2), 3.2);
}

TEST_P(ThesaurusDatabase, FailuresCarryTheDriversText)
{
    COdbcThesaurusLookup lookup(Connection());
    {
        COdbcConnection database(Connection());
        database.Execute("drop table keyphrase_table");
    }
    try {
        lookup.PhraseWeight("anything");
        FAIL() << "a lookup on a dropped table must fail";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("keyphrase_table"), std::string::npos) << error.what();
    }
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    LoadThesaurusCaches(Connection(), words, phrases);  // the word table is read, then the load stops
    EXPECT_TRUE(phrases.empty());
}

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
    COdbcConnection other(Connection());
    EXPECT_EQ(CountPhrases(other), 1);
}

TEST_P(ThesaurusDatabase, RollbackRestoresTheRows)
{
    COdbcConnection database(Connection());
    AddPhrase(database, "kept", 1, "s");
    database.BeginTransaction();
    database.Execute("delete from keyphrase_table");
    EXPECT_EQ(CountPhrases(database), 0);
    database.Rollback();
    EXPECT_EQ(CountPhrases(database), 1);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ThesaurusDatabase, ::testing::Values("KorvelTest_SQLite", "KorvelTest_PG"),
                         [](const auto& info) { return info.param.substr(info.param.find('_') + 1); });

TEST(ThesaurusDatabaseSource, MissingDataSourceGivesEmptyCachesSilently)
{
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    LoadThesaurusCaches(ConnectionStringFor("KorvelTest_NoSuchSource"), words, phrases);
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(phrases.empty());
    COdbcThesaurusLookup lookup(ConnectionStringFor("KorvelTest_NoSuchSource"));
    EXPECT_THROW(lookup.PhraseWeight("x"), DatabaseError);
}

}  // namespace

// The learned ranking's tables, against the SQLite ODBC driver and a PostgreSQL server on loopback,
// both set up by tests/db/start-databases.sh (ctest starts it first).

#include "app/OdbcThesaurusLookup.h"
#include "app/RankingModelStorage.h"
#include "app/ThesaurusUpdateCommand.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/RankingModel.h"
#include "extraction/RankingModelFile.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "thesaurus/RankingModelStore.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusSchema.h"

#include <gtest/gtest.h>

namespace {

// Runs each test once per data source. SetUp leaves the thesaurus tables empty and the model
// tables absent, so a test that needs a stored model has to save one first. The helpers open
// connections of their own from the connection string, so they see what has reached the database,
// not what a test's objects hold in memory.
class RankingModelStore : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // FAIL returns from SetUp before a connection is tried, and GoogleTest then skips the test
        // body.
        if (!std::getenv("ODBCSYSINI")) FAIL() << "run through ctest, which starts the test databases";
        COdbcConnection database(Connection());
        // The three model tables are dropped here but not made again below: some tests rely on
        // their absence, and one creates two of them by hand.
        for (const char* table :
             {"keyword_table", "keyphrase_table", "ranking_model", "phrase_statistics", "ranking_tree_nodes"})
            database.Execute(std::string("drop table if exists ") + table);
        CreateThesaurusTables(database);
    }

    std::string Connection() const { return ConnectionStringFor(GetParam()); }

    /// Two small trees over the first two features, with thresholds and leaves that need every
    /// digit of a float, and a key's statistics.
    static CRankingModel Boosted()
    {
        using Node = CBoostedTrees::Node;
        // Tree 0 splits at node 0 on feature 1, leading to leaf 1 or to node 2, which splits on
        // feature 0 into leaves 3 and 4; feature -1 marks a leaf. Tree 1 is a single leaf of 1/3.
        // The refusal test damages nodes by these numbers, so renumbering them means changing its
        // SQL as well.
        CBoostedTrees trees(-0.3125,
                            {{Node{1, 0.1F, 1, 2, 2, 0}, Node{-1, 0, 0, 0, 0, -0.123456789F},
                              Node{0, 1e-7F, 3, 4, 3, 0}, Node{-1, 0, 0, 0, 0, 0.75F}, Node{-1, 0, 0, 0, 0, 2.5F}},
                             {Node{-1, 0, 0, 0, 0, 1.0F / 3}}},
                            CRankingModel::kFeatureCount);
        return CRankingModel(42, std::move(trees), {{"neural network", {7, 3}}});
    }

    /// The names of the model's values.
    std::vector<std::string> ValueNames() const
    {
        std::vector<std::string> names;
        // The optional is read without a check, so a model must have been saved before this is
        // called.
        const std::optional<RankingModelRows> rows = ReadRankingModel(Connection());
        for (const auto& [name, value] : rows->values) names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Needs the ranking_tree_nodes table to exist. If the query yields no row the result is -1,
    // which cannot be mistaken for the 0 of an emptied table.
    double TreeNodeRows() const
    {
        COdbcConnection database(Connection());
        COdbcStatement count = database.Prepare("select count(*) from ranking_tree_nodes");
        count.Execute();
        return count.Fetch() ? count.Double(1) : -1;
    }

    /// "key:documents/keyphrase documents" of every phrase, sorted.
    static std::vector<std::string> Rendered(const CRankingModel& model)
    {
        std::vector<std::string> rows;
        for (const auto& [key, statistics] : model.Statistics())
            rows.push_back(key + ":" + std::to_string(statistics.documents) + "/" +
                           std::to_string(statistics.keyphraseDocuments));
        // '#' sorts before the letters, so single-word keys such as "#deep" come first in the
        // expected lists.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    /// A document whose thesaurus is read whole, with pending phrases to write.
    void Update(std::vector<CNewPhraseEntry> extracted, std::vector<std::string> userPhrases)
    {
        ThesaurusCaches thesaurus;
        PendingPhrases pending;
        ExtractionSettings settings;
        thesaurus.complete = LoadThesaurusCaches(Connection(), thesaurus.keywords, thesaurus.keyphrases);
        pending.newPhrases = std::move(extracted);
        pending.userPhrases = std::move(userPhrases);
        CScriptedPrompts prompts;
        // A failed ASSERT_TRUE leaves only this helper; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(RunThesaurusUpdate(thesaurus, pending, settings, Connection(), prompts));
    }
};

TEST_P(RankingModelStore, SavedModelLoadsAsItWasAndReplacesTheOldOne)
{
    const CRankingModel::Features weights{0.5, -1.25, 2, 0, 3.5, -0.125, 1e-3, 7, -0.5};
    const std::string tooLong(300, 'x');
    // The accented key shows whether UTF-8 survives each driver. The 300-character key must be
    // dropped without making the save fail or costing the other phrases.
    CRankingModel model(42, -2.5, weights,
                        {{"neural network", {7, 3}}, {"caf\xC3\xA9 cr\xC3\xA8m", {1, 1}}, {tooLong, {1, 0}}});
    // Saved first so that a save which only added or updated rows would leave "stale phrase"
    // behind for the check below.
    SaveRankingModel(Connection(), CRankingModel(1, 0, {}, {{"stale phrase", {1, 1}}}));
    SaveRankingModel(Connection(), model);

    const auto loaded = LoadRankingModel(Connection());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->TrainingDocuments(), 42);
    EXPECT_DOUBLE_EQ(loaded->Bias(), -2.5);
    // Compared exactly: 1e-3 has no finite binary form, so digits lost on the way through the
    // database would show here.
    EXPECT_EQ(loaded->Weights(), weights);
    EXPECT_EQ(Rendered(*loaded), (std::vector<std::string>{"caf\xC3\xA9 cr\xC3\xA8m:1/1", "neural network:7/3"}))
        << "the old model's phrases are gone; a key longer than the column is left out";
    EXPECT_DOUBLE_EQ(loaded->Score("neural network", {2, 1, 10, 2, 0, {}}),
                     model.Score("neural network", {2, 1, 10, 2, 0, {}}));

    COdbcThesaurusLookup lookup(Connection());
    ASSERT_NE(lookup.RankingModel(), nullptr);
    EXPECT_EQ(lookup.RankingModel()->TrainingDocuments(), 42);
}

// The file is the fallback and the database comes first. The training document counts tell which
// model was used: 2637 from the file, 42 from the database.
TEST_P(RankingModelStore, TheShippedModelRanksUntilOneIsTrainedIntoTheDatabaseAndIsNeverStored)
{
    const CTempFolder folder;
    const auto shipped = folder.Path() / "ranking.kvr";
    WriteRankingModelFile(shipped, CRankingModel(2637, -1, {}, {{"shipped phrase", {5, 5}}}));
    {
        COdbcThesaurusLookup lookup(Connection(), shipped);
        ASSERT_NE(lookup.RankingModel(), nullptr);
        EXPECT_EQ(lookup.RankingModel()->TrainingDocuments(), 2637);
    }
    // The review of keyphrases ranked by it writes the thesaurus alone.
    Update({{{"doc.txt"}, "shipped phrase"}}, {"confirmed phrase"});
    EXPECT_FALSE(ReadRankingModel(Connection())) << "no model tables in a database that held none";

    // With no stored model to use, a missing file must raise an error that names its path, not
    // pass for having no model.
    try {
        COdbcThesaurusLookup(Connection(), folder.Path() / "missing.kvr").RankingModel();
        ADD_FAILURE() << "a shipped model that is not there";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find((folder.Path() / "missing.kvr").string()), std::string::npos);
    }

    SaveRankingModel(Connection(), Boosted());
    // The missing path raised an error above; with a model in the database it must not, which
    // shows that the file is not even opened.
    for (const auto& file : {shipped, folder.Path() / "missing.kvr"}) {
        SCOPED_TRACE(file.string());
        COdbcThesaurusLookup lookup(Connection(), file);
        ASSERT_NE(lookup.RankingModel(), nullptr);
        EXPECT_EQ(lookup.RankingModel()->TrainingDocuments(), 42) << "the trained model wins, the file unread";
    }
}

TEST_P(RankingModelStore, BoostedAndLogisticModelsReplaceEachOther)
{
    const CRankingModel boosted = Boosted();
    SaveRankingModel(Connection(), CRankingModel(1, 0.5, {}, {{"stale phrase", {1, 1}}}));
    SaveRankingModel(Connection(), boosted);
    EXPECT_EQ(ValueNames(), (std::vector<std::string>{"base_margin", "training_documents", "trees"}))
        << "no weights of the logistic model are left to be mistaken for the model";

    auto loaded = LoadRankingModel(Connection());
    ASSERT_TRUE(loaded);
    ASSERT_NE(loaded->Trees(), nullptr);
    EXPECT_EQ(loaded->TrainingDocuments(), 42);
    // Exact comparison, here and for the scores below: thresholds such as 1e-7F and the leaf 1.0F
    // / 3 must come back as the same floats, since a rounded threshold could send a candidate down
    // another branch.
    EXPECT_EQ(loaded->Trees()->BaseMargin(), boosted.Trees()->BaseMargin());
    EXPECT_TRUE(loaded->Trees()->Trees() == boosted.Trees()->Trees()) << "every node as it was";
    EXPECT_EQ(Rendered(*loaded), (std::vector<std::string>{"neural network:7/3"}));
    for (const CandidateFacts& facts : {CandidateFacts{2, 1, 10, 2, 0, {}}, CandidateFacts{1, 0, 1, 3, 0.5, {}}})
        EXPECT_EQ(loaded->Score("neural network", facts), boosted.Score("neural network", facts));

    // Now the other way round. With weights that are all zero the model must still be recognised
    // as logistic, by what is stored and not by the size of its numbers.
    const CRankingModel::Features weights{};
    SaveRankingModel(Connection(), CRankingModel(5, -1, weights, {}));
    // The table stays after the boosted model is replaced, but its rows must go, or the next load
    // could find trees beside the weights.
    EXPECT_EQ(TreeNodeRows(), 0);
    loaded = LoadRankingModel(Connection());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Trees(), nullptr);
    EXPECT_DOUBLE_EQ(loaded->Bias(), -1);
}

// Builds the older layout by hand: no ranking_tree_nodes table and no "trees" value. The loader
// has to take the absence of both as a logistic model, not as damage. The statistics table stays
// empty, which is also allowed.
TEST_P(RankingModelStore, ATrainingFromBeforeTheTreesLoadsAsLogistic)
{
    COdbcConnection database(Connection());
    database.Execute("create table ranking_model(name varchar(255), value double precision)");
    database.Execute("create table phrase_statistics(phrase varchar(255) primary key, documents double precision, "
                     "keyphrase_documents double precision)");
    COdbcStatement value = database.Prepare("insert into ranking_model(name, value) values (?, ?)");
    const auto insert = [&](std::string_view name, double number) {
        value.SetText(1, name);
        value.SetDouble(2, number);
        value.Execute();
    };
    insert("training_documents", 12);
    insert("bias", -2);
    // Each feature needs its row, because a logistic model with a weight missing is refused.
    for (const std::string_view name : CRankingModel::FeatureNames()) insert(name, 0.5);

    const auto loaded = LoadRankingModel(Connection());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Trees(), nullptr);
    EXPECT_EQ(loaded->TrainingDocuments(), 12);
    EXPECT_DOUBLE_EQ(loaded->Weights().back(), 0.5);
}

// Each case damages a sound model in one place. Deleting tree 1 leaves tree 0 whole, so the loss
// shows only against something stored outside the node rows. Node 3 is a child of node 2, so
// deleting it leaves a link to nowhere, and pointing node 2 back at node 0 makes a loop in which
// scoring might never reach a leaf.
TEST_P(RankingModelStore, AModelThisVersionCannotReadIsRefusedWithHowToMendIt)
{
    const CRankingModel logistic(3, 0, CRankingModel::Features{}, {});
    const struct {
        const char* what;
        CRankingModel model;
        std::string change;
    } cases[] = {
        {"a split on a feature no longer computed", Boosted(),
         "update ranking_tree_nodes set feature = 'retired_feature' where tree = 0 and node = 0"},
        {"a tree missing", Boosted(), "delete from ranking_tree_nodes where tree = 1"},
        {"a node missing", Boosted(), "delete from ranking_tree_nodes where tree = 0 and node = 3"},
        {"a split leading back", Boosted(), "update ranking_tree_nodes set no_node = 0 where tree = 0 and node = 2"},
        {"a weight of a feature no longer computed", logistic,
         "insert into ranking_model(name, value) values ('retired_feature', 1)"},
        {"a weight missing", logistic,
         "delete from ranking_model where name = '" + std::string(CRankingModel::FeatureNames().front()) + "'"},
    };
    for (const auto& test : cases) {
        // Saving replaces the model damaged by the case before, so the damage does not add up from
        // one case to the next.
        SaveRankingModel(Connection(), test.model);
        COdbcConnection(Connection()).Execute(test.change);
        try {
            LoadRankingModel(Connection());
            // Reached only if the load did not throw. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << test.what << " was read";
        } catch (const DatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find("train it again with 'korvel train'"), std::string::npos)
                << test.what << ": " << error.what();
        }
    }
}

// Having no model is an ordinary state: the load gives an empty optional and the lookup a null
// pointer, neither of them an error. An update that confirms phrases must leave it so.
TEST_P(RankingModelStore, WithoutTrainingThereIsNoModelAndTheUpdateMakesNoTables)
{
    EXPECT_FALSE(LoadRankingModel(Connection()));
    EXPECT_EQ(COdbcThesaurusLookup(Connection()).RankingModel(), nullptr);
    Update({{{"/a.txt"}, "neural network"}}, {"deep learning"});
    COdbcConnection database(Connection());
    EXPECT_FALSE(HasRankingModel(database)) << "only training creates the model tables";
    EXPECT_FALSE(LoadRankingModel(Connection()));
}

// Keys are lower-cased and stemmed, and those with '#' count single words. Paths differing only in
// case are one document, so "Neural Networks" has two and "neural network" goes from 5/1 to 5/3.
// The word "network" occurs in phrases of a, b and c; a counts once, so "#network" goes from 8/2
// to 8/5. The first number, the documents counted in training, does not change.
TEST_P(RankingModelStore, UpdateCountsTheConfirmedKeyphrasesOfEachDocument)
{
    SaveRankingModel(Connection(), CRankingModel(10, 0, {}, {{"neural network", {5, 1}}, {"#network", {8, 2}}}));
    // Extracted from two documents, one of them extracted twice, and from a third with another
    // phrase of the same word; and a phrase the user added, whose words count once each.
    Update({{{"/a.txt", "/b.txt", "/A.txt"}, "Neural Networks"}, {{"/a.txt", "/c.txt"}, "network layers"}},
           {"deep deep learning"});
    const auto loaded = LoadRankingModel(Connection());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Rendered(*loaded),
              (std::vector<std::string>{"#deep:0/1", "#layer:0/2", "#learn:0/1", "#network:8/5", "#neural:0/2",
                                        "deep deep learn:0/1", "network layer:0/2", "neural network:5/3"}));
}

// Names each run by what follows the underscore, so "KorvelTest_PG" becomes "PG". Without an
// underscore, npos + 1 wraps to 0 and the whole name is used.
INSTANTIATE_TEST_SUITE_P(Drivers, RankingModelStore, ::testing::Values("KorvelTest_SQLite", "KorvelTest_PG"),
                         [](const auto& info) { return info.param.substr(info.param.find('_') + 1); });

}  // namespace

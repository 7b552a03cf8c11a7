// The learned ranking's tables, against the SQLite ODBC driver and a PostgreSQL server on loopback,
// both set up by tests/db/start-databases.sh (ctest starts it first).

#include "app/OdbcThesaurusLookup.h"
#include "app/RankingModelStorage.h"
#include "app/ThesaurusUpdateCommand.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/RankingModel.h"
#include "platform/Odbc.h"
#include "support/ScriptedPrompts.h"
#include "thesaurus/RankingModelStore.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusSchema.h"

#include <gtest/gtest.h>

namespace {

class RankingModelStore : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!std::getenv("ODBCSYSINI")) FAIL() << "run through ctest, which starts the test databases";
        COdbcConnection database(Connection());
        for (const char* table : {"keyword_table", "keyphrase_table", "ranking_model", "phrase_statistics"})
            database.Execute(std::string("drop table if exists ") + table);
        CreateThesaurusTables(database);
    }

    std::string Connection() const { return ConnectionStringFor(GetParam()); }

    /// "key:documents/keyphrase documents" of every phrase, sorted.
    static std::vector<std::string> Rendered(const CRankingModel& model)
    {
        std::vector<std::string> rows;
        for (const auto& [key, statistics] : model.Statistics())
            rows.push_back(key + ":" + std::to_string(statistics.documents) + "/" +
                           std::to_string(statistics.keyphraseDocuments));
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
        ASSERT_TRUE(RunThesaurusUpdate(thesaurus, pending, settings, Connection(), prompts));
    }
};

TEST_P(RankingModelStore, SavedModelLoadsAsItWasAndReplacesTheOldOne)
{
    const CRankingModel::Features weights{0.5, -1.25, 2, 0, 3.5, -0.125, 1e-3, 7, -0.5};
    const std::string tooLong(300, 'x');
    CRankingModel model(42, -2.5, weights,
                        {{"neural network", {7, 3}}, {"caf\xC3\xA9 cr\xC3\xA8m", {1, 1}}, {tooLong, {1, 0}}});
    SaveRankingModel(Connection(), CRankingModel(1, 0, {}, {{"stale phrase", {1, 1}}}));
    SaveRankingModel(Connection(), model);

    const auto loaded = LoadRankingModel(Connection());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->TrainingDocuments(), 42);
    EXPECT_DOUBLE_EQ(loaded->Bias(), -2.5);
    EXPECT_EQ(loaded->Weights(), weights);
    EXPECT_EQ(Rendered(*loaded), (std::vector<std::string>{"caf\xC3\xA9 cr\xC3\xA8m:1/1", "neural network:7/3"}))
        << "the old model's phrases are gone; a key longer than the column is left out";
    EXPECT_DOUBLE_EQ(loaded->Score("neural network", {2, 1, 10, 2, 0, {}}),
                     model.Score("neural network", {2, 1, 10, 2, 0, {}}));

    COdbcThesaurusLookup lookup(Connection());
    ASSERT_NE(lookup.RankingModel(), nullptr);
    EXPECT_EQ(lookup.RankingModel()->TrainingDocuments(), 42);
}

TEST_P(RankingModelStore, WithoutTrainingThereIsNoModelAndTheUpdateMakesNoTables)
{
    EXPECT_FALSE(LoadRankingModel(Connection()));
    EXPECT_EQ(COdbcThesaurusLookup(Connection()).RankingModel(), nullptr);
    Update({{{"/a.txt"}, "neural network"}}, {"deep learning"});
    COdbcConnection database(Connection());
    EXPECT_FALSE(HasRankingModel(database)) << "only training creates the model tables";
    EXPECT_FALSE(LoadRankingModel(Connection()));
}

TEST_P(RankingModelStore, UpdateCountsTheConfirmedKeyphrasesOfEachDocument)
{
    SaveRankingModel(Connection(), CRankingModel(10, 0, {}, {{"neural network", {5, 1}}}));
    // Extracted from two documents, one of them extracted twice; and a phrase the user added.
    Update({{{"/a.txt", "/b.txt", "/A.txt"}, "Neural Networks"}}, {"deep learning"});
    const auto loaded = LoadRankingModel(Connection());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Rendered(*loaded), (std::vector<std::string>{"deep learn:0/1", "neural network:5/3"}));
}

INSTANTIATE_TEST_SUITE_P(Drivers, RankingModelStore, ::testing::Values("KorvelTest_SQLite", "KorvelTest_PG"),
                         [](const auto& info) { return info.param.substr(info.param.find('_') + 1); });

}  // namespace

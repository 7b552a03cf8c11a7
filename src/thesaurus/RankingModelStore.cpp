#include "thesaurus/RankingModelStore.h"

#include "extraction/PhraseKey.h"
#include "extraction/RankingModel.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"

#include <map>

namespace {

constexpr std::string_view kTrainingDocuments = "training_documents";
constexpr std::string_view kBias = "bias";
/// Phrase keys longer than the column are never looked up usefully; they are left out.
constexpr std::size_t kMaxKeyLength = 255;

void CreateModelTables(COdbcConnection& database)
{
    database.Execute("create table if not exists ranking_model(name varchar(255), value double precision)");
    database.Execute("create table if not exists phrase_statistics(phrase varchar(255) primary key, "
                     "documents double precision, keyphrase_documents double precision)");
}

}  // namespace

bool HasRankingModel(COdbcConnection& database)
{
    try {
        COdbcStatement probe = database.Prepare("select count(*) from ranking_model");
        probe.Execute();
        return probe.Fetch() && probe.Double(1) > 0;
    } catch (const DatabaseError&) {
        return false;
    }
}

void SaveRankingModel(const std::string& connectionString, const CRankingModel& model)
{
    COdbcConnection database(connectionString);
    CreateModelTables(database);
    database.BeginTransaction();
    database.Execute("delete from ranking_model");
    database.Execute("delete from phrase_statistics");
    COdbcStatement value = database.Prepare("insert into ranking_model(name, value) values (?, ?)");
    const auto store = [&](std::string_view name, double number) {
        value.SetText(1, name);
        value.SetDouble(2, number);
        value.Execute();
    };
    store(kTrainingDocuments, model.TrainingDocuments());
    store(kBias, model.Bias());
    for (std::size_t f = 0; f < CRankingModel::kFeatureCount; ++f)
        store(CRankingModel::FeatureNames()[f], model.Weights()[f]);

    COdbcStatement phrase =
        database.Prepare("insert into phrase_statistics(phrase, documents, keyphrase_documents) values (?, ?, ?)");
    for (const auto& [key, statistics] : model.Statistics()) {
        if (key.empty() || key.size() > kMaxKeyLength) continue;
        phrase.SetText(1, key);
        phrase.SetDouble(2, statistics.documents);
        phrase.SetDouble(3, statistics.keyphraseDocuments);
        phrase.Execute();
    }
    database.Commit();
}

std::optional<CRankingModel> LoadRankingModel(const std::string& connectionString)
{
    COdbcConnection database(connectionString);
    if (!HasRankingModel(database)) return std::nullopt;

    std::map<std::string, double, std::less<>> values;
    COdbcStatement rows = database.Prepare("select name, value from ranking_model");
    rows.Execute();
    while (rows.Fetch()) values.emplace(rows.Text(1), rows.Double(2));
    const auto valueOf = [&](std::string_view name) {
        const auto found = values.find(name);
        if (found == values.end())
            throw DatabaseError("The ranking model in the thesaurus database lacks its value '" + std::string(name) +
                                    "'; train it again with 'korvel train'.",
                                "");
        return found->second;
    };
    CRankingModel::Features weights{};
    for (std::size_t f = 0; f < CRankingModel::kFeatureCount; ++f) weights[f] = valueOf(CRankingModel::FeatureNames()[f]);

    PhraseStatisticsTable statistics;
    COdbcStatement phrases = database.Prepare("select phrase, documents, keyphrase_documents from phrase_statistics");
    phrases.Execute();
    while (phrases.Fetch())
        statistics.emplace(phrases.Text(1), PhraseStatistics{static_cast<int>(phrases.Double(2)),
                                                             static_cast<int>(phrases.Double(3))});
    return CRankingModel(static_cast<int>(valueOf(kTrainingDocuments)), valueOf(kBias), weights, std::move(statistics));
}

void CountConfirmedKeyphrases(COdbcConnection& database, const std::vector<std::pair<std::string, int>>& confirmed)
{
    COdbcStatement find = database.Prepare("select keyphrase_documents from phrase_statistics where phrase=?");
    COdbcStatement raise =
        database.Prepare("update phrase_statistics set keyphrase_documents = keyphrase_documents + ? where phrase=?");
    COdbcStatement add =
        database.Prepare("insert into phrase_statistics(phrase, documents, keyphrase_documents) values (?, 0, ?)");
    for (const auto& [text, documents] : confirmed) {
        const std::string key = PhraseKey(text);
        if (key.empty() || key.size() > kMaxKeyLength) continue;
        find.SetText(1, key);
        find.Execute();
        if (find.Fetch()) {
            raise.SetDouble(1, documents);
            raise.SetText(2, key);
            raise.Execute();
        } else {
            add.SetText(1, key);
            add.SetDouble(2, documents);
            add.Execute();
        }
    }
}

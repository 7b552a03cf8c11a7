#include "thesaurus/RankingModelStore.h"

#include "platform/Errors.h"
#include "platform/Odbc.h"

namespace {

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

void WriteRankingModel(const std::string& connectionString, const RankingModelRows& model)
{
    COdbcConnection database(connectionString);
    CreateModelTables(database);
    database.BeginTransaction();
    database.Execute("delete from ranking_model");
    database.Execute("delete from phrase_statistics");
    COdbcStatement value = database.Prepare("insert into ranking_model(name, value) values (?, ?)");
    for (const auto& [name, number] : model.values) {
        value.SetText(1, name);
        value.SetDouble(2, number);
        value.Execute();
    }
    COdbcStatement phrase =
        database.Prepare("insert into phrase_statistics(phrase, documents, keyphrase_documents) values (?, ?, ?)");
    for (const RankingModelRows::Phrase& row : model.phrases) {
        if (row.key.empty() || row.key.size() > kMaxKeyLength) continue;
        phrase.SetText(1, row.key);
        phrase.SetDouble(2, row.documents);
        phrase.SetDouble(3, row.keyphraseDocuments);
        phrase.Execute();
    }
    database.Commit();
}

std::optional<RankingModelRows> ReadRankingModel(const std::string& connectionString)
{
    COdbcConnection database(connectionString);
    if (!HasRankingModel(database)) return std::nullopt;
    RankingModelRows model;
    COdbcStatement values = database.Prepare("select name, value from ranking_model");
    values.Execute();
    while (values.Fetch()) model.values.emplace_back(values.Text(1), values.Double(2));
    COdbcStatement phrases = database.Prepare("select phrase, documents, keyphrase_documents from phrase_statistics");
    phrases.Execute();
    while (phrases.Fetch())
        model.phrases.push_back(
            {phrases.Text(1), static_cast<int>(phrases.Double(2)), static_cast<int>(phrases.Double(3))});
    return model;
}

void CountConfirmedKeyphrases(COdbcConnection& database, const std::vector<std::pair<std::string, int>>& confirmed)
{
    COdbcStatement find = database.Prepare("select keyphrase_documents from phrase_statistics where phrase=?");
    COdbcStatement raise =
        database.Prepare("update phrase_statistics set keyphrase_documents = keyphrase_documents + ? where phrase=?");
    COdbcStatement add =
        database.Prepare("insert into phrase_statistics(phrase, documents, keyphrase_documents) values (?, 0, ?)");
    for (const auto& [key, documents] : confirmed) {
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

#include "app/RankingModelStorage.h"

#include "platform/Errors.h"
#include "thesaurus/RankingModelStore.h"

#include <map>

namespace {

constexpr std::string_view kTrainingDocuments = "training_documents";
constexpr std::string_view kBias = "bias";

}  // namespace

void SaveRankingModel(const std::string& connectionString, const CRankingModel& model)
{
    RankingModelRows rows;
    rows.values.emplace_back(kTrainingDocuments, model.TrainingDocuments());
    rows.values.emplace_back(kBias, model.Bias());
    for (std::size_t f = 0; f < CRankingModel::kFeatureCount; ++f)
        rows.values.emplace_back(CRankingModel::FeatureNames()[f], model.Weights()[f]);
    for (const auto& [key, statistics] : model.Statistics())
        rows.phrases.push_back({key, statistics.documents, statistics.keyphraseDocuments});
    WriteRankingModel(connectionString, rows);
}

std::optional<CRankingModel> LoadRankingModel(const std::string& connectionString)
{
    const std::optional<RankingModelRows> rows = ReadRankingModel(connectionString);
    if (!rows) return std::nullopt;
    const std::map<std::string, double, std::less<>> values(rows->values.begin(), rows->values.end());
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
    for (const RankingModelRows::Phrase& phrase : rows->phrases)
        statistics.emplace(phrase.key, PhraseStatistics{phrase.documents, phrase.keyphraseDocuments});
    return CRankingModel(static_cast<int>(valueOf(kTrainingDocuments)), valueOf(kBias), weights, std::move(statistics));
}

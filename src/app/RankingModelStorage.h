#pragma once

#include "extraction/RankingModel.h"

#include <optional>
#include <string>

/// Replaces the ranking model of the thesaurus database with this one (see RankingModelStore.h).
/// Throws DatabaseError (the model tables then keep their rows).
void SaveRankingModel(const std::string& connectionString, const CRankingModel& model);

/// The ranking model of the thesaurus database, logistic or boosted as it was trained, or nothing
/// when it holds none. Throws DatabaseError, saying to train it again, when its tables cannot be
/// read, lack part of the model or name a feature this version does not compute.
std::optional<CRankingModel> LoadRankingModel(const std::string& connectionString);

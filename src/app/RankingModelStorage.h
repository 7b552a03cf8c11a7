#pragma once

#include "extraction/RankingModel.h"

#include <optional>
#include <string>

/// Replaces the ranking model of the thesaurus database with this one (see RankingModelStore.h).
/// Throws DatabaseError (the model tables then keep their rows).
void SaveRankingModel(const std::string& connectionString, const CRankingModel& model);

/// The ranking model of the thesaurus database, or nothing when it holds none. Throws
/// DatabaseError when its tables cannot be read or lack one of the model's numbers.
std::optional<CRankingModel> LoadRankingModel(const std::string& connectionString);

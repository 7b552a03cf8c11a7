#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class COdbcConnection;
class CRankingModel;

/// The learned ranking's tables beside the thesaurus tables, so that a team sharing a thesaurus
/// database shares its model too: ranking_model(name, value) holds the number of training
/// documents and the model's bias and weights; phrase_statistics(phrase, documents,
/// keyphrase_documents) holds, by phrase key, the training documents that have the phrase and
/// those in which it was a keyphrase. Only training creates them.

/// Creates both tables when they are missing and replaces their rows with the model, in one
/// transaction. Throws DatabaseError (the tables then keep their rows).
void SaveRankingModel(const std::string& connectionString, const CRankingModel& model);

/// The model, or nothing when the database holds no model tables. Throws DatabaseError when they
/// are there but cannot be read.
std::optional<CRankingModel> LoadRankingModel(const std::string& connectionString);

/// Whether the database holds the model tables. Ask it outside a transaction: a failed statement
/// ends a PostgreSQL transaction.
bool HasRankingModel(COdbcConnection& database);

/// Counts keyphrases the user confirmed as keyphrases of documents: each phrase's
/// keyphrase_documents grows by its number of documents, a phrase new to the table is added.
/// Throws DatabaseError.
void CountConfirmedKeyphrases(COdbcConnection& database, const std::vector<std::pair<std::string, int>>& confirmed);

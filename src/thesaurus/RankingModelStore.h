#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class COdbcConnection;

/// The learned ranking's tables beside the thesaurus tables, so that a team sharing a thesaurus
/// database shares its model too: ranking_model(name, value) holds the model's named numbers (the
/// number of training documents, the bias, the weights); phrase_statistics(phrase, documents,
/// keyphrase_documents) holds, by phrase key, the training documents that have the phrase and
/// those in which it was a keyphrase, and by "#" and a word's stem those that have the word in a
/// candidate and in a keyphrase; ranking_tree_nodes(tree, node, feature, threshold, yes_node,
/// no_node, missing_node, leaf) holds the nodes of a model of boosted trees, a split naming its
/// feature, a leaf with no feature. Only training creates them; a database trained before the
/// trees has no ranking_tree_nodes.

/// A ranking model as its tables hold it.
struct RankingModelRows {
    struct Phrase {
        std::string key;
        int documents = 0;
        int keyphraseDocuments = 0;
    };
    struct TreeNode {
        int tree = 0;
        int node = 0;
        std::string feature;  ///< empty for a leaf
        double threshold = 0;
        int yes = 0;
        int no = 0;
        int missing = 0;
        double leaf = 0;
    };
    std::vector<std::pair<std::string, double>> values;  ///< name and value
    std::vector<Phrase> phrases;
    std::vector<TreeNode> treeNodes;  ///< by tree, then node
};

/// Creates the tables when they are missing and replaces their rows, in one transaction. Phrase
/// keys longer than the column are left out: they are never looked up usefully. Throws
/// DatabaseError (the tables then keep their rows).
void WriteRankingModel(const std::string& connectionString, const RankingModelRows& model);

/// The model's rows, or nothing when the database holds no model tables. Throws DatabaseError when
/// they are there but cannot be read.
std::optional<RankingModelRows> ReadRankingModel(const std::string& connectionString);

/// Whether the database holds the model tables. Ask it outside a transaction: a failed statement
/// ends a PostgreSQL transaction.
bool HasRankingModel(COdbcConnection& database);

/// Counts keyphrases the user confirmed as keyphrases of documents, by phrase key: each key's
/// keyphrase_documents grows by its number of documents, a key new to the table is added.
/// Throws DatabaseError.
void CountConfirmedKeyphrases(COdbcConnection& database, const std::vector<std::pair<std::string, int>>& confirmed);

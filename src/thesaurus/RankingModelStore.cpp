/*
 * Stores a ranking model in three database tables, loads it back and adds to the phrase counts of
 * a stored one. Writing opens its own connection and replaces the rows of the three tables in one
 * transaction, so a later reader meets either the old model or the new one. Reading asks
 * HasRankingModel first and then queries table after table without a transaction.
 * CountConfirmedKeyphrases instead works on the caller's connection and leaves the commit to the
 * caller. Whole numbers are bound and fetched as doubles and cast back to int on reading.
 */
#include "thesaurus/RankingModelStore.h"

#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "thesaurus/BatchedInsert.h"

namespace {

/// Phrase keys longer than the column are never looked up usefully; they are left out.
constexpr std::size_t kMaxKeyLength = 255;

// WriteRankingModel calls this before its transaction begins, so a write that then fails can leave
// new, empty tables behind. An existing table is left as it is, so a database trained before the
// trees gains just ranking_tree_nodes.
void CreateModelTables(COdbcConnection& database)
{
    database.Execute("create table if not exists ranking_model(name varchar(255), value double precision)");
    database.Execute("create table if not exists phrase_statistics(phrase varchar(255) primary key, "
                     "documents double precision, keyphrase_documents double precision)");
    database.Execute("create table if not exists ranking_tree_nodes(tree integer, node integer, feature varchar(255), "
                     "threshold double precision, yes_node integer, no_node integer, missing_node integer, "
                     "leaf double precision)");
}

/// The tree nodes, or none when the database was trained before models had trees. Asked outside a
/// transaction, like HasRankingModel.
std::vector<RankingModelRows::TreeNode> ReadTreeNodes(COdbcConnection& database)
{
    // Declared outside the try so that the fetching below is not covered by the catch: a missing
    // table gives no nodes, but a failure halfway through the rows reaches the caller instead of
    // passing for a shorter model.
    std::optional<COdbcStatement> nodes;
    try {
        nodes = database.Prepare("select tree, node, feature, threshold, yes_node, no_node, missing_node, leaf "
                                 "from ranking_tree_nodes order by tree, node");
        // Kept inside the try with Prepare because an ODBC driver may report a missing table at
        // either step.
        nodes->Execute();
    } catch (const DatabaseError&) {
        return {};
    }
    std::vector<RankingModelRows::TreeNode> rows;
    while (nodes->Fetch())
        rows.push_back({static_cast<int>(nodes->Double(1)), static_cast<int>(nodes->Double(2)), nodes->Text(3),
                        nodes->Double(4), static_cast<int>(nodes->Double(5)), static_cast<int>(nodes->Double(6)),
                        static_cast<int>(nodes->Double(7)), nodes->Double(8)});
    return rows;
}

}  // namespace

bool HasRankingModel(COdbcConnection& database)
{
    try {
        COdbcStatement probe = database.Prepare("select count(*) from ranking_model");
        probe.Execute();
        // An empty ranking_model counts as no model, just like a missing one, so tables that were
        // created but never filled are not read as a model.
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
    database.Execute("delete from ranking_tree_nodes");
    COdbcStatement value = database.Prepare("insert into ranking_model(name, value) values (?, ?)");
    for (const auto& [name, number] : model.values) {
        value.SetText(1, name);
        value.SetDouble(2, number);
        value.Execute();
    }
    COdbcStatement phrase =
        database.Prepare("insert into phrase_statistics(phrase, documents, keyphrase_documents) values (?, ?, ?)");
    for (const RankingModelRows::Phrase& row : model.phrases) {
        // An empty key is skipped along with the long ones; CountConfirmedKeyphrases applies the
        // same test, so neither way of writing stores such a key.
        if (row.key.empty() || row.key.size() > kMaxKeyLength) continue;
        phrase.SetText(1, row.key);
        phrase.SetDouble(2, row.documents);
        phrase.SetDouble(3, row.keyphraseDocuments);
        phrase.Execute();
    }
    // With 8 parameters a row, the second row of a batch binds from parameter 9, and a full batch
    // of 500 rows takes 4000. A model of 1200 nodes is written by three statements, of 500, 500
    // and 200 rows.
    WriteInBatches(database, "insert into ranking_tree_nodes(tree, node, feature, threshold, yes_node, no_node, "
                   "missing_node, leaf)", "(?, ?, ?, ?, ?, ?, ?, ?)", "",
                   std::span<const RankingModelRows::TreeNode>(model.treeNodes),
                   [](COdbcStatement& statement, int first, const RankingModelRows::TreeNode& node) {
                       // The offsets from first must follow the order of the column list above.
                       statement.SetDouble(first, node.tree);
                       statement.SetDouble(first + 1, node.node);
                       statement.SetText(first + 2, node.feature);
                       statement.SetDouble(first + 3, node.threshold);
                       statement.SetDouble(first + 4, node.yes);
                       statement.SetDouble(first + 5, node.no);
                       statement.SetDouble(first + 6, node.missing);
                       statement.SetDouble(first + 7, node.leaf);
                   });
    database.Commit();
}

std::optional<RankingModelRows> ReadRankingModel(const std::string& connectionString)
{
    COdbcConnection database(connectionString);
    if (!HasRankingModel(database)) return std::nullopt;
    RankingModelRows model;
    // From here on a failure is thrown to the caller, because the model is known to exist; the
    // exception is preparing or running the tree node query, which yields an empty list.
    COdbcStatement values = database.Prepare("select name, value from ranking_model");
    values.Execute();
    while (values.Fetch()) model.values.emplace_back(values.Text(1), values.Double(2));
    COdbcStatement phrases = database.Prepare("select phrase, documents, keyphrase_documents from phrase_statistics");
    phrases.Execute();
    while (phrases.Fetch())
        model.phrases.push_back(
            {phrases.Text(1), static_cast<int>(phrases.Double(2)), static_cast<int>(phrases.Double(3))});
    model.treeNodes = ReadTreeNodes(database);
    return model;
}

void CountConfirmedKeyphrases(COdbcConnection& database, const std::vector<std::pair<std::string, int>>& confirmed)
{
    // The three statements are prepared once and bound anew for each key. A key listed twice adds
    // up: new with 2 documents and listed again with 3, it is inserted with 2 and then raised to
    // 5.
    COdbcStatement find = database.Prepare("select keyphrase_documents from phrase_statistics where phrase=?");
    COdbcStatement raise =
        database.Prepare("update phrase_statistics set keyphrase_documents = keyphrase_documents + ? where phrase=?");
    // A new key gets 0 documents because that column counts training documents, and a confirmation
    // is not one.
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

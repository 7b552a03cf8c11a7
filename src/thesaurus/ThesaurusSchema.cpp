#include "thesaurus/ThesaurusSchema.h"

#include "platform/Odbc.h"

#include <string>

namespace {

/// PostgreSQL indexes the texts by hash: the program only ever looks a text up by equality, and a
/// b-tree over citext lower-cases both sides of every comparison on the way down, which made
/// rewriting the tables three times slower. An index made as a b-tree by an earlier version is
/// made again.
void CreateHashIndex(COdbcConnection& database, const std::string& index, const std::string& table,
                     const std::string& column)
{
    COdbcStatement definition = database.Prepare("select indexdef from pg_indexes where indexname = ?");
    definition.SetText(1, index);
    definition.Execute();
    if (definition.Fetch() && definition.Text(1).find("USING hash") == std::string::npos)
        database.Execute("drop index " + index);
    database.Execute("create index if not exists " + index + " on " + table + " using hash(" + column + ")");
}

}  // namespace

void CreateThesaurusTables(COdbcConnection& database)
{
    const std::string engine = database.DbmsName();
    const bool postgres = engine.find("PostgreSQL") != std::string::npos;
    std::string text = "varchar(255)";
    if (engine.find("SQLite") != std::string::npos) {
        text = "varchar(255) collate nocase";
    } else if (postgres) {
        database.Execute("create extension if not exists citext");
        text = "citext";
    }
    database.Execute("create table if not exists keyword_table(keyword " + text + ", weight double precision)");
    database.Execute("create table if not exists keyphrase_table(keyphrase " + text +
                     ", weight double precision, type varchar(255))");
    if (postgres) {
        CreateHashIndex(database, "keyword_table_keyword", "keyword_table", "keyword");
        CreateHashIndex(database, "keyphrase_table_keyphrase", "keyphrase_table", "keyphrase");
        return;
    }
    CreateThesaurusIndexes(database);
}

void CreateThesaurusIndexes(COdbcConnection& database)
{
    database.Execute("create index if not exists keyword_table_keyword on keyword_table(keyword)");
    database.Execute("create index if not exists keyphrase_table_keyphrase on keyphrase_table(keyphrase)");
}

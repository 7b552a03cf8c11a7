#include "thesaurus/ThesaurusSchema.h"

#include "platform/Odbc.h"

#include <string>

void CreateThesaurusTables(COdbcConnection& database)
{
    const std::string engine = database.DbmsName();
    std::string text = "varchar(255)";
    if (engine.find("SQLite") != std::string::npos) {
        text = "varchar(255) collate nocase";
    } else if (engine.find("PostgreSQL") != std::string::npos) {
        database.Execute("create extension if not exists citext");
        text = "citext";
    }
    database.Execute("create table if not exists keyword_table(keyword " + text + ", weight double precision)");
    database.Execute("create table if not exists keyphrase_table(keyphrase " + text +
                     ", weight double precision, type varchar(255))");
    database.Execute("create index if not exists keyword_table_keyword on keyword_table(keyword)");
    database.Execute("create index if not exists keyphrase_table_keyphrase on keyphrase_table(keyphrase)");
}

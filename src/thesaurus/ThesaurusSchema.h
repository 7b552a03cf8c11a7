#pragma once

class COdbcConnection;

/// Creates keyword_table(keyword, weight) and keyphrase_table(keyphrase, weight, type), in that
/// column order, when they are missing. Their text columns compare ignoring case (COLLATE NOCASE
/// in SQLite, citext in PostgreSQL) and are indexed, so that a lookup is not a table scan.
void CreateThesaurusTables(COdbcConnection& database);

#pragma once

class COdbcConnection;

/// Creates keyword_table(keyword, weight) and keyphrase_table(keyphrase, weight, type), in that
/// column order, when they are missing. Their text columns compare ignoring case (COLLATE NOCASE
/// in SQLite, citext in PostgreSQL) and are indexed, so that a lookup is not a table scan
/// (PostgreSQL: by hash, replacing a b-tree index an earlier version made).
void CreateThesaurusTables(COdbcConnection& database);

/// The text indexes of both tables, when missing, on engines other than PostgreSQL.
void CreateThesaurusIndexes(COdbcConnection& database);

#pragma once

#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusRows.h"

#include <string>
#include <vector>

/// Appends the rows of both thesaurus tables to the caches, in the order the database returns
/// them. Throws DatabaseError when the tables cannot be read whole.
void ReadThesaurusTables(const std::string& connectionString, std::vector<CThesaurusWord>& words,
                         std::vector<CThesaurusPhrase>& phrases);
/// The same on an open connection, inside its transaction.
void ReadThesaurusTables(COdbcConnection& database, std::vector<CThesaurusWord>& words,
                         std::vector<CThesaurusPhrase>& phrases);

/// Reads both tables into the caches as the document does when it is made: any failure stops the
/// load silently, the rows read so far stay, and a missing data source leaves both caches empty.
/// True only when both tables were read whole: caches that miss rows must never be written back.
bool LoadThesaurusCaches(const std::string& connectionString, std::vector<CThesaurusWord>& words,
                         std::vector<CThesaurusPhrase>& phrases);

/// The phrases of the list that keyphrase_table holds, lower-cased, in list order: one
/// parameterised query ("select * from keyphrase_table where keyphrase=?") per phrase, as the
/// document text view colours them. Throws DatabaseError.
std::vector<std::string> KnownPhrases(const std::string& connectionString, const std::vector<std::string>& phrases);

#pragma once

#include "extraction/RankingModel.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusRows.h"

#include <memory>
#include <optional>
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

/// The weight lookups of one command. At the first lookup it reads both tables once, in the
/// database's order, and answers every later lookup from memory: the first row of a word or phrase
/// wins, and text matches ignoring case, as the thesaurus tables' columns compare. Weighing a
/// corpus thus costs two queries, not two per sub-phrase of every candidate.
/// The ranking model is read once too, when it is first asked for.
/// A lookup throws DatabaseError when the tables cannot be read.
class COdbcThesaurusLookup final : public IThesaurusLookup {
public:
    explicit COdbcThesaurusLookup(std::string connectionString);
    ~COdbcThesaurusLookup() override;

    /// Answers from these rows, the whole tables as the command already read them, instead of
    /// reading the tables again at the first lookup.
    void UseRows(const std::vector<CThesaurusWord>& words, const std::vector<CThesaurusPhrase>& phrases);

    std::optional<double> PhraseWeight(std::string_view phrase) override;
    std::optional<double> WordWeight(std::string_view word) override;
    /// One probe, where the two tables asked in turn would take two.
    std::optional<double> SubPhraseWeight(std::string_view text) override;
    const CRankingModel* RankingModel() override;

private:
    struct Tables;
    const Tables& Load();

    std::string connectionString_;
    std::unique_ptr<Tables> tables_;
    std::optional<std::optional<CRankingModel>> model_;  ///< outer: read yet; inner: held by the database
};

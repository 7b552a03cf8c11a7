#pragma once

#include "extraction/RankingModel.h"
#include "extraction/ThesaurusLookup.h"
#include "thesaurus/ThesaurusRows.h"
#include "vocabulary/Vocabulary.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    /// Read once, when it is first asked for.
    const CVocabulary* Vocabulary() override;

private:
    struct Tables;
    const Tables& Load();

    std::string connectionString_;
    std::unique_ptr<Tables> tables_;
    std::optional<std::optional<CRankingModel>> model_;  ///< outer: read yet; inner: held by the database
    std::unique_ptr<CVocabulary> vocabulary_;             ///< once read; empty when the database holds none
};

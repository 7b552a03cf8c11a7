#pragma once

#include "extraction/RankingModel.h"
#include "extraction/ThesaurusLookup.h"
#include "thesaurus/ThesaurusRows.h"
#include "vocabulary/Vocabulary.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CConceptFinder;
class COdbcConnection;

/// The weight lookups of one command. At the first lookup it reads both tables once, in the
/// database's order, and answers every later lookup from memory: the first row of a word or phrase
/// wins, and text matches ignoring case, as the thesaurus tables' columns compare. Weighing a
/// corpus thus costs two queries, not two per sub-phrase of every candidate.
/// The ranking model is read once too, when it is first asked for: the one trained into the
/// database, else the one the program ships, when the lookup was given its file.
/// A lookup throws DatabaseError when the tables cannot be read.
class COdbcThesaurusLookup final : public IThesaurusLookup {
public:
    explicit COdbcThesaurusLookup(std::string connectionString, std::filesystem::path shippedModelFile = {});
    ~COdbcThesaurusLookup() override;

    /// Answers from these rows, the whole tables as the command already read them, instead of
    /// reading the tables again at the first lookup.
    void UseRows(const std::vector<CThesaurusWord>& words, const std::vector<CThesaurusPhrase>& phrases);

    std::optional<double> PhraseWeight(std::string_view phrase) override;
    std::optional<double> WordWeight(std::string_view word) override;
    /// One probe, where the two tables asked in turn would take two.
    std::optional<double> SubPhraseWeight(std::string_view text) override;
    /// Throws FileError naming the shipped model's file when the database holds no model and that
    /// file cannot be read.
    const CRankingModel* RankingModel() override;
    /// Asked once, when it is first asked for.
    bool HoldsVocabulary() override;
    /// Asked of the database each time, on one connection kept for the command.
    std::unordered_map<std::string, ConceptRef> ConceptsOf(const std::vector<std::string>& keys,
                                                           std::string_view language) override;

private:
    struct Tables;
    const Tables& Load();

    std::string connectionString_;
    std::filesystem::path shippedModelFile_;
    std::unique_ptr<Tables> tables_;
    std::optional<std::optional<CRankingModel>> model_;  ///< outer: read yet; inner: found
    std::optional<bool> holdsVocabulary_;                 ///< once asked
    std::unique_ptr<COdbcConnection> conceptDatabase_;    ///< the connection concepts are asked on
    std::unique_ptr<CConceptFinder> concepts_;
};

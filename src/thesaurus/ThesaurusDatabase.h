#pragma once

#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusRows.h"

#include <memory>
#include <string>
#include <vector>

/// Reads both thesaurus tables into the caches, in the order the database returns the rows.
/// Any failure stops the load silently: the rows read so far stay, and a missing data source
/// leaves both caches empty.
void LoadThesaurusCaches(const std::string& connectionString, std::vector<CThesaurusWord>& words,
                         std::vector<CThesaurusPhrase>& phrases);

/// The weight lookups of an extraction over one connection, opened at the first lookup and kept
/// for the whole run, so that weighing each candidate does not cost a new connection.
class COdbcThesaurusLookup final : public IThesaurusLookup {
public:
    explicit COdbcThesaurusLookup(std::string connectionString);
    ~COdbcThesaurusLookup() override;

    std::optional<double> PhraseWeight(std::string_view phrase) override;
    std::optional<double> WordWeight(std::string_view word) override;

private:
    struct Pass;
    Pass& Open();

    std::string connectionString_;
    std::unique_ptr<Pass> pass_;
};

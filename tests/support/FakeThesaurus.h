#pragma once

#include "extraction/RankingModel.h"
#include "extraction/ThesaurusLookup.h"
#include "platform/Errors.h"
#include "vocabulary/Vocabulary.h"

#include <map>
#include <string>

/// Thesaurus lookups from two fixed tables (exact matching), counting the questions asked.
class CFakeThesaurus final : public IThesaurusLookup {
public:
    std::map<std::string, double, std::less<>> phrases;
    std::map<std::string, double, std::less<>> words;
    bool failing = false;  ///< every lookup throws DatabaseError, as a lost connection would
    int lookups = 0;

    std::optional<double> PhraseWeight(std::string_view phrase) override { return Find(phrases, phrase); }
    std::optional<double> WordWeight(std::string_view word) override { return Find(words, word); }
    const CRankingModel* RankingModel() override { return model ? &*model : nullptr; }
    const CVocabulary* Vocabulary() override { return vocabulary ? &*vocabulary : nullptr; }

    std::optional<CRankingModel> model;
    std::optional<CVocabulary> vocabulary;

private:
    std::optional<double> Find(const std::map<std::string, double, std::less<>>& table, std::string_view key)
    {
        ++lookups;
        if (failing) throw DatabaseError("[unixODBC]connection lost", "08S01");
        const auto found = table.find(key);
        return found == table.end() ? std::nullopt : std::optional<double>(found->second);
    }
};

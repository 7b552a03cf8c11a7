#pragma once

#include "vocabulary/Vocabulary.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CRankingModel;

/// Weight lookups against the thesaurus tables, used while weighing candidate phrases.
/// A lookup that fails throws DatabaseError.
class IThesaurusLookup {
public:
    virtual ~IThesaurusLookup() = default;
    /// The weight of the first keyphrase_table row for `phrase`, or nothing.
    virtual std::optional<double> PhraseWeight(std::string_view phrase) = 0;
    /// The weight of the first keyword_table row for `word`, or nothing.
    virtual std::optional<double> WordWeight(std::string_view word) = 0;
    /// The weight a sub-phrase of a candidate takes: its phrase weight, else its word weight.
    virtual std::optional<double> SubPhraseWeight(std::string_view text)
    {
        if (auto weight = PhraseWeight(text)) return weight;
        return WordWeight(text);
    }
    /// The ranking model trained into the thesaurus database, else the one the program ships when
    /// the lookup knows it; null when there is neither.
    virtual const CRankingModel* RankingModel() = 0;
    /// Whether a vocabulary is stored beside the thesaurus.
    virtual bool HoldsVocabulary() { return false; }
    /// The concepts of that vocabulary a label of which has each key (a ConceptKey), as
    /// CConceptFinder finds them; keys of no label are left out.
    virtual std::unordered_map<std::string, ConceptRef> ConceptsOf(const std::vector<std::string>& keys,
                                                                   std::string_view language)
    {
        return {};
    }
};

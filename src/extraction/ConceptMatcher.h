#pragma once

#include "vocabulary/Vocabulary.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IDictionary;
class IThesaurusLookup;

/// Which concept of the thesaurus's vocabulary each candidate phrase stands for. The database is
/// asked for a document's new phrases at once, and every answer is kept for the run, so that a
/// vocabulary of any size costs only the lookups of the phrases met.
class CConceptMatcher {
public:
    /// `language` chooses the label that shows a concept (ShownAs).
    CConceptMatcher(IThesaurusLookup& thesaurus, const IDictionary& dictionary, std::string language);

    /// The concept each phrase stands for, or nullptr; the concepts live as long as the matcher.
    std::vector<const ConceptRef*> Match(const std::vector<std::string_view>& phrases);

private:
    IThesaurusLookup& thesaurus_;
    const IDictionary& dictionary_;
    std::string language_;
    std::unordered_map<std::string, std::optional<ConceptRef>> conceptOfKey_;  ///< nothing: no concept
};

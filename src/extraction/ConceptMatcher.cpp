/*
 * Matches phrases to concepts through a map from concept key to answer that lasts as long as the
 * matcher. Match builds a key for each phrase, asks the thesaurus in one call for the distinct
 * keys the map lacks, and then answers from the map, one entry per phrase in the order given.
 */
#include "extraction/ConceptMatcher.h"

#include "extraction/ThesaurusLookup.h"
#include "vocabulary/ConceptKey.h"

#include <set>

CConceptMatcher::CConceptMatcher(IThesaurusLookup& thesaurus, const IDictionary& dictionary, std::string language)
    : thesaurus_(thesaurus), dictionary_(dictionary), language_(std::move(language))
{
}

std::vector<const ConceptRef*> CConceptMatcher::Match(const std::vector<std::string_view>& phrases)
{
    std::vector<std::string> keys;
    keys.reserve(phrases.size());
    std::set<std::string> unasked;
    for (const std::string_view phrase : phrases) {
        keys.push_back(ConceptKey(dictionary_, phrase));
        if (!conceptOfKey_.contains(keys.back())) unasked.insert(keys.back());
    }
    if (!unasked.empty()) {
        // Remembered only once answered: a failed lookup leaves the keys to be asked again.
        auto found = thesaurus_.ConceptsOf({unasked.begin(), unasked.end()}, language_);
        for (const std::string& key : unasked) {
            const auto answer = found.find(key);
            // A key without a concept is stored too, as nothing, so it is not asked again.
            conceptOfKey_.emplace(key, answer == found.end() ? std::nullopt : std::optional(std::move(answer->second)));
        }
    }
    std::vector<const ConceptRef*> concepts;
    concepts.reserve(keys.size());
    for (const std::string& key : keys) {
        const std::optional<ConceptRef>& concept_ = conceptOfKey_.at(key);
        // The pointers survive later calls: an unordered_map keeps its elements in place when it
        // grows, and no entry is erased.
        concepts.push_back(concept_ ? &*concept_ : nullptr);
    }
    return concepts;
}

/*
 * Gathers keyphrases that stand for no concept yet, merges their spellings by concept key, and
 * proposes them as new terms with broader and narrower concepts. One pass over the documents
 * collects the counts for phrases and concepts together; only then are rare phrases dropped and
 * the rest related, first by shared words, then by shared documents. A suggestion's position in
 * the first list identifies it throughout, so that list is never reordered.
 */
#include "app/TermSuggestions.h"

#include "hierarchy/TermRelation.h"
#include "vocabulary/ConceptKey.h"
#include "vocabulary/Vocabulary.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace {

std::vector<std::string> WordsOf(std::string_view key)
{
    std::vector<std::string> words;
    for (std::size_t start = 0; start <= key.size();) {
        // Without another blank the word runs to the end of the key. An empty piece between two
        // blanks is skipped, so "a  b" gives two words.
        const std::size_t blank = std::min(key.find(' ', start), key.size());
        if (blank > start) words.emplace_back(key.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

/// Whether `inner` occurs in `outer` as a run of whole words.
bool HoldsWords(const std::vector<std::string>& outer, const std::vector<std::string>& inner)
{
    // The words must be adjacent and in order: "solar power plant" holds "power plant" but not
    // "solar plant". An empty run is excluded because std::search would find it at once.
    return !inner.empty() && std::search(outer.begin(), outer.end(), inner.begin(), inner.end()) != outer.end();
}

/// The preferred and alternative labels of the concepts by their keys' words, so that a phrase is
/// compared with the labels that share a word with it only.
class CLabelWords {
public:
    CLabelWords(const CVocabulary& vocabulary, const IDictionary& dictionary, std::string_view language)
    {
        for (const Concept& entry : vocabulary.Entries()) {
            if (entry.isScheme) continue;
            const std::optional<ConceptRef> shown = ShownAs(entry, language);
            if (!shown) continue;
            for (const ConceptLabel& label : entry.labels) {
                if (label.role != LabelRole::Preferred && label.role != LabelRole::Alternative) continue;
                const std::size_t n = labels_.size();
                labels_.push_back({WordsOf(ConceptKey(dictionary, label.text)), *shown});
                // Only the label's index is stored per word; a label that repeats a word is listed
                // twice there, which the set in Around evens out.
                for (const std::string& word : labels_.back().words) labelsOfWord_[word].push_back(n);
            }
        }
    }

    /// The concepts whose labels lie inside, and those whose labels hold, a phrase of these words.
    std::pair<std::vector<ConceptRef>, std::vector<ConceptRef>> Around(const std::vector<std::string>& words) const
    {
        // The set removes duplicates and keeps the labels in vocabulary order, which makes the
        // order of the results repeatable.
        std::set<std::size_t> sharing;
        for (const std::string& word : words)
            if (const auto found = labelsOfWord_.find(word); found != labelsOfWord_.end())
                sharing.insert(found->second.begin(), found->second.end());
        std::vector<ConceptRef> broader;
        std::vector<ConceptRef> narrower;
        const auto add = [](std::vector<ConceptRef>& list, const ConceptRef& ref) {
            // A concept can match through several labels but is listed once.
            if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
        };
        for (const std::size_t n : sharing) {
            const LabelWords& label = labels_[n];
            // Equal word lists would hold each other and make the concept both broader and
            // narrower.
            if (label.words == words) continue;
            // The shorter wording counts as the broader one: for the phrase "solar power plant", a
            // label "power plant" gives a broader concept, while "solar power plant roof" gives a
            // narrower one.
            if (HoldsWords(words, label.words)) add(broader, label.concept_);
            if (HoldsWords(label.words, words)) add(narrower, label.concept_);
        }
        return {broader, narrower};
    }

private:
    struct LabelWords {
        std::vector<std::string> words;
        ConceptRef concept_;
    };
    std::vector<LabelWords> labels_;
    std::unordered_map<std::string, std::vector<std::size_t>> labelsOfWord_;
};

/// The concepts that stand for keyphrases of the documents, and how often they meet the phrases
/// suggested, for the subsumption of the concept hierarchy between the two.
class CConceptsMet {
public:
    void Meet(const std::set<std::size_t>& suggestions, const std::map<std::string, ConceptRef>& concepts)
    {
        for (const auto& [uri, ref] : concepts) {
            // Creates the entry at the first meeting only; afterwards the existing counts go on.
            // Meet must be called once per document, as each call counts as one.
            Concept& met = concepts_.try_emplace(uri, Concept{ref, 0, {}}).first->second;
            ++met.documents;
            for (const std::size_t suggestion : suggestions) ++met.sharedWith[suggestion];
        }
    }

    /// Adds the concepts that subsume the suggestion to its broader terms, and those it subsumes
    /// to its narrower ones; a concept its words relate it to already stays where the words put it.
    void Relate(std::size_t n, TermSuggestion& suggestion, double threshold) const
    {
        const auto related = [&](const ConceptRef& ref) {
            return std::find(suggestion.broader.begin(), suggestion.broader.end(), ref) != suggestion.broader.end() ||
                   std::find(suggestion.narrower.begin(), suggestion.narrower.end(), ref) != suggestion.narrower.end();
        };
        for (const auto& [uri, met] : concepts_) {
            const auto shared = met.sharedWith.find(n);
            if (shared == met.sharedWith.end() || related(met.ref)) continue;
            // Neither divisor can be zero, since a shared count exists only after both met in a
            // document. With a suggestion in 5 documents, a concept in 20 and 4 in common, the
            // shares are 4/5 = 0.8 and 4/20 = 0.2.
            const double ofSuggestion = static_cast<double>(shared->second) / static_cast<double>(suggestion.documents);
            const double ofConcept = static_cast<double>(shared->second) / met.documents;
            if (SubsumesByShares(ofSuggestion, ofConcept, threshold)) suggestion.broader.push_back(met.ref);
            // The same question with the shares swapped, asking whether the suggestion subsumes
            // the concept.
            if (SubsumesByShares(ofConcept, ofSuggestion, threshold)) suggestion.narrower.push_back(met.ref);
        }
    }

private:
    struct Concept {
        ConceptRef ref;
        int documents;
        std::map<std::size_t, int> sharedWith;  ///< documents shared, by suggestion
    };
    std::map<std::string, Concept> concepts_;
};

}  // namespace

std::vector<TermSuggestion> SuggestTerms(const ExtractionResults& results, const CVocabulary& vocabulary,
                                         const IDictionary& dictionary, std::string_view language,
                                         std::size_t minDocuments, double subsumption)
{
    std::vector<TermSuggestion> suggestions;
    std::vector<std::string> keys;  // of each suggestion
    std::map<std::string, std::size_t> positionOfKey;
    CConceptsMet conceptsMet;
    for (const auto& result : results.files) {
        std::set<std::size_t> inThisDocument;
        std::map<std::string, ConceptRef> conceptsHere;
        for (const CKeyphraseEntry* entry : result->keyphrases) {
            if (entry->standsFor) {
                // Keyed by URI, so a concept that several keyphrases stand for counts once in this
                // document. Such phrases are already covered and are not suggested.
                conceptsHere.emplace(entry->standsFor->uri, *entry->standsFor);
                continue;
            }
            // The value is the position a new suggestion is about to take; for a known key nothing
            // is inserted and its old position comes back.
            const auto [found, added] =
                positionOfKey.try_emplace(ConceptKey(dictionary, entry->text), suggestions.size());
            if (added) {
                suggestions.emplace_back().phrase = entry->text;
                // Kept parallel to the suggestions, so that one index serves both lists.
                keys.push_back(found->first);
            }
            // Taken only after a possible append, which could move the elements and leave an
            // earlier reference dangling.
            TermSuggestion& suggestion = suggestions[found->second];
            // Two spellings with one key and frequencies 3 and 2 in the same document add 1 to the
            // documents and 5 to the frequency; the weight keeps the highest seen.
            if (inThisDocument.insert(found->second).second) ++suggestion.documents;
            suggestion.frequency += entry->frequency;
            suggestion.weight = std::max(suggestion.weight, entry->weight);
        }
        // Called once the document is read through, because every concept here is paired with
        // every suggestion here.
        conceptsMet.Meet(inThisDocument, conceptsHere);
    }
    const CLabelWords labels(vocabulary, dictionary, language);
    std::vector<TermSuggestion> kept;
    for (std::size_t n = 0; n < suggestions.size(); ++n) {
        // Skipped rather than erased, since erasing would shift the positions by which shared
        // documents were counted.
        if (suggestions[n].documents < minDocuments) continue;
        // The words come first: this assignment replaces both lists, and Relate then adds only
        // concepts not yet in them.
        std::tie(suggestions[n].broader, suggestions[n].narrower) = labels.Around(WordsOf(keys[n]));
        conceptsMet.Relate(n, suggestions[n], subsumption);
        kept.push_back(std::move(suggestions[n]));
    }
    // Most documents first, then frequency, then weight; full ties stay in the order in which the
    // phrases were first met.
    std::stable_sort(kept.begin(), kept.end(), [](const TermSuggestion& a, const TermSuggestion& b) {
        if (a.documents != b.documents) return a.documents > b.documents;
        if (a.frequency != b.frequency) return a.frequency > b.frequency;
        return a.weight > b.weight;
    });
    return kept;
}

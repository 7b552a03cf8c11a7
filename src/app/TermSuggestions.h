#pragma once

#include "extraction/KeyphraseResults.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CVocabulary;
class IDictionary;

/// A phrase the vocabulary lacks, proposed as a new term from the keyphrases of a set of documents.
struct TermSuggestion {
    std::string phrase;                ///< as it was first met
    std::size_t documents = 0;         ///< documents it is a keyphrase of
    int frequency = 0;                 ///< its occurrences in them
    double weight = 0;                 ///< its best weight in one of them (1 is a document's best keyphrase)
    std::vector<ConceptRef> broader;   ///< concepts a label of which lies inside the phrase
    std::vector<ConceptRef> narrower;  ///< concepts a label of which holds the phrase
};

/// The keyphrases of the results that stand for no concept, those of one ConceptKey taken together,
/// that are keyphrases of at least `minDocuments` documents: ranked by their documents, then their
/// occurrences, then their best weight. Each comes with candidates for its broader and narrower
/// terms: the concepts whose preferred or alternative label lies inside it or holds it, word for
/// word in base form ("grid computing" inside "volunteer grid computing"), and the concepts that
/// stand for keyphrases of the same documents and subsume it or are subsumed by it as the concept
/// hierarchy subsumes terms (SubsumesByShares at the `subsumption` threshold).
std::vector<TermSuggestion> SuggestTerms(const ExtractionResults& results, const CVocabulary& vocabulary,
                                         const IDictionary& dictionary, std::string_view language,
                                         std::size_t minDocuments, double subsumption);

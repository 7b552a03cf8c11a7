#pragma once

#include "extraction/PhraseKey.h"
#include "text/CaseInsensitiveMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IDictionary;

/// The parts of a document the learned ranking tells apart (bits: a phrase may occur in several).
enum DocumentZone : unsigned {
    kBodyZone = 0,
    kTitleZone = 1,
    kHeadingZone = 2,
    kAbstractZone = 4,  ///< the abstract, or the first sentence after the title of a document without one
};

/// One occurrence of a phrase as the parser found it.
struct PhraseOccurrence {
    std::string_view text;
    std::string_view tags = {};  ///< its words' class labels joined by single spaces
    bool wholeStart = true;      ///< it starts at the start of its run of words (CPatternPhrases)
    bool wholeEnd = true;        ///< it ends at the end of its run
};

/// A distinct candidate of a document: its form, how often and where it occurs.
struct Candidate {
    std::string text;
    int frequency;
    std::size_t firstPosition;  ///< its place among the document's candidates, from 0
    int words;
    double spread;  ///< from its first to its last occurrence, as a share of the document's terms
    double firstShare = 0;    ///< its first occurrence, as a share of the document's terms
    double lastPosition = 0;  ///< its last occurrence, as a share of the document's terms
    unsigned zones = kBodyZone;  ///< the DocumentZone bits of the parts it occurs in
    std::string tags = {};       ///< the class labels of its first occurrence
    std::string key = {};        ///< its forms' PhraseKey when inflected forms are merged
    int containedIn = 0;         ///< longer candidates of the document that contain it (CountContainment)
    int wholeStarts = 0;         ///< occurrences at the start of their run of words
    int wholeEnds = 0;           ///< occurrences at the end of their run
};

/// Gathers a document's candidates term by term as they are found, so that a document of any
/// length needs memory for its distinct candidates only. Drops exceptions and phrases of the wrong
/// length, and merges candidates equal ignoring case: the first form and the first-occurrence order
/// survive, the frequency counts them all. With `mergeForms` the inflected forms of a phrase are one
/// candidate too ("UDDI registry", "UDDI registries", "the system's architecture"), shown in the
/// form that occurs most often: forms are one when their words stem alike (PhraseKey), which also
/// joins the plurals the tagger reads as verbs or nouns ("Web services", "web service").
class CCandidateGatherer {
public:
    CCandidateGatherer(const IDictionary& dictionary, int phraseLengthIndex, bool mergeForms = false);
    void Add(const PhraseOccurrence& phrase);
    void Add(std::string_view term) { Add(PhraseOccurrence{term}); }
    /// The zones of the phrases added from now on.
    void SetZones(unsigned zones) { zones_ = zones; }
    /// The candidates, each spread over the terms added so far.
    std::vector<Candidate> Candidates() const;
    /// Forgets every term added.
    void Clear();

private:
    static constexpr std::size_t kException = SIZE_MAX;

    /// How often each form of a merged candidate occurred, in the order first met.
    struct Forms {
        std::vector<std::pair<std::string, int>> counts;
        void Count(std::string_view form);
        bool Holds(std::string_view form) const;
        const std::string& MostFrequent() const;
    };

    const IDictionary& dictionary_;
    int phraseLengthIndex_;
    bool mergeForms_;
    unsigned zones_ = kBodyZone;
    std::vector<Candidate> candidates_;
    std::vector<std::size_t> firstTerm_;  ///< per candidate, the term it first occurs as
    std::vector<std::size_t> lastTerm_;   ///< and the last
    std::vector<Forms> forms_;            ///< per candidate, when forms are merged
    CCaseInsensitiveMap<std::size_t> positionOf_;  ///< candidate position, or kException
    CPhraseKeyMaker phraseKeys_;                   ///< when forms are merged
    std::size_t terms_ = 0;
};

/// The candidates of a whole list of terms (CCandidateGatherer).
std::vector<Candidate> GatherCandidates(const IDictionary& dictionary, const std::vector<std::string>& terms,
                                        int phraseLengthIndex);

/// Counts, for each candidate, the longer candidates whose words include its words in a row
/// ("resource management" in "adaptive resource management").
void CountContainment(std::vector<Candidate>& candidates);

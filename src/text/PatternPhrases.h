#pragma once

#include "text/WordInf.h"

#include <vector>

struct PhraseCandidates;

/// The word sequences of a tagged sentence that have the usual form of a keyphrase, as supervised
/// extractors take their candidates: one to five adjectives, participles and nouns ending in a noun
/// ("adaptive resource management", "distributed data"), perhaps graded by a leading adverb
/// ("partially known states"), and two such sequences joined by "of" ("quality of service"), within
/// runs of words bounded by stop words, punctuation and words of other classes. Unlike the chunker's
/// noun phrases they include every shorter sequence inside a longer one, so that a keyphrase is a
/// candidate even where the text writes it inside a longer phrase.
class CPatternPhrases {
public:
    static constexpr std::size_t kMaxWords = 5;
    /// Whether a sequence reaches the start or the end of its run of words: one that reaches
    /// neither is a fragment of a longer phrase ("scale systems" of "large scale systems").
    static constexpr unsigned kStartsRun = 1;
    static constexpr unsigned kEndsRun = 2;

    /// Replaces `found` with the sequences of `words`: texts as written, bases and class labels.
    void Collect(const std::vector<CWordInf>& words, PhraseCandidates& found);
    /// The kStartsRun and kEndsRun bits of the i-th sequence collected.
    unsigned Bounds(std::size_t i) const { return bounds_[i]; }

private:
    /// Appends words [first, last] of the sentence to `found` as one phrase, unsealed.
    void Append(std::size_t first, std::size_t last, PhraseCandidates& found) const;

    const std::vector<CWordInf>* words_ = nullptr;
    std::vector<char> content_;  ///< per word: an adjective or noun that is no stop word
    std::vector<unsigned char> bounds_;  ///< per sequence collected
};

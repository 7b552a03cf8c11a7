#pragma once

#include "text/TaggerFeatures.h"
#include "text/TaggerModel.h"
#include "text/WordInf.h"

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

class IDictionary;

/// Tags sentences with a trained model, from the first word to the last: a word the model knows
/// as written takes its one tag, every other word the tag its features weigh highest. The weights
/// of the features that read one word are added up once per spelling and kept.
class CTrainedTagger {
public:
    CTrainedTagger(const CTaggerModel& model, const IDictionary& dictionary);

    /// The model tag of each word, as written; valid until the next call.
    const std::vector<std::uint8_t>& Predict(const std::vector<std::string_view>& words);
    /// Gives every word its class through the model's tag, its base form (a plural noun's
    /// singular, a verb form's verb) and a settled ambiguity. Base forms the words' texts do not
    /// hold are spelled into `spellings`.
    void Tag(std::vector<CWordInf>& words, CSpellings& spellings);

private:
    /// What the model weighs a spelling as each of the words a word's features read.
    struct SpellingWeights {
        CTaggerModel::Row own, asPrevious, asBeforePrevious, asNext, asAfterNext;
    };
    SpellingWeights WeightsOf(const CTaggerSentence::Spelling& spelling) const;
    /// The weights of the spelling at place i of the sentence (or of its edge).
    const SpellingWeights& WeightsAt(std::ptrdiff_t i);

    const CTaggerModel& model_;
    const IDictionary& dictionary_;
    CTaggerSentence sentence_;
    std::deque<SpellingWeights> noted_;  ///< by the spellings' notes; a deque keeps them where they are
    std::size_t notedGeneration_ = 0;
    SpellingWeights edge_;
    std::vector<std::string_view> surfaces_;
    std::vector<std::uint8_t> tags_;
};

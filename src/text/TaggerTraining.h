#pragma once

#include "text/TaggerModel.h"
#include "text/Treebank.h"

#include <cstddef>
#include <vector>

class IDictionary;

/// Trains an averaged perceptron on tagged sentences, passing over them `iterations` times in an
/// order shuffled from a fixed seed: the same sentences and dictionary give the same model, byte
/// for byte. Words met at least 20 times with one tag at least 97 % of the time are sure words,
/// tagged without weighing; the usual tag of every word met three times or more is a feature of
/// the words before it.
CTaggerModel TrainTagger(const std::vector<TaggedSentence>& sentences, const IDictionary& dictionary, int iterations);

/// How many words of tagged sentences a tagger gets right: their universal part of speech, and
/// the class the noun-phrase chunker reads (both taggers have one).
struct TaggerAccuracy {
    std::size_t words = 0;
    std::size_t universalRight = 0;  ///< the rule tagger has no universal tags: 0
    std::size_t classRight = 0;

    double UniversalPercent() const { return words ? 100.0 * static_cast<double>(universalRight) / static_cast<double>(words) : 0; }
    double ClassPercent() const { return words ? 100.0 * static_cast<double>(classRight) / static_cast<double>(words) : 0; }
};

TaggerAccuracy MeasureTrainedTagger(const CTaggerModel& model, const IDictionary& dictionary,
                                    const std::vector<TaggedSentence>& sentences);
TaggerAccuracy MeasureRuleTagger(const IDictionary& dictionary, const std::vector<TaggedSentence>& sentences);

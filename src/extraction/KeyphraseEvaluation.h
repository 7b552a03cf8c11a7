#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Scoring ranked keyphrases against gold keyphrases, by the convention of keyphrase evaluations:
/// phrases compared by their PhraseKey (lower case, Porter stems, exact match), repeated
/// predictions dropped before the cut, gold keyphrases absent from the text still counted unless
/// the score is of those present in it.

/// One gold keyphrase: the keys of its equivalent wordings.
using GoldKeyphrase = std::vector<std::string>;

/// The gold keyphrases of a key file: one a line, equivalent wordings separated by " | "; a line
/// whose wordings were all met on earlier lines is left out.
std::vector<GoldKeyphrase> ReadGoldKeyphrases(std::string_view text);

/// The gold keyphrases a document's text contains: those with a wording whose key is a run of
/// whole words of the text's key.
std::vector<GoldKeyphrase> GoldPresentIn(const std::vector<GoldKeyphrase>& gold, std::string_view text);

/// The keys of ranked predictions, best first, each once (a prediction whose key came earlier is dropped).
std::vector<std::string> PredictionKeys(const std::vector<std::string>& predictions);

/// Precision, recall and F1 (0 to 1) of one document at a cut-off.
struct KeyphraseScores {
    double precision = 0;
    double recall = 0;
    double f1 = 0;
    int matches = 0;
};

/// Scores the first k prediction keys: precision over the predictions kept (at most k), recall
/// over every gold keyphrase; each gold keyphrase matches one prediction at most. A k beyond the
/// predictions scores them all.
KeyphraseScores ScoreAt(const std::vector<std::string>& predictionKeys, const std::vector<GoldKeyphrase>& gold,
                        std::size_t k);

/*
 * Reduces gold keyphrases and predictions to PhraseKey strings and counts how many agree.
 * ReadGoldKeyphrases and PredictionKeys make the keys, GoldPresentIn can narrow the gold list to
 * one text, and ScoreAt compares the keys as they are, so it needs keys and not raw phrases.
 * Nothing is kept between calls.
 */
#include "extraction/KeyphraseEvaluation.h"

#include "extraction/PhraseKey.h"
#include "text/Characters.h"

#include <algorithm>
#include <unordered_set>

std::vector<GoldKeyphrase> ReadGoldKeyphrases(std::string_view text)
{
    std::vector<GoldKeyphrase> gold;
    std::unordered_set<std::string> seen;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without the npos test, end + 1 would wrap to 0 and the last line would be read again
        // forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        GoldKeyphrase wordings;
        for (std::size_t start = 0; start <= line.size();) {
            const auto bar = line.find(" | ", start);
            std::string key = PhraseKey(line.substr(start, bar == std::string_view::npos ? line.npos : bar - start));
            if (!key.empty() && std::find(wordings.begin(), wordings.end(), key) == wordings.end())
                wordings.push_back(std::move(key));
            if (bar == std::string_view::npos) break;
            start = bar + 3;
        }
        // One new wording keeps the whole line: after a line with keys x and y, a line with y
        // alone is dropped, but one with y and z stays, y included.
        if (wordings.empty() || std::all_of(wordings.begin(), wordings.end(),
                                            [&](const std::string& key) { return seen.contains(key); }))
            continue;
        seen.insert(wordings.begin(), wordings.end());
        gold.push_back(std::move(wordings));
    }
    return gold;
}

std::vector<GoldKeyphrase> GoldPresentIn(const std::vector<GoldKeyphrase>& gold, std::string_view text)
{
    // Spaces around the text's key and around each wording keep a match to whole words.
    const std::string textKey = " " + PhraseKey(text) + " ";
    std::vector<GoldKeyphrase> present;
    for (const GoldKeyphrase& keyphrase : gold) {
        if (std::any_of(keyphrase.begin(), keyphrase.end(), [&](const std::string& key) {
                return textKey.find(" " + key + " ") != std::string::npos;
            }))
            present.push_back(keyphrase);
    }
    return present;
}

std::vector<std::string> PredictionKeys(const std::vector<std::string>& predictions)
{
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    for (const std::string& prediction : predictions) {
        std::string key = PhraseKey(prediction);
        // The set takes a copy, so the key can still be moved into the list, whose order stays
        // that of the ranking ScoreAt cuts.
        if (!key.empty() && seen.insert(key).second) keys.push_back(std::move(key));
    }
    return keys;
}

KeyphraseScores ScoreAt(const std::vector<std::string>& predictionKeys, const std::vector<GoldKeyphrase>& gold,
                        std::size_t k)
{
    KeyphraseScores scores;
    const std::size_t kept = std::min(k, predictionKeys.size());
    std::vector<bool> matched(gold.size(), false);
    for (std::size_t p = 0; p < kept; ++p) {
        for (std::size_t g = 0; g < gold.size(); ++g) {
            // A gold keyphrase already matched is passed over, so a second prediction that hits
            // another of its wordings counts against precision.
            if (matched[g] || std::find(gold[g].begin(), gold[g].end(), predictionKeys[p]) == gold[g].end()) continue;
            matched[g] = true;
            ++scores.matches;
            // Gold keyphrases may share a wording; stopping here lets a prediction match only one
            // of them.
            break;
        }
    }
    // With 10 kept, 8 gold and 4 matches, precision is 0.4, recall 0.5 and F1 0.4 / 0.9, about
    // 0.44. Each zero test avoids dividing by zero.
    scores.precision = kept ? static_cast<double>(scores.matches) / static_cast<double>(kept) : 0;
    scores.recall = gold.empty() ? 0 : static_cast<double>(scores.matches) / static_cast<double>(gold.size());
    const double sum = scores.precision + scores.recall;
    scores.f1 = sum > 0 ? 2 * scores.precision * scores.recall / sum : 0;
    return scores;
}

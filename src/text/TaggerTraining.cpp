/*
 * Learns tag weights from tagged sentences, packs them into a CTaggerModel, and measures taggers
 * against the same kind of sentences. Training first numbers the tags, then works out each word's
 * usual tag, then runs the perceptron over the shuffled sentences: each word is scored with the
 * current weights, and a wrong guess moves them. The model gets the averages over all steps, not
 * the final weights. The two measuring functions share no state with training; they tag each
 * sentence and count the words whose class agrees with the treebank's.
 */
#include "text/TaggerTraining.h"

#include "text/SentenceParser.h"
#include "text/TagWords.h"
#include "text/TrainedTagger.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

namespace {

/// Weights smaller than this (of CTaggerModel::kLargestWeight) are left out of the model: they
/// change few tags (0.03 % of the treebank's dev split), and leave the model a tenth smaller.
constexpr int kSmallestWeight = 5;

// A word met fewer than 3 times gets no entry, so looking it up during training yields a default
// UsualTag.
constexpr int kUsualWordMinimum = 3;
constexpr int kSureWordMinimum = 20;
constexpr double kSureWordShare = 0.97;

/// The usual tag of every word met at least kUsualWordMinimum times; sure for a word met at
/// least kSureWordMinimum times that nearly always has it.
CTaggerModel::UsualTags UsualTags(const std::vector<TaggedSentence>& sentences,
                                  const std::map<std::string, std::uint8_t>& tagIndex)
{
    // Both maps are ordered, so with the strict comparison below a tie goes to the tag with the
    // lowest index, on every run.
    std::map<std::string, std::map<std::uint8_t, int>> counts;
    for (const TaggedSentence& sentence : sentences)
        for (const TaggedWord& word : sentence) ++counts[word.form][tagIndex.at(word.modelTag)];
    CTaggerModel::UsualTags usual;
    for (const auto& [form, tags] : counts) {
        int total = 0;
        std::pair<std::uint8_t, int> best{0, 0};
        for (const auto& [tag, count] : tags) {
            total += count;
            if (count > best.second) best = {tag, count};
        }
        if (total < kUsualWordMinimum) continue;
        // At 20 occurrences all 20 must agree, since 0.97 * 20 = 19.4; a single exception is first
        // tolerated at 34, where 32.98 lets 33 pass.
        usual.emplace(form, UsualTag{best.first, total >= kSureWordMinimum && best.second >= kSureWordShare * total});
    }
    return usual;
}

/// The averaged perceptron's weights while it learns: per feature, per tag, the weight, its sum
/// over every step so far and the step it last changed at.
class CPerceptron {
public:
    explicit CPerceptron(std::size_t tags) : tags_(tags) {}

    // Uses the weights as they stand now, not their averages. A feature without a row adds nothing
    // and gets no row here; `scores` must already hold one entry per tag.
    void Score(const CTaggerSentence::Features& features, std::vector<double>& scores) const
    {
        std::fill(scores.begin(), scores.end(), 0.0);
        for (const std::uint64_t feature : features) {
            const auto found = rows_.find(feature);
            if (found == rows_.end()) continue;
            for (std::size_t t = 0; t < tags_; ++t) scores[t] += found->second[t].weight;
        }
    }

    // Counts one step and, on a wrong guess, raises the true tag and lowers the guessed one by 1
    // for each feature. Rows are made only here, so a feature that never took part in a mistake
    // takes no memory.
    void Update(const CTaggerSentence::Features& features, std::size_t truth, std::size_t guess)
    {
        // Counted before any change, so that Change credits this step to the weight the guess was
        // made with.
        ++step_;
        if (truth == guess) return;
        for (const std::uint64_t feature : features) {
            std::vector<Cell>& row = rows_.try_emplace(feature, tags_).first->second;
            Change(row[truth], 1.0);
            Change(row[guess], -1.0);
        }
    }
    void Step() { ++step_; }

    /// The weights averaged over every step, scaled to 16 bits; those smaller than `smallest`
    /// after scaling are left out.
    CTaggerModel::FeatureWeights Averaged(int smallest) const
    {
        // With no steps there are no rows either, so the division by step_ below never meets zero.
        std::map<std::uint64_t, std::vector<double>> averages;
        double largest = 0;
        for (const auto& [feature, row] : rows_) {
            std::vector<double>& average = averages[feature];
            for (const Cell& cell : row) {
                // Adds the steps since the last change, which `total` does not hold yet. A weight
                // raised to 1 at step 3 and back to 0 at step 5 has total 2; at step 10 its
                // average is 0.2.
                const double total = cell.total + static_cast<double>(step_ - cell.stamp) * cell.weight;
                average.push_back(total / static_cast<double>(step_));
                largest = std::max(largest, std::abs(average.back()));
            }
        }
        CTaggerModel::FeatureWeights weights;
        // Maps the largest average to 127, so every rounded value fits a signed byte. If the
        // largest is 2.54 the scale is 50: an average of 0.1 becomes 5 and is kept, 0.08 becomes 4
        // and is dropped.
        const double scale = largest > 0 ? CTaggerModel::kLargestWeight / largest : 0;
        for (const auto& [feature, average] : averages) {
            std::vector<CTaggerModel::Weight> kept;
            for (std::size_t t = 0; t < tags_; ++t)
                if (const auto value = static_cast<std::int8_t>(std::lround(average[t] * scale)); std::abs(value) >= smallest)
                    kept.push_back({static_cast<std::uint8_t>(t), value});
            if (!kept.empty()) weights.emplace(feature, std::move(kept));
        }
        return weights;
    }

private:
    // `total` covers the steps up to `stamp`, and `weight` has held since then. This lets a step
    // leave untouched cells alone instead of adding every weight to its sum.
    struct Cell {
        double weight = 0;
        double total = 0;
        long stamp = 0;
    };
    // Settles the old weight's share of the sum before altering it; in the other order the new
    // weight would be credited with steps it did not serve.
    void Change(Cell& cell, double by)
    {
        cell.total += static_cast<double>(step_ - cell.stamp) * cell.weight;
        cell.stamp = step_;
        cell.weight += by;
    }

    std::size_t tags_;
    std::unordered_map<std::uint64_t, std::vector<Cell>> rows_;
    long step_ = 0;
};

/// splitmix64: a fixed sequence from a fixed seed, whatever the standard library.
class CFixedRandom {
public:
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_ = 0x5eed;
};

// The views point into the sentence's own strings, so the sentence must outlive them.
std::vector<std::string_view> FormsOf(const TaggedSentence& sentence)
{
    std::vector<std::string_view> forms;
    for (const TaggedWord& word : sentence) forms.push_back(word.form);
    return forms;
}

}  // namespace

CTaggerModel TrainTagger(const std::vector<TaggedSentence>& sentences, const IDictionary& dictionary, int iterations)
{
    std::map<std::string, std::uint8_t> tagIndex;
    for (const TaggedSentence& sentence : sentences)
        for (const TaggedWord& word : sentence) tagIndex.emplace(word.modelTag, 0);
    std::vector<std::string> tags;
    // Numbers follow the map's sorted order, so a tag's index is its position in `tags` and does
    // not depend on the order of the sentences.
    for (auto& [tag, index] : tagIndex) {
        index = static_cast<std::uint8_t>(tags.size());
        tags.push_back(tag);
    }
    // Needs the final numbers: run before the loop above, it would record tag 0 for every word.
    const auto usual = UsualTags(sentences, tagIndex);

    CPerceptron perceptron(tags.size());
    CTaggerSentence sentence([&usual](std::string_view word) {
        const auto found = usual.find(word);
        return found == usual.end() ? UsualTag{} : found->second;
    });
    CTaggerSentence::Features features;
    std::vector<double> scores(tags.size());
    std::vector<std::size_t> order(sentences.size());
    std::iota(order.begin(), order.end(), 0);
    CFixedRandom random;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        // A Fisher-Yates shuffle, from the last place down to the second. Each pass shuffles the
        // order the previous one left, with the generator running on, so passes differ from one
        // another.
        for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.Next() % i]);
        for (const std::size_t s : order) {
            const TaggedSentence& tagged = sentences[s];
            const std::vector<std::string_view> forms = FormsOf(tagged);
            sentence.Prepare(dictionary, forms);
            // These hold the tags guessed, not the true ones, so the weights are learned with the
            // kind of mistaken context that tagging will meet.
            unsigned previous = CTaggerSentence::kStartTag, beforePrevious = CTaggerSentence::kStartTag;
            for (std::size_t i = 0; i < tagged.size(); ++i) {
                std::size_t guess;
                if (const UsualTag word = sentence.At(static_cast<std::ptrdiff_t>(i)).usual; word.sure) {
                    guess = static_cast<std::size_t>(word.tag);
                    // A sure word changes no weight but still counts as a step, so the averages
                    // run over every word.
                    perceptron.Step();
                } else {
                    sentence.FeaturesOf(i, previous, beforePrevious, features);
                    perceptron.Score(features, scores);
                    // The first of equal scores wins, as in CTaggerModel::BestTag; before anything
                    // is learned that is tag 0.
                    guess = static_cast<std::size_t>(std::max_element(scores.begin(), scores.end()) - scores.begin());
                    perceptron.Update(features, tagIndex.at(tagged[i].modelTag), guess);
                }
                beforePrevious = previous;
                previous = static_cast<unsigned>(guess);
            }
        }
    }
    return CTaggerModel(std::move(tags), usual, perceptron.Averaged(kSmallestWeight));
}

TaggerAccuracy MeasureTrainedTagger(const CTaggerModel& model, const IDictionary& dictionary,
                                    const std::vector<TaggedSentence>& sentences)
{
    TaggerAccuracy accuracy;
    CTrainedTagger tagger(model, dictionary);
    for (const TaggedSentence& sentence : sentences) {
        const std::vector<std::uint8_t>& tags = tagger.Predict(FormsOf(sentence));
        for (std::size_t i = 0; i < sentence.size(); ++i) {
            ++accuracy.words;
            accuracy.universalRight += model.UniversalTag(tags[i]) == sentence[i].universalTag;
            // Compares classes, not tags: a wrong tag still counts as right here when it falls in
            // the same class as the true one.
            accuracy.classRight += model.ClassOf(tags[i]) == ClassOfModelTag(sentence[i].modelTag);
        }
    }
    return accuracy;
}

TaggerAccuracy MeasureRuleTagger(const IDictionary& dictionary, const std::vector<TaggedSentence>& sentences)
{
    TaggerAccuracy accuracy;
    CSpellings spellings;
    std::vector<CWordInf> words;
    for (const TaggedSentence& sentence : sentences) {
        // The joined text serves only to tell whether the sentence is in mixed case; the tagging
        // works on `words`.
        std::string text;
        words.clear();
        for (const TaggedWord& word : sentence) {
            words.emplace_back(word.form);
            (text += word.form) += ' ';
        }
        TagWords(dictionary, words, CSentenceParser::IsMixedCase(text), spellings);
        for (std::size_t i = 0; i < sentence.size(); ++i) {
            ++accuracy.words;
            accuracy.classRight += words[i].Class() == ClassOfModelTag(sentence[i].modelTag);
        }
        spellings.Clear();
    }
    return accuracy;
}

/*
 * Learns from documents with known keyphrases how likely a candidate phrase is to be one, and
 * scores the candidates of other documents. TrainRankingModel first counts phrases and words over
 * the whole training set, then turns the candidates into feature rows with FeaturesOf and hands
 * them to Train or TrainBoosted. At scoring time FeaturesFor goes through the same FeaturesOf, so
 * training and scoring read a candidate alike. The counts stay with the model because the features
 * depend on them. Which kind a model is rests on trees_ alone: set for boosted trees, empty for
 * logistic weights.
 */
#include "extraction/RankingModel.h"

#include "extraction/CandidateGatherer.h"
#include "extraction/PhraseKey.h"
#include "extraction/TreeBooster.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace {

// Maps a margin to a probability: 0 gives 0.5, 2 gives about 0.88. It rises with x, so ordering by
// margin and ordering by probability agree, which ScoreBest relies on.
double Sigmoid(double x) { return 1 / (1 + std::exp(-x)); }

// Train makes this many full passes over the examples and has no test for convergence, so its cost
// grows with this number times the examples times the features.
constexpr int kIterations = 400;
constexpr double kLearningRate = 0.5;
constexpr double kL2 = 1e-4;

// The first trees, which the boosting grew to say the most, rank a document's candidates nearly as
// all of them do: those they put far from the best meet no more trees. On the development sets the
// best ten keyphrases then score within 0.11 of F1@10 of every candidate meeting every tree.
constexpr std::size_t kFirstStageTrees = 50;

/// How many of the first stage's best meet every tree when the `best` are wanted.
std::size_t KeptForAllTrees(std::size_t best) { return std::max(4 * best, best + 20); }

}  // namespace

// The "#" lets one table count a one-word phrase apart from the same word inside phrases: "mine"
// holds the phrase, "#mine" the word.
std::string WordStatisticsKey(std::string_view word) { return "#" + std::string(word); }

const std::array<std::string_view, CRankingModel::kFeatureCount>& CRankingModel::FeatureNames()
{
    // Name f belongs to element f of the array FeaturesOf returns, so both lists must change
    // together, and kFeatureCount with them. A list too short still compiles and leaves empty
    // names at its end. Model files match features by these names, so renaming one cuts it off
    // from files already written.
    static constexpr std::array<std::string_view, kFeatureCount> names{
        "log_frequency", "idf", "tf_idf", "first_position", "log_first_position", "keyphraseness",
        "keyphrase_share", "words", "spread", "last_position", "characters", "in_title",
        "in_abstract", "in_heading", "adjectives", "nouns", "plural_end", "noun_of_noun",
        "capitalised", "acronym", "log_contained_in", "in_thesaurus", "thesaurus_weight", "concept", "whole_start",
        "whole_end", "word_idf_mean", "word_idf_max", "word_keyphrase_share_max", "head_keyphrase_share",
        "first_share", "log_candidates"};
    return names;
}

CRankingModel::Features CRankingModel::FeaturesOf(const CandidateFacts& candidate, int trainingDocuments)
{
    const double logFrequency = std::log1p(candidate.frequency);
    // The added ones keep the quotient finite for a phrase without documents. With 99 training
    // documents, a phrase in 9 of them gets ln(100 / 10), about 2.3, and an unseen one ln(100 /
    // 1), about 4.6.
    const double idf = std::log((trainingDocuments + 1.0) / (candidate.statistics.documents + 1.0));
    const double keyphrases = candidate.statistics.keyphraseDocuments;
    const auto flag = [](bool holds) { return holds ? 1.0 : 0.0; };
    // What the training documents say of its words generalises to phrases they never held.
    const auto idfOf = [&](const PhraseStatistics& word) {
        return std::log((trainingDocuments + 1.0) / (word.documents + 1.0));
    };
    // The added 1 avoids a division by zero and damps words with little evidence: a keyphrase word
    // in 1 of 1 documents gets 0.5, one in 9 of 9 gets 0.9.
    const auto shareOf = [](const PhraseStatistics& word) { return word.keyphraseDocuments / (word.documents + 1.0); };
    double wordIdfSum = 0, wordIdfMax = 0, wordShareMax = 0;
    for (const PhraseStatistics& word : candidate.wordStatistics) {
        wordIdfSum += idfOf(word);
        wordIdfMax = std::max(wordIdfMax, idfOf(word));
        wordShareMax = std::max(wordShareMax, shareOf(word));
    }
    const std::vector<PhraseStatistics>& words = candidate.wordStatistics;
    // Weights and tree splits address these values by index, so a new order here would make a
    // model read the wrong features. The divisor of at least 1 and the tests for empty words keep
    // a candidate without count or words from producing a NaN or an infinity.
    return {
        logFrequency,
        idf,
        logFrequency * idf,
        static_cast<double>(candidate.firstPosition) / static_cast<double>(std::max<std::size_t>(candidate.candidateCount, 1)),
        std::log1p(static_cast<double>(candidate.firstPosition)),
        std::log1p(keyphrases),
        keyphrases / (candidate.statistics.documents + 1.0),
        static_cast<double>(candidate.words),
        candidate.spread,
        candidate.lastPosition,
        static_cast<double>(candidate.characters),
        flag(candidate.zones & kTitleZone),
        flag(candidate.zones & kAbstractZone),
        flag(candidate.zones & kHeadingZone),
        static_cast<double>(candidate.adjectives),
        static_cast<double>(candidate.nouns),
        flag(candidate.pluralEnd),
        flag(candidate.nounOfNoun),
        candidate.capitalised,
        flag(candidate.acronym),
        std::log1p(candidate.containedIn),
        flag(candidate.inThesaurus),
        candidate.thesaurusWeight,
        flag(candidate.isConcept),
        candidate.wholeStartShare,
        candidate.wholeEndShare,
        words.empty() ? 0 : wordIdfSum / static_cast<double>(words.size()),
        wordIdfMax,
        wordShareMax,
        words.empty() ? 0 : shareOf(words.back()),
        candidate.firstShare,
        // How long the document is tells abstracts, papers, news and titles apart, whose
        // keyphrases differ in length and in where they occur.
        std::log1p(static_cast<double>(candidate.candidateCount)),
    };
}

CRankingModel CRankingModel::Train(const std::vector<Example>& examples, int trainingDocuments,
                                   PhraseStatisticsTable statistics)
{
    // Standardise each feature so that one learning rate suits all, then fold the scaling back
    // into the weights: the stored model reads raw features.
    Features mean{}, scale{};
    for (const Example& example : examples)
        for (std::size_t f = 0; f < kFeatureCount; ++f) mean[f] += example.features[f];
    // Without examples the count is taken as 1: nothing then moves the weights or the bias from 0,
    // and the model gives each candidate 0.5.
    const double count = std::max<double>(static_cast<double>(examples.size()), 1);
    for (double& value : mean) value /= count;
    for (const Example& example : examples)
        for (std::size_t f = 0; f < kFeatureCount; ++f) scale[f] += std::pow(example.features[f] - mean[f], 2);
    // A feature with the same value in all examples has no spread. Dividing by 1 instead keeps its
    // standardised value at about 0, so it gains practically no weight.
    for (double& value : scale) value = std::sqrt(value / count) > 1e-12 ? std::sqrt(value / count) : 1;

    Features weights{};
    double bias = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        // The gradient is summed over all examples before a weight moves, so the examples of one
        // pass all meet the same weights.
        Features gradient{};
        double biasGradient = 0;
        for (const Example& example : examples) {
            double z = bias;
            for (std::size_t f = 0; f < kFeatureCount; ++f) z += weights[f] * (example.features[f] - mean[f]) / scale[f];
            // This is the slope of the log loss in z. A keyphrase scored 0.8 gives -0.2, which
            // raises the weights of its features above the mean; another candidate scored 0.8
            // gives 0.8, which lowers them.
            const double error = Sigmoid(z) - (example.keyphrase ? 1 : 0);
            biasGradient += error;
            for (std::size_t f = 0; f < kFeatureCount; ++f) gradient[f] += error * (example.features[f] - mean[f]) / scale[f];
        }
        bias -= kLearningRate * biasGradient / count;
        for (std::size_t f = 0; f < kFeatureCount; ++f)
            weights[f] -= kLearningRate * (gradient[f] / count + kL2 * weights[f]);
    }

    // As w * (x - mean) / scale equals (w / scale) * x - (w / scale) * mean, the second part moves
    // into the bias. With w 2, mean 3 and scale 4, the raw weight is 0.5 and the bias drops by
    // 1.5; x = 7 adds 2 either way.
    Features raw{};
    double rawBias = bias;
    for (std::size_t f = 0; f < kFeatureCount; ++f) {
        raw[f] = weights[f] / scale[f];
        rawBias -= raw[f] * mean[f];
    }
    return CRankingModel(trainingDocuments, rawBias, raw, std::move(statistics));
}

CRankingModel::CRankingModel(int trainingDocuments, double bias, const Features& weights,
                             PhraseStatisticsTable statistics)
    : trainingDocuments_(trainingDocuments), bias_(bias), weights_(weights), statistics_(std::move(statistics))
{
}

CRankingModel CRankingModel::TrainBoosted(const std::vector<Example>& examples, int trainingDocuments,
                                          PhraseStatisticsTable statistics)
{
    // There is nothing to grow trees from, so the booster is skipped. The model still counts as
    // boosted, since this constructor sets trees_.
    if (examples.empty()) return CRankingModel(trainingDocuments, CBoostedTrees(), std::move(statistics));
    // The booster takes one flat array, kFeatureCount values for each example in turn, with labels
    // in the same order. The features narrow from double to float here.
    std::vector<float> rows, labels;
    rows.reserve(examples.size() * kFeatureCount);
    for (const Example& example : examples) {
        rows.insert(rows.end(), example.features.begin(), example.features.end());
        labels.push_back(example.keyphrase ? 1 : 0);
    }
    return CRankingModel(trainingDocuments, CTreeBooster(rows, labels, kFeatureCount).Trees(), std::move(statistics));
}

CRankingModel::CRankingModel(int trainingDocuments, CBoostedTrees trees, PhraseStatisticsTable statistics)
    : trainingDocuments_(trainingDocuments), trees_(std::move(trees)), statistics_(std::move(statistics))
{
}

PhraseStatistics CRankingModel::WordStatisticsOf(std::string_view word) const { return StatisticsOf(WordStatisticsKey(word)); }

PhraseStatistics CRankingModel::StatisticsOf(std::string_view key) const
{
    const auto found = statistics_.find(key);
    return found == statistics_.end() ? PhraseStatistics{} : found->second;
}

CRankingModel::Features CRankingModel::FeaturesFor(std::string_view key, CandidateFacts candidate) const
{
    // The model's own counts replace whatever statistics the caller filled in. The words keep
    // their order, because FeaturesOf takes the last one for the head's share, and a word that
    // occurs twice is listed twice.
    candidate.statistics = StatisticsOf(key);
    candidate.wordStatistics.clear();
    ForEachWord(key, [&](std::string_view word) { candidate.wordStatistics.push_back(WordStatisticsOf(word)); });
    return FeaturesOf(candidate, trainingDocuments_);
}

double CRankingModel::ScoreOf(const Features& features) const
{
    if (trees_) return trees_->Probability(features);
    double z = bias_;
    for (std::size_t f = 0; f < kFeatureCount; ++f) z += weights_[f] * features[f];
    return Sigmoid(z);
}

std::vector<double> CRankingModel::ScoreBest(const std::vector<Features>& candidates, std::size_t best) const
{
    std::vector<double> scores(candidates.size());
    // For the best 10 this keeps max(40, 30) = 40 candidates, for the best 5 max(20, 25) = 25.
    const std::size_t kept = KeptForAllTrees(best);
    // Two stages need trees and more candidates than would be kept. This test also guarantees that
    // `kept` lies inside the range given to nth_element below. With `best` 0, all candidates get
    // their full score.
    if (!trees_ || best == 0 || kept >= candidates.size()) {
        for (std::size_t i = 0; i < candidates.size(); ++i) scores[i] = ScoreOf(candidates[i]);
        return scores;
    }
    const CBoostedTrees& trees = *trees_;
    const std::size_t treeCount = trees.Trees().size();
    const std::size_t firstStage = std::min(kFirstStageTrees, treeCount);
    std::vector<double> margins(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        margins[i] = trees.AddLeaves(candidates[i], 0, firstStage, trees.BaseMargin());
    std::vector<std::size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    // Only the split matters, not the order within it: the `kept` highest margins move to the
    // front, without the cost of a full sort. Which of several equal margins at the border stays
    // is left open.
    std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
                     [&](std::size_t a, std::size_t b) { return margins[a] > margins[b]; });
    for (std::size_t k = 0; k < kept; ++k) {
        const std::size_t i = order[k];
        // The second stage goes on from the first stage's margin, so the first trees are not
        // walked again. Candidates past `kept` keep the 0 their score was created with.
        scores[i] = Sigmoid(trees.AddLeaves(candidates[i], firstStage, treeCount, margins[i]));
    }
    return scores;
}

CRankingModel TrainRankingModel(const std::vector<TrainingDocument>& documents, RankingModelKind kind)
{
    // The counts must be complete before the first example is built, because each example
    // subtracts its own document from the totals. Hence two passes over the documents, with the
    // gold keys and words of each one remembered for the second.
    PhraseStatisticsTable statistics;
    std::vector<std::unordered_set<std::string>> goldOf;
    std::vector<std::unordered_set<std::string>> wordsOf, goldWordsOf;
    for (const TrainingDocument& document : documents) {
        std::unordered_set<std::string> candidates;
        std::unordered_set<std::string>& words = wordsOf.emplace_back();
        for (const TrainingDocument::Phrase& phrase : document.candidates) {
            // A key listed twice in one document still counts as one document. The same holds for
            // words: candidates "data mine" and "data set" add 1 to "#data", not 2.
            if (candidates.insert(phrase.key).second) ++statistics[phrase.key].documents;
            ForEachWord(phrase.key, [&](std::string_view word) {
                const auto [key, added] = words.insert(WordStatisticsKey(word));
                if (added) ++statistics[*key].documents;
            });
        }
        goldOf.emplace_back(document.goldKeys.begin(), document.goldKeys.end());
        std::unordered_set<std::string>& goldWords = goldWordsOf.emplace_back();
        for (const std::string& key : goldOf.back()) {
            // Gold keys count even where the document has no such candidate, so keyphraseDocuments
            // can be larger than documents.
            ++statistics[key].keyphraseDocuments;
            ForEachWord(key, [&](std::string_view word) {
                const auto [wordKey, added] = goldWords.insert(WordStatisticsKey(word));
                if (added) ++statistics[*wordKey].keyphraseDocuments;
            });
        }
    }

    std::vector<CRankingModel::Example> examples;
    const int others = static_cast<int>(documents.size()) - 1;
    for (std::size_t d = 0; d < documents.size(); ++d) {
        for (const TrainingDocument::Phrase& phrase : documents[d].candidates) {
            const bool gold = goldOf[d].contains(phrase.key);
            CandidateFacts facts = phrase.facts;
            const PhraseStatistics& counted = statistics[phrase.key];
            // The document's own count and label are taken out, or the features would give the
            // answer away. A phrase in 3 documents and gold in 2, this one among them, is
            // described as 2 and 1.
            facts.statistics = {counted.documents - 1, counted.keyphraseDocuments - (gold ? 1 : 0)};
            ForEachWord(phrase.key, [&](std::string_view word) {
                const std::string key = WordStatisticsKey(word);
                const PhraseStatistics& words = statistics[key];
                // A word is discounted through the document's whole gold set, not this phrase's
                // label: with "data mine" gold, the candidate "data set" also loses one for
                // "#data". The entries are appended, so the facts must arrive with wordStatistics
                // empty.
                facts.wordStatistics.push_back({words.documents - (wordsOf[d].contains(key) ? 1 : 0),
                                                words.keyphraseDocuments - (goldWordsOf[d].contains(key) ? 1 : 0)});
            });
            examples.push_back({CRankingModel::FeaturesOf(facts, others), gold});
        }
    }
    // A phrase of one training document that was never a keyphrase reads, to every training
    // example, like an unseen phrase; leaving such phrases out keeps the stored model small and
    // quick to load.
    std::erase_if(statistics, [](const auto& entry) {
        // An entry with counts 1 and 0 goes; 2 and 0 or 0 and 1 stay. This has to follow the loop
        // above: there an erased phrase would come back with zero counts and be described by -1
        // documents.
        return entry.second.documents <= 1 && entry.second.keyphraseDocuments == 0;
    });
    const int trainingDocuments = static_cast<int>(documents.size());
    return kind == RankingModelKind::Boosted
               ? CRankingModel::TrainBoosted(examples, trainingDocuments, std::move(statistics))
               : CRankingModel::Train(examples, trainingDocuments, std::move(statistics));
}

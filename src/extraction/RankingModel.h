#pragma once

#include "extraction/BoostedTrees.h"

#include <array>
#include <functional>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// What the learned ranking knows of a phrase (by its PhraseKey) from the documents it was trained
/// on and from the keyphrases users confirmed since.
struct PhraseStatistics {
    int documents = 0;           ///< training documents that have it as a candidate
    int keyphraseDocuments = 0;  ///< documents in which it was a keyphrase
};

/// The key under which the statistics of a word (a stem) are kept beside those of phrases: no
/// phrase key holds a "#".
std::string WordStatisticsKey(std::string_view word);

/// Phrase statistics by phrase key, looked up by string_view without a copy of the key.
struct PhraseKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using PhraseStatisticsTable = std::unordered_map<std::string, PhraseStatistics, PhraseKeyHash, std::equal_to<>>;

/// One candidate of a document as the ranking model reads it.
struct CandidateFacts {
    int frequency = 1;
    std::size_t firstPosition = 0;   ///< its place among the document's candidates, from 0
    std::size_t candidateCount = 1;  ///< the document's candidates
    int words = 1;
    double spread = 0;  ///< from its first to its last occurrence, as a share of the document's terms
    PhraseStatistics statistics;
    double firstShare = 0;    ///< its first occurrence, as a share of the document's terms
    double lastPosition = 0;  ///< its last occurrence, as a share of the document's terms
    int characters = 0;
    unsigned zones = 0;  ///< DocumentZone bits: title, heading, abstract
    int adjectives = 0;  ///< words tagged as adjectives, in its first occurrence
    int nouns = 0;       ///< and as nouns
    bool pluralEnd = false;      ///< its last word is a plural noun
    bool nounOfNoun = false;     ///< two noun phrases joined by "of"
    double capitalised = 0;      ///< share of its words that start with a capital letter
    bool acronym = false;        ///< one of its words is written in capitals ("QoS" counts too)
    int containedIn = 0;         ///< longer candidates of the document that contain it
    double wholeStartShare = 0;  ///< share of its occurrences that start their run of words
    double wholeEndShare = 0;    ///< and that end it
    std::vector<PhraseStatistics> wordStatistics;  ///< of each of its words as a phrase of its own
    bool inThesaurus = false;    ///< the thesaurus holds it as a keyphrase
    double thesaurusWeight = 0;  ///< its phrase weight against the thesaurus, for one occurrence
    bool isConcept = false;      ///< it stands for a concept of the thesaurus's vocabulary
};

/// The two kinds of learned ranking: a logistic regression, or gradient-boosted trees.
enum class RankingModelKind { Logistic, Boosted };

/// A logistic regression over a candidate's features: how often it occurs, how rare it is in the
/// training documents, where it first and last occurs and in which parts of the document, how
/// often it was a keyphrase before, its length, word classes and capitals, the longer candidates
/// that contain it, and what the thesaurus and its vocabulary know of it. Its score, the
/// probability that the candidate is a keyphrase, orders a document's candidates. Instead of the
/// weights it may hold gradient-boosted trees over the same features.
class CRankingModel {
public:
    static constexpr std::size_t kFeatureCount = 32;
    using Features = std::array<double, kFeatureCount>;
    /// The features' names, as the model's rows in the thesaurus database carry them.
    static const std::array<std::string_view, kFeatureCount>& FeatureNames();

    /// One training candidate: its features and whether it was a gold keyphrase.
    struct Example {
        Features features;
        bool keyphrase;
    };

    /// The features of a candidate, against statistics gathered over `trainingDocuments` documents.
    static Features FeaturesOf(const CandidateFacts& candidate, int trainingDocuments);

    /// Fits the weights by gradient descent on the log loss, over standardised features with a
    /// little L2 regularisation. `statistics` and `trainingDocuments` are kept for scoring.
    static CRankingModel Train(const std::vector<Example>& examples, int trainingDocuments,
                               PhraseStatisticsTable statistics);

    /// Grows boosted trees on the examples (see TreeBooster.h); `statistics` and
    /// `trainingDocuments` are kept for scoring.
    static CRankingModel TrainBoosted(const std::vector<Example>& examples, int trainingDocuments,
                                      PhraseStatisticsTable statistics);

    CRankingModel() = default;
    CRankingModel(int trainingDocuments, double bias, const Features& weights,
                  PhraseStatisticsTable statistics);
    CRankingModel(int trainingDocuments, CBoostedTrees trees, PhraseStatisticsTable statistics);

    /// The probability that a candidate is a keyphrase; its statistics are looked up by `key`.
    double Score(std::string_view key, CandidateFacts candidate) const { return ScoreOf(FeaturesFor(key, candidate)); }
    /// The features of a candidate, its statistics looked up by `key`.
    Features FeaturesFor(std::string_view key, CandidateFacts candidate) const;
    /// The probability of a candidate with these features.
    double ScoreOf(const Features& features) const;
    /// The scores of a document's candidates when only the `best` highest matter, in two stages: the
    /// first trees score every candidate, and only the few best of them (four times `best`, at
    /// least `best` + 20) meet the others and get the score Score gives; the rest score 0.
    std::vector<double> ScoreBest(const std::vector<Features>& candidates, std::size_t best) const;
    /// The statistics of a phrase key (zero for a phrase never seen).
    PhraseStatistics StatisticsOf(std::string_view key) const;
    /// What training counted of a word (a stem) within phrases: the documents that have it in a
    /// candidate, and those that have it in a gold keyphrase.
    PhraseStatistics WordStatisticsOf(std::string_view word) const;

    int TrainingDocuments() const { return trainingDocuments_; }
    double Bias() const { return bias_; }
    const Features& Weights() const { return weights_; }
    const PhraseStatisticsTable& Statistics() const { return statistics_; }
    /// The trees of a boosted model; none for a logistic one, which Bias and Weights describe.
    const CBoostedTrees* Trees() const { return trees_ ? &*trees_ : nullptr; }

private:
    int trainingDocuments_ = 0;
    double bias_ = 0;
    Features weights_{};
    std::optional<CBoostedTrees> trees_;
    PhraseStatisticsTable statistics_;
};

/// A document to train on: its candidates under their phrase keys, and its gold keyphrases' keys.
struct TrainingDocument {
    struct Phrase {
        std::string key;
        CandidateFacts facts;  ///< statistics left empty: training counts them
    };
    std::vector<Phrase> candidates;
    std::vector<std::string> goldKeys;
};

/// Counts each phrase's documents and keyphrase documents over the training documents and fits
/// the model to tell their gold candidates from the others. Each document's own candidates are
/// described by the counts of the other documents, as an unseen document's will be. The model
/// keeps the counts of phrases met in more than one document or as a keyphrase.
CRankingModel TrainRankingModel(const std::vector<TrainingDocument>& documents, RankingModelKind kind);

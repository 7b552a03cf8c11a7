#pragma once

#include <array>
#include <string_view>

/// How many keyphrases the pipeline keeps of a document.
enum class ThresholdMode : int {
    ByWeight = 1,
    ByPercentage = 2,
    ByQuantity = 3,
    ByPercentageAndWeight = 4,
};

/// How a phrase's weight is made from the weights of its sub-phrases.
enum class PhraseWeightMethod : int {
    Addition = 0,        ///< their sum
    Multiplication = 1,  ///< their number times their geometric mean
};

/// What orders a document's keyphrases.
enum class KeyphraseRanking : int {
    Weight = 0,    ///< the phrase weight
    Position = 1,  ///< the phrase weight divided by sqrt(1 + position of its first occurrence)
    Learned = 2,   ///< the ranking model trained into the thesaurus database (korvel train), else the shipped one
};

/// What gives the words of a text their parts of speech.
enum class PosTagger : int {
    Trained = 0,  ///< the model trained on a treebank of English (data/en/tagger.kvt)
    Rules = 1,    ///< the hand-written English rules
};

/// The twelve settings of the keyphrase pipeline and the thesaurus weight recalculation, the
/// ranking, whether only the vocabulary's concepts are kept and whether inflected forms are merged.
/// Indexes select an item of the choices the configuration sheet offers.
struct ExtractionSettings {
    int wordInPhraseWeightIndex = 1;       ///< 0-9: "1".."10"; weight of a word met inside a phrase
    int wordAloneWeightIndex = 9;          ///< 0-9: "1".."10"; weight of a word that is a phrase by itself
    int frequencyOperation = 0;            ///< 0 "Divided", 1 "Mutiplied" by the frequency
    int nonThesaurusWordWeightIndex = 1;   ///< 0-19: "0.1".."2.0"; weight of what the thesaurus lacks
    int phraseWeightMethod = 0;            ///< a PhraseWeightMethod: 0 "Addition", 1 "Multiplication"
    int thresholdMode = 3;                 ///< a ThresholdMode; other values keep everything
    double weightThreshold = 0.5;          ///< mode 1: keep weights at or above this
    int topPercentageIndex = 4;            ///< mode 2, 0-9: "10".."100"
    int topCountIndex = 9;                 ///< mode 3, 0-29: "1".."30"
    int combinedPercentageIndex = 2;       ///< mode 4, 0-9
    double combinedWeightThreshold = 0.5;  ///< mode 4
    /// 0-15: one of PhraseLengthChoices(). Any length: the learned ranking tells when a single
    /// word is a keyphrase, as it is most often in news and tagged collections.
    int phraseLengthIndex = 0;
    /// A KeyphraseRanking; other values rank by weight. The learned one: a model ships with the
    /// program, so that a new user needs no gold keyphrases to use it.
    int ranking = static_cast<int>(KeyphraseRanking::Learned);
    int vocabularyOnly = 0;                ///< 1: keep only phrases that are concepts of the vocabulary
    int mergeInflectedForms = 0;           ///< 1: the weight ranking, too, merges inflected forms
    int tagger = 0;                        ///< a PosTagger; other values tag by the rules

    /// Whether candidates whose words' base forms are equal are one candidate: always for the
    /// position and learned rankings, for the weight ranking when asked.
    bool MergesInflectedForms() const
    {
        return ranking == static_cast<int>(KeyphraseRanking::Position) ||
               ranking == static_cast<int>(KeyphraseRanking::Learned) || mergeInflectedForms == 1;
    }
    /// Whether the learned ranking orders the keyphrases: its candidates are widened by keyphrase
    /// patterns and told apart by the parts of the document they occur in.
    bool RanksLearned() const { return ranking == static_cast<int>(KeyphraseRanking::Learned); }
    /// Whether the trained part-of-speech model tags the words, rather than the English rules.
    bool TagsByModel() const { return tagger == static_cast<int>(PosTagger::Trained); }

    /// (index + 1) x 0.1: the weight of a sub-phrase found in neither table.
    double NonThesaurusWordWeight() const { return (nonThesaurusWordWeightIndex + 1) * 0.1; }

    bool operator==(const ExtractionSettings&) const = default;
};

/// One choice of keyphrase length: its text and the word counts it keeps.
struct PhraseLengthChoice {
    std::string_view text;
    int minWords;
    int maxWords;  ///< 0: no upper bound
};

/// The sixteen keyphrase-length choices, in the order the configuration sheet lists them.
const std::array<PhraseLengthChoice, 16>& PhraseLengthChoices();

/// Whether a phrase of `words` words passes the length choice `index` (an index out of range keeps all).
bool PhraseLengthAllows(int index, int words);

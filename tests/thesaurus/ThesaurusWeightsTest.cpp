#include <gtest/gtest.h>

#include <random>

#include "app/ThesaurusUpdateCommand.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "support/ScriptedPrompts.h"
#include "text/Characters.h"
#include "thesaurus/ThesaurusRows.h"

namespace {

/// Words and phrases of a document, each "text=weight".
struct Weights {
    std::vector<std::string> words;
    std::vector<std::string> phrases;
    bool operator==(const Weights&) const = default;
};

void PrintTo(const Weights& weights, std::ostream* out)
{
    for (const auto& word : weights.words) *out << word << " ";
    *out << "| ";
    for (const auto& phrase : weights.phrases) *out << phrase << " ";
}

std::string Rendered(std::string_view text, double weight)
{
    char number[32];
    std::snprintf(number, sizeof number, "%g", weight);
    return std::string(text) + "=" + number;
}

Weights Recalculated(const std::vector<std::string>& words, const std::vector<std::string>& phrases,
                     int frequencyOperation = 0)
{
    ThesaurusCaches thesaurus;
    WordWeightRule rule;
    rule.frequencyOperation = frequencyOperation;
    for (const auto& word : words) thesaurus.keywords.push_back({0, word});
    for (const auto& phrase : phrases) thesaurus.keyphrases.push_back({"s", 0, phrase});
    CScriptedPrompts prompts;
    RecalculateWeights(thesaurus, rule, *prompts.OpenProgress("test"));
    Weights weights;
    for (const auto& word : thesaurus.keywords) weights.words.push_back(Rendered(word.keyword, word.weight));
    for (const auto& phrase : thesaurus.keyphrases)
        weights.phrases.push_back(Rendered(phrase.keyphrase, phrase.weight));
    return weights;
}

TEST(ThesaurusWeights, RecalculationFollowsThePhraseVocabulary)
{
    // The worked example: A = 2, B = 10, dividing.
    EXPECT_EQ(Recalculated({"deep", "neural", "network"}, {"neural network", "network", "deep neural network"}),
              (Weights{{"deep=2", "neural=1", "network=5.5"},
                       {"neural network=6.5", "network=5.5", "deep neural network=8.5"}}));
    // Multiplying by the number of phrases instead.
    EXPECT_EQ(Recalculated({"neural", "network"}, {"neural network", "deep neural network"}, 1),
              (Weights{{"neural=4", "network=4"}, {"neural network=8", "deep neural network=8"}}));
    // No words: phrases weigh 0 and keep their case.
    EXPECT_EQ(Recalculated({}, {"Neural Network"}), (Weights{{}, {"Neural Network=0"}}));
    // A word that is only a phrase by itself weighs B; one in no phrase weighs 0; texts are lowered.
    EXPECT_EQ(Recalculated({"Robot", "idle"}, {"ROBOT"}), (Weights{{"Robot=10", "idle=0"}, {"robot=10"}}));
    // Two blanks in a row make an empty word, which adds only when there is an empty keyword.
    EXPECT_EQ(Recalculated({"a", "b"}, {"a  b"}), (Weights{{"a=2", "b=2"}, {"a  b=4"}}));
    EXPECT_EQ(Recalculated({"a", ""}, {"a  b"}), (Weights{{"a=2", "=2"}, {"a  b=4"}}));
    // Only the first of two equal keywords counts for the phrases.
    EXPECT_EQ(Recalculated({"net", "NET"}, {"net"}), (Weights{{"net=10", "NET=10"}, {"net=10"}}));
    // A keyword with a blank is met only as a whole inside longer phrases.
    EXPECT_EQ(Recalculated({"neural network"}, {"deep neural network model", "neural network"}),
              (Weights{{"neural network=6"}, {"deep neural network model=0", "neural network=0"}}));
}

/// The word pass as first written: every keyword tested against every phrase.
int CountByTestingEachPhrase(const std::vector<std::string>& phrases, const std::string& keyword)
{
    const std::string word = ToLowerCopy(keyword);
    int count = 0;
    for (const auto& phrase : phrases) {
        const std::string text = ToLowerCopy(phrase);
        count += text.starts_with(word + " ") || text.ends_with(" " + word) ||
                 text.find(" " + word + " ") != std::string::npos;
    }
    return count;
}

TEST(ThesaurusWeights, IndexedWordPassAgreesWithTestingEveryPhrase)
{
    std::mt19937 random(1);
    const std::vector<std::string> vocabulary = {"a", "B", "ab", "ba", "", "a b", "B a"};
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> phrases;
        for (int p = 0; p < 6; ++p) {
            std::string phrase = vocabulary[random() % 5];
            for (int w = static_cast<int>(random() % 4); w > 0; --w) phrase += " " + vocabulary[random() % 5];
            phrases.push_back(phrase);
        }
        std::vector<std::string> words(vocabulary.begin(), vocabulary.end());
        const Weights weights = Recalculated(words, phrases, 1);  // multiplying shows the count itself
        for (std::size_t w = 0; w < words.size(); ++w) {
            const int count = CountByTestingEachPhrase(phrases, words[w]);
            bool alone = false;
            for (const auto& phrase : phrases) alone = alone || EqualsIgnoreCase(phrase, words[w]);
            const double expected = alone && count ? (10 + 2.0 * count) / 2 : (alone ? 10 : 2.0 * count);
            ASSERT_EQ(weights.words[w], Rendered(words[w], expected)) << "round " << round;
        }
    }
}

const std::string kIncompleteThesaurus =
    "The thesaurus database was not read completely when the program started, so its tables cannot be rewritten "
    "now: the rows that were not read would be lost.\n\nCheck the data source DB_Personalization and start the "
    "program again.";

// The refusal comes before any database access, so no data source is needed (tests/thesaurus/
// ThesaurusDatabaseTest.cpp shows the tables keep their rows).
const std::string kNoDataSource = "DSN=KorvelTest_NoSuchSource;";

TEST(ThesaurusUpdate, CachesNotReadWholeAreNeverWrittenBack)
{
    ThesaurusCaches thesaurus;
    PendingPhrases pending;
    ExtractionSettings settings;
    thesaurus.keywords = {{0.5, "network"}};
    thesaurus.keyphrases = {{"s", 0.5, "network"}};
    pending.newPhrases = {{{"/a.txt"}, "neural network"}};
    pending.userPhrases = {"deep network"};
    pending.newWords = {"scratch"};
    CScriptedPrompts prompts;

    EXPECT_FALSE(RunThesaurusUpdate(thesaurus, pending, settings, kNoDataSource, prompts));
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{kIncompleteThesaurus});
    EXPECT_TRUE(prompts.progressEvents.empty()) << "refused before any recalculation";
    ASSERT_EQ(thesaurus.keywords.size(), 1u);
    EXPECT_EQ(thesaurus.keywords[0].weight, 0.5);
    ASSERT_EQ(thesaurus.keyphrases.size(), 1u);
    EXPECT_EQ(thesaurus.keyphrases[0].weight, 0.5);
    EXPECT_EQ(pending.newPhrases.size(), 1u);
    EXPECT_EQ(pending.userPhrases, std::vector<std::string>{"deep network"});
    EXPECT_EQ(pending.newWords, std::vector<std::string>{"scratch"});
}

TEST(ThesaurusUpdate, SettingsThatDifferMarkTheDocumentModified)
{
    const struct {
        std::string why;
        void (*edit)(ExtractionSettings&);
        bool modified;
        std::vector<std::string> messages;
    } cases[] = {
        {"confirmed unchanged", [](ExtractionSettings&) {}, false, {}},
        {"a pipeline setting", [](ExtractionSettings& s) { s.weightThreshold = 0.75; }, true, {}},
        // The settings are kept even though the rewrite they ask for is refused.
        {"a word-weight setting",
         [](ExtractionSettings& s) { s.frequencyOperation = 1; },
         true,
         {kIncompleteThesaurus}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        ThesaurusCaches thesaurus;
        PendingPhrases pending;
        ExtractionSettings settings;
        thesaurus.keywords = {{0.5, "network"}};
        ExtractionSettings edited = settings;
        row.edit(edited);
        CScriptedPrompts prompts;
        EXPECT_EQ(ApplyExtractionSettings(settings, thesaurus, edited, kNoDataSource, prompts), row.modified);
        EXPECT_EQ(settings, edited);
        EXPECT_EQ(prompts.MessageTexts(), row.messages);
        EXPECT_EQ(thesaurus.keywords[0].weight, 0.5);
    }
}

}  // namespace

#include "extraction/KeyphraseEvaluation.h"
#include "extraction/PhraseKey.h"

#include <gtest/gtest.h>

namespace {

TEST(PhraseKey, StemsLikeTheEvaluationsOfTheField)
{
    const struct {
        std::string_view phrase;
        std::string_view key;
    } cases[] = {
        {"Data Mining Systems", "data mine system"},
        {"caresses ponies ties", "caress poni tie"},            // -sses, -ies, and "ies" on four letters
        {"agreed plastered hoping hopping", "agre plaster hope hop"},  // -eed, -ed, -ing with e restored, doubles
        {"relational conditional rational", "relat condit ration"},
        {"generalization oscillator electricity", "gener oscil electr"},
        {"analogous adjustment effective", "analog adjust effect"},
        {"happy sky skies dying", "happi sky sky die"},          // y to i; the fixed irregular forms
        {"archaeology", "archaeolog"},                           // logi -> log
        {"is as a", "is as a"},                                  // one or two letters stay
        {"web-based user's T-cells", "web-bas user t-cell"},    // inner hyphens join; 's goes
        {"\xE2\x80\x9C" "quoted" "\xE2\x80\x9D and \xE2\x80\x94 dash", "quot and dash"},
        {"Übersetzung ÉCOLE Größe", "übersetzung école größe"},   // letters beyond ASCII lowered too
        {"   ", ""},
    };
    for (const auto& row : cases) EXPECT_EQ(PhraseKey(row.phrase), row.key) << row.phrase;
}

TEST(KeyphraseEvaluation, ScoresAHandCountedGoldSet)
{
    // Four gold keyphrases; "neural nets" is an equivalent wording; "Search Engines" repeats
    // "search engine" and is left out.
    const auto gold = ReadGoldKeyphrases("neural network | neural nets\r\nsearch engine\nSearch Engines\n\n"
                                         "keyphrase extraction\nabsent gold phrase\n");
    ASSERT_EQ(gold.size(), 4u);
    EXPECT_EQ(gold[0], (GoldKeyphrase{"neural network", "neural net"}));

    // Ranked predictions: the second stems like the first and is dropped before the cut.
    const auto keys = PredictionKeys({"Neural Nets", "neural net", "web page", "search engines", "data mining",
                                      "other", "keyphrase extraction"});
    ASSERT_EQ(keys.size(), 6u);

    const KeyphraseScores at5 = ScoreAt(keys, gold, 5);  // 2 of 5 predictions, 2 of 4 gold
    EXPECT_EQ(at5.matches, 2);
    EXPECT_DOUBLE_EQ(at5.precision, 0.4);
    EXPECT_DOUBLE_EQ(at5.recall, 0.5);
    EXPECT_DOUBLE_EQ(at5.f1, 2 * 0.4 * 0.5 / 0.9);
    const KeyphraseScores at10 = ScoreAt(keys, gold, 10);  // 3 of the 6 kept, 3 of 4 gold
    EXPECT_DOUBLE_EQ(at10.precision, 0.5);
    EXPECT_DOUBLE_EQ(at10.recall, 0.75);

    // A gold keyphrase matches once, however many of its wordings are predicted.
    EXPECT_EQ(ScoreAt({"neural network", "neural net"}, gold, 5).matches, 1);
    const KeyphraseScores none = ScoreAt({}, gold, 5);
    EXPECT_EQ(none.precision + none.recall + none.f1, 0);
}

TEST(KeyphraseEvaluation, FindsTheGoldKeyphrasesPresentInTheText)
{
    const std::string text = "Neural networks rank web-based pages.\nSearch\r\nengines index them.";
    const struct {
        std::string_view keyFile;
        bool present;
    } cases[] = {
        {"neural network", true},            // stems as the text's words do
        {"search engine", true},             // across a line end
        {"rank web-based page", true},
        {"web page", false},                 // "web-based" is one word
        {"network rank", true},
        {"neural net", false},               // whole words only
        {"engines search", false},           // in the text's order
        {"neural nets | web-based pages", true},  // any wording
        {"index them search", false},
    };
    for (const auto& row : cases) {
        const auto gold = ReadGoldKeyphrases(row.keyFile);
        EXPECT_EQ(GoldPresentIn(gold, text).size(), row.present ? 1u : 0u) << row.keyFile;
    }
    EXPECT_TRUE(GoldPresentIn(ReadGoldKeyphrases("neural network\n"), "").empty());
}

}  // namespace

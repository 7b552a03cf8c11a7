#include "extraction/KeyphraseFile.h"
#include "extraction/KeyphrasePipeline.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/RankingModel.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "support/FakeThesaurus.h"
#include "support/FixedDictionary.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WeightRanking.h"
#include "thesaurus/ThesaurusRows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// What an extraction fills in, a thesaurus and a folder for the documents, with the pipeline run on them.
class KeyphrasePipeline : public ::testing::Test {
protected:
    /// Runs the pipeline on noun-phrase candidates of the document `name` in the temp folder.
    CFileResult& Run(const std::vector<std::string>& terms, const std::string& name = "doc.txt", int termStyle = 2)
    {
        const std::string path = (folder.Path() / name).string();
        ExtractionContext context{dictionary, thesaurus, prompts, settings, thesaurusCaches, results, pending};
        RunKeyphrasePipeline(context,
                             termStyle == 2 ? GatherCandidates(dictionary, terms, settings.phraseLengthIndex)
                                            : std::vector<Candidate>{},
                             path);
        return *results.Find(path);
    }

    /// "text:weight" of each keyphrase, weights to two decimals.
    static std::string Rendered(const CFileResult& result)
    {
        std::string rendered;
        for (const CKeyphraseEntry* entry : result.keyphrases) {
            char weight[32];
            std::snprintf(weight, sizeof weight, "%.2f", entry->weight);
            rendered += (rendered.empty() ? "" : " | ") + entry->text + ":" + weight + (entry->isNew ? "*" : "");
        }
        return rendered;
    }

    CTempFolder folder;
    CFixedDictionary dictionary;
    CFakeThesaurus thesaurus;
    CScriptedPrompts prompts;
    ExtractionSettings settings = WeightRankingSettings();
    ThesaurusCaches thesaurusCaches;
    ExtractionResults results;
    PendingPhrases pending;
};

TEST_F(KeyphrasePipeline, PhraseWeightSumsEverySubPhrase)
{
    thesaurus.phrases = {{"data mining", 0.9}};
    thesaurus.words = {{"data", 0.5}};
    EXPECT_DOUBLE_EQ(PhraseWeight(thesaurus, "data mining", 2, 0.2), 2 * (0.5 + 0.9 + 0.2));
    EXPECT_EQ(thesaurus.lookups, 5) << "a phrase-table hit asks no word question";
    // three words: six sub-phrases
    EXPECT_DOUBLE_EQ(PhraseWeight(thesaurus, "a b c", 1, 0.1), 0.6);
}

TEST_F(KeyphrasePipeline, MultiplicationTakesTheGeometricMeanOfTheSubPhrases)
{
    thesaurus.phrases = {{"data mining", 0.9}};
    thesaurus.words = {{"data", 0.5}};
    const auto multiplied = [&](std::string_view text, int frequency, double missing) {
        return PhraseWeight(thesaurus, text, frequency, missing, PhraseWeightMethod::Multiplication);
    };
    // 2 x 3 x (0.5 x 0.9 x 0.2)^(1/3), below the 3.2 of Addition: the unknown "mining" pulls it down.
    EXPECT_NEAR(multiplied("data mining", 2, 0.2), 2 * 3 * std::cbrt(0.5 * 0.9 * 0.2), 1e-12);
    // Equal sub-phrase weights give what Addition gives, also over the 820 sub-phrases of 40 words,
    // whose product (0.1 to the 820th) is below the smallest double.
    EXPECT_NEAR(multiplied("a b c", 1, 0.1), PhraseWeight(thesaurus, "a b c", 1, 0.1), 1e-12);
    std::string forty = "w";
    for (int word = 1; word < 40; ++word) forty += " w" + std::to_string(word);
    EXPECT_NEAR(multiplied(forty, 1, 0.1), 82, 1e-9);
    // One sub-phrase weighing 0 (a recalculated word in no phrase) makes the whole weight 0.
    thesaurus.words = {{"data", 0}};
    EXPECT_EQ(multiplied("data mining", 2, 0.2), 0);
}

TEST_F(KeyphrasePipeline, PositionRankingFavoursPhrasesMetEarly)
{
    settings.ranking = static_cast<int>(KeyphraseRanking::Position);
    // Positions count the document's candidates once each, in first-occurrence order, after the
    // length filter has dropped "word": early 0, second 1, other 2, late 3. "late phrase" occurs
    // twice (weight 2 x 0.6 = 1.2) and ends equal to "early phrase": 1.2 / sqrt(4) = 0.6 / sqrt(1);
    // equal results keep first-occurrence order.
    EXPECT_EQ(Rendered(Run({"early phrase", "word", "second phrase", "other phrase", "late phrase", "late phrase"})),
              "early phrase:1.00* | late phrase:1.00* | second phrase:0.71* | other phrase:0.58*");
}

TEST_F(KeyphrasePipeline, LearnedRankingOrdersByTheModelAndNeedsOne)
{
    settings.ranking = static_cast<int>(KeyphraseRanking::Learned);
    EXPECT_THROW(Run({"data mining"}), DatabaseError) << "no model in the thesaurus database";

    // A model that only reads keyphraseness: the phrase that was a keyphrase before comes first,
    // whatever its frequency, and "Search Engines" finds the statistics of "search engine".
    CRankingModel::Features weights{};
    weights[5] = 1;  // keyphraseness
    thesaurus.model = CRankingModel(10, 0, weights, {{"search engin", {4, 3}}});
    const CFileResult& result = Run({"data mining", "data mining", "Search Engines"});
    ASSERT_EQ(result.keyphrases.size(), 2u);
    EXPECT_EQ(result.keyphrases[0]->text, "Search Engines");
    EXPECT_EQ(result.keyphrases[1]->frequency, 2);
    EXPECT_NEAR(result.keyphrases[1]->weight, 0.5 / (1 / (1 + std::exp(-std::log1p(3.0)))), 1e-9);
}

TEST_F(KeyphrasePipeline, FiltersMergesOrdersAndNormalises)
{
    dictionary.AddException("information retrieval");
    thesaurus.phrases = {{"search engine", 3.0}};
    thesaurusCaches.keyphrases = {{"s", 3.0, "Search Engine"}};
    CFileResult& result = Run({"Data Mining", "information retrieval", "query", "data mining", "search engine",
                               "a b c d e f", "web page", "data mining", "Information Retrieval"});
    // default length 2-5 drops "query" and the six-word phrase; the exception goes too, in any case
    EXPECT_EQ(Rendered(result), "search engine:1.00 | Data Mining:0.53* | web page:0.18*");
    EXPECT_EQ(result.keyphrases[1]->frequency, 3);
    ASSERT_EQ(result.keyphraseSets.size(), 1u);
    EXPECT_EQ(result.keyphraseSets[0], result.keyphrases);
    ASSERT_EQ(pending.newPhrases.size(), 2u);
    EXPECT_EQ(pending.newPhrases[0].text, "Data Mining");
}

TEST_F(KeyphrasePipeline, EqualWeightsKeepFirstOccurrenceOrder)
{
    settings.phraseLengthIndex = 0;
    EXPECT_EQ(Rendered(Run({"zeta", "alpha", "mid", "alpha"})), "alpha:1.00* | zeta:0.50* | mid:0.50*");
    // A count that cuts between equal weights keeps the earlier one.
    settings.thresholdMode = static_cast<int>(ThresholdMode::ByQuantity);
    settings.topCountIndex = 1;
    EXPECT_EQ(Rendered(Run({"beta", "gamma", "delta", "gamma"}, "b.txt")), "gamma:1.00* | beta:0.50*");
}

TEST_F(KeyphrasePipeline, ThresholdModes)
{
    const struct {
        int mode;
        int index;      ///< percentage or count index
        double weight;  ///< weight threshold
        int candidates;
        std::size_t kept;
    } cases[] = {
        {2, 0, 0, 5, 0},   // 10 % of 5 truncates to 0
        {2, 2, 0, 10, 3},  // 30 % of 10
        {2, 6, 0, 10, 7},  // 7 x 0.1 is a hair above 0.7: still 7
        {2, 9, 0, 7, 7},     {3, 9, 0, 12, 10},
        {3, 0, 0, 12, 1},    {1, 0, 1.0, 6, 1},  // only the best (1.0) passes a threshold of 1.0
        {1, 0, 0.45, 6, 4},                      // weights 1, 5/6, 4/6, 3/6, 2/6, 1/6
        {4, 4, 0.65, 10, 4},                     // top 50 % (1 .. 0.6), then at least 0.65
        {9, 0, 0, 6, 6},                         // an unknown mode keeps everything
    };
    for (const auto& row : cases) {
        SCOPED_TRACE("mode " + std::to_string(row.mode) + " index " + std::to_string(row.index));
        results.files.clear();
        settings.phraseLengthIndex = 0;
        settings.thresholdMode = row.mode;
        settings.topPercentageIndex = settings.combinedPercentageIndex = row.index;
        settings.topCountIndex = row.index;
        settings.weightThreshold = settings.combinedWeightThreshold = row.weight;
        // candidate k (from 0) occurs n - k times, so weights fall by 1/n steps
        std::vector<std::string> terms;
        for (int k = 0; k < row.candidates; ++k)
            for (int times = 0; times < row.candidates - k; ++times) terms.push_back("term" + std::to_string(k));
        EXPECT_EQ(Run(terms).keyphrases.size(), row.kept);
    }
}

TEST_F(KeyphrasePipeline, BestWeightOfZeroLeavesWeightsAsTheyAre)
{
    thesaurus.phrases = {{"zero", 0.0}, {"nil", 0.0}};
    settings.phraseLengthIndex = 0;
    EXPECT_EQ(Rendered(Run({"zero", "nil"})), "zero:0.00* | nil:0.00*");
}

TEST_F(KeyphrasePipeline, SamePathTwiceExtendsOneResult)
{
    settings.phraseLengthIndex = 0;
    Run({"first", "first"});
    CFileResult& result = Run({"second", "second", "second", "second"});
    EXPECT_EQ(results.files.size(), 1u);
    EXPECT_EQ(Rendered(result), "first:1.00* | second:0.80*") << "normalised against the list's first entry";
    EXPECT_EQ(result.keyphraseSets.size(), 2u);
    ASSERT_EQ(pending.newPhrases.size(), 2u);
    Run({"first"}, "other.txt");
    EXPECT_EQ(pending.newPhrases[0].paths.size(), 3u) << "every run appends its path";
}

TEST_F(KeyphrasePipeline, SingleWordModeWritesTheHeaderOnly)
{
    const CFileResult& result = Run({"data mining"}, "notes.txt", 1);
    EXPECT_TRUE(result.keyphrases.empty());
    EXPECT_EQ(ReadWholeFile(folder.Path() / "keyphrase_outputs" / "notes_keyphrase.txt"),
              "ORIGINAL FILE NAME: notes.txt\r\n\r\n\r\nKey Phrases: \r\n--------------\r\n");
}

TEST_F(KeyphrasePipeline, KeyphraseFileListsTheKeyphrasesBestFirst)
{
    thesaurus.words = {{"search", 1.0}};
    Run({"data mining", "search engine"}, "paper.txt");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "keyphrase_outputs" / "paper_keyphrase.txt"),
              "ORIGINAL FILE NAME: paper.txt\r\n\r\n\r\nKey Phrases: \r\n--------------\r\n"
              "search engine\r\ndata mining\r\n");
}

TEST_F(KeyphrasePipeline, UnwritableKeyphraseFileIsAFileError)
{
    folder.Write("keyphrase_outputs", "a file where the folder should be");
    EXPECT_THROW(Run({"data mining"}), FileError);
    EXPECT_EQ(results.files.size(), 1u) << "what was recorded stays";
}

TEST(KeyphraseFile, PathIsBesideTheDocument)
{
    const struct {
        std::string_view document;
        std::string_view file;
    } cases[] = {
        {"/docs/paper.txt", "/docs/keyphrase_outputs/paper_keyphrase.txt"},
        {"/docs/paper.htm", "/docs/keyphrase_outputs/paper_keyphrase.txt"},
        {"/docs/archive.tar.gz", "/docs/keyphrase_outputs/archive.tar_keyphrase.txt"},
        {"/a.b/readme", "/a.b/keyphrase_outputs/_keyphrase.txt"},
        {"/docs/README", "/docs/keyphrase_outputs/README_keyphrase.txt"},
    };
    for (const auto& row : cases) EXPECT_EQ(KeyphraseFilePath(row.document), row.file);
}

TEST(KeyphraseFile, NamesOfOneRunNeverCoincide)
{
    // Claimed in this order by one run: "document -> file (holder of the document's own name)".
    const struct {
        std::string_view document;
        std::string_view claim;
    } cases[] = {
        {"/d/report.txt", "/d/report.txt -> /d/keyphrase_outputs/report_keyphrase.txt"},
        {"/d/report.html", "/d/report.html -> /d/keyphrase_outputs/report.html_keyphrase.txt (/d/report.txt)"},
        // Its whole name is its stem: a number tells it apart.
        {"/d/report", "/d/report -> /d/keyphrase_outputs/report_2_keyphrase.txt (/d/report.txt)"},
        // Its own name is the one report.html was given.
        {"/d/report.html.txt",
         "/d/report.html.txt -> /d/keyphrase_outputs/report.html.txt_keyphrase.txt (/d/report.html)"},
        {"/e/report.htm", "/e/report.htm -> /e/keyphrase_outputs/report_keyphrase.txt"},
        {"/d/report.HTML", "/d/report.HTML -> /d/keyphrase_outputs/report.HTML_keyphrase.txt (/d/report.txt)"},
        // A document named twice keeps the file it was given.
        {"/d/report.html", "/d/report.html -> /d/keyphrase_outputs/report.html_keyphrase.txt (/d/report.txt)"},
        // Both have an empty stem.
        {"/a.b/readme", "/a.b/readme -> /a.b/keyphrase_outputs/_keyphrase.txt"},
        {"/a.b/notes", "/a.b/notes -> /a.b/keyphrase_outputs/notes_keyphrase.txt (/a.b/readme)"},
    };
    CKeyphraseFileNames names;
    for (const auto& row : cases) {
        const CKeyphraseFileNames::Claim claim = names.ClaimFor(std::string(row.document));
        const std::string holder = claim.holder.empty() ? "" : " (" + claim.holder + ")";
        EXPECT_EQ(std::string(row.document) + " -> " + claim.file + holder, row.claim);
    }
}

}  // namespace

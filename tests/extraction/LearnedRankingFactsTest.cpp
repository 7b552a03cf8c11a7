// What the learned ranking reads of a candidate, worked out by hand on one small paper read as
// extraction reads it.

#include "extraction/DocumentExtractor.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/RankingModel.h"
#include "support/FakeThesaurus.h"
#include "support/FixedDictionary.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "thesaurus/ThesaurusRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// With index 0 the test expects candidates of one word ("METHOD") up to five ("Adaptive grid
// scheduling of job").
constexpr int kAnyLength = 0;

TEST(LearnedRankingFacts, EveryFeatureOfACandidateOfAHandWorkedPaper)
{
    CTempFolder folder;
    // The layout decides the zones: the first line is the title, the text after ABSTRACT the
    // abstract, and "METHOD" a heading. The last line lies in none of the three, so the phrase it
    // repeats gains frequency but no zone.
    const auto path = folder.Write("paper.txt",
                                   "Grid Scheduling\n"
                                   "ABSTRACT\n"
                                   "Adaptive grid scheduling of job. QoS grid scheduling helps.\n"
                                   "1. METHOD\n"
                                   "Grid scheduling sorts job.\n");
    // Keys are lower case although the paper writes "QoS" and "Grid". The verbs "helps" and
    // "sorts" bound the phrases before them, and "adaptive" is the only adjective, which the
    // adjective count below relies on.
    const CFixedDictionary dictionary{{"grid", CFixedDictionary::Readings("n")},
                                      {"scheduling", CFixedDictionary::Readings("n")},
                                      {"adaptive", CFixedDictionary::Readings("a")},
                                      {"job", CFixedDictionary::Readings("n")},
                                      {"qos", CFixedDictionary::Readings("n")},
                                      {"helps", CFixedDictionary::Readings("v")},
                                      {"sorts", CFixedDictionary::Readings("v")},
                                      {"method", CFixedDictionary::Readings("n")}};
    CFakeThesaurus thesaurus;
    thesaurus.phrases = {{"grid scheduling", 0.9}};
    CScriptedPrompts prompts;
    ExtractionSettings settings;
    settings.ranking = static_cast<int>(KeyphraseRanking::Learned);
    settings.phraseLengthIndex = kAnyLength;
    ThesaurusCaches thesaurusCaches;
    // The cache holds the same phrase at the same weight as the fake thesaurus, so both sources
    // agree on 0.9.
    thesaurusCaches.keyphrases.push_back(CThesaurusPhrase{.weight = 0.9, .keyphrase = "grid scheduling"});
    ExtractionResults results;
    PendingPhrases pending;
    ExtractionContext context{dictionary, thesaurus, prompts, settings, thesaurusCaches, results, pending};

    CTextFileExtractor extractor(context, path.string(), {}, 2, 2, 1);
    ASSERT_TRUE(extractor.ReadCandidates());
    std::vector<Candidate> candidates = extractor.Candidates();
    // One empty entry for each candidate, matched by index: no candidate has a concept, hence
    // isConcept is false below.
    const std::vector<std::optional<ConceptRef>> noConcepts(candidates.size());
    const std::vector<CandidateFacts> facts = LearnedRankingFacts(context, candidates, noConcepts);

    std::map<std::string, std::size_t> indexOf;
    // Facts are looked up by the candidate's index, so this map leads from a text to its facts.
    // The assertions after it matter because operator[] would insert a missing text with index 0,
    // and the checks would then read the first candidate's facts.
    for (std::size_t i = 0; i < candidates.size(); ++i) indexOf[candidates[i].text] = i;
    ASSERT_TRUE(indexOf.contains("grid scheduling")) << "the form written most often";
    ASSERT_TRUE(indexOf.contains("QoS grid scheduling"));
    ASSERT_TRUE(indexOf.contains("Adaptive grid scheduling of job"));

    // "grid scheduling": in the title, twice in the abstract, once under the heading; inside
    // "Adaptive grid scheduling", "grid scheduling of job", "Adaptive grid scheduling of job" and
    // "QoS grid scheduling"; the thesaurus holds it at 0.9, and neither of its words.
    const std::size_t scheduling = indexOf["grid scheduling"];
    const CandidateFacts& fact = facts[scheduling];
    EXPECT_EQ(fact.frequency, 4);
    EXPECT_EQ(fact.firstPosition, 1u) << "after \"Grid\", the title's first sequence";
    EXPECT_EQ(fact.candidateCount, candidates.size());
    EXPECT_EQ(fact.words, 2);
    // The space counts: 4 letters, 1 space and 10 letters make 15.
    EXPECT_EQ(fact.characters, 15);
    EXPECT_EQ(fact.zones, kTitleZone | kAbstractZone);
    EXPECT_EQ(fact.nouns, 2);
    EXPECT_EQ(fact.adjectives, 0);
    EXPECT_FALSE(fact.pluralEnd);
    EXPECT_FALSE(fact.nounOfNoun);
    EXPECT_DOUBLE_EQ(fact.capitalised, 0);
    EXPECT_FALSE(fact.acronym);
    EXPECT_EQ(fact.containedIn, 4);
    EXPECT_TRUE(fact.inThesaurus);
    // The phrase brings its 0.9, and each of its two words, absent from the thesaurus, 0.2. The
    // sum 1.3 is the thesaurus_weight expected further down.
    EXPECT_DOUBLE_EQ(fact.thesaurusWeight, 0.2 + 0.9 + 0.2);
    EXPECT_FALSE(fact.isConcept);
    EXPECT_GT(fact.spread, 0.5);
    EXPECT_GT(fact.firstShare, 0) << "the title's \"Grid\" comes first";
    // Spread is the distance from the first occurrence to the last, so adding it to the first
    // share must give the last position.
    EXPECT_DOUBLE_EQ(fact.firstShare + fact.spread, fact.lastPosition);

    const CandidateFacts& qos = facts[indexOf["QoS grid scheduling"]];
    EXPECT_TRUE(qos.acronym);
    // One of the three words, "QoS", has capitals.
    EXPECT_DOUBLE_EQ(qos.capitalised, 1.0 / 3);
    EXPECT_EQ(qos.zones, kAbstractZone);
    EXPECT_EQ(qos.containedIn, 0);
    // "of" stands between two noun parts here, while the plain "grid scheduling" above is no such
    // phrase.
    EXPECT_TRUE(facts[indexOf["Adaptive grid scheduling of job"]].nounOfNoun);
    EXPECT_EQ(facts[indexOf["Adaptive grid scheduling of job"]].adjectives, 1);
    EXPECT_EQ(facts[indexOf["METHOD"]].zones, kHeadingZone);

    // Against statistics from 4 training documents, 1 of which had it, as a keyphrase; "grid" was
    // a candidate of 2 and a keyphrase of 1, "scheduling" a candidate of 3.
    CandidateFacts trained = fact;
    // Statistics are given as documents, then keyphrase documents. The word statistics follow the
    // order of the words, "grid" first, so the last entry belongs to the head word "scheduling".
    trained.statistics = {1, 1};
    trained.wordStatistics = {{2, 1}, {3, 0}};
    const CRankingModel::Features features = CRankingModel::FeaturesOf(trained, 4);
    std::map<std::string_view, double> named;
    // Names and values are parallel arrays; pairing them lets the expectations below hold whatever
    // the order of the features.
    for (std::size_t f = 0; f < CRankingModel::kFeatureCount; ++f) named[CRankingModel::FeatureNames()[f]] = features[f];
    // One is added above and below: (4 + 1) / (1 + 1).
    const double idf = std::log(5.0 / 2.0);
    // Counts are smoothed by one before a logarithm or a share is taken. Frequency 4 gives log(5),
    // and one keyphrase document in one document gives 1 / (1 + 1) = 0.5. "grid" has the share 1 /
    // (2 + 1), the largest of its words, while the head "scheduling" has 0 / (3 + 1) = 0. The
    // first position 1 is divided by the number of candidates.
    const std::map<std::string_view, double> expected{
        {"log_frequency", std::log(5.0)},
        {"idf", idf},
        {"tf_idf", std::log(5.0) * idf},
        {"first_position", 1.0 / static_cast<double>(candidates.size())},
        {"log_first_position", std::log(2.0)},
        {"keyphraseness", std::log(2.0)},
        {"keyphrase_share", 0.5},
        {"words", 2},
        {"spread", fact.spread},
        {"last_position", fact.lastPosition},
        {"characters", 15},
        {"in_title", 1},
        {"in_abstract", 1},
        {"in_heading", 0},
        {"adjectives", 0},
        {"nouns", 2},
        {"plural_end", 0},
        {"noun_of_noun", 0},
        {"capitalised", 0},
        {"acronym", 0},
        {"log_contained_in", std::log(5.0)},
        {"in_thesaurus", 1},
        {"thesaurus_weight", 1.3},
        {"concept", 0},
        {"whole_start", 0.5},  // "Adaptive" and "QoS" come before it in two of its runs
        {"whole_end", 1},
        {"word_idf_mean", (std::log(5.0 / 3) + std::log(5.0 / 4)) / 2},
        {"word_idf_max", std::log(5.0 / 3)},
        {"word_keyphrase_share_max", 1.0 / 3},
        {"head_keyphrase_share", 0},
        {"first_share", fact.firstShare},
        {"log_candidates", std::log1p(static_cast<double>(candidates.size()))},
    };
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        // Without this check a missing name would be inserted by operator[] as 0 and pass wherever
        // 0 is expected, as for "concept". It also keeps the map from growing before its size is
        // compared.
        ASSERT_TRUE(named.contains(name));
        EXPECT_NEAR(named[name], value, 1e-12);
    }
    // A feature added to the model without a value worked out here fails on this line.
    EXPECT_EQ(named.size(), expected.size());
}

}  // namespace

/*
 * Checks how phrases met one by one become candidates with a text, a frequency, zones and
 * positions. Phrases are added in the order of the document, and Candidates then gives the merged
 * result in the order of first appearance. The tests cover inflected forms merged or kept apart,
 * forms the user's dictionary excludes, the data collected from several occurrences, and the count
 * of longer candidates around a phrase. That count is a separate step, taken on the finished list.
 */
#include "extraction/CandidateGatherer.h"
#include "support/FixedDictionary.h"

#include <gtest/gtest.h>

namespace {

// Passed as the length setting, so phrases of one, two and three words all come through.
constexpr int kAnyLength = 0;

/// "text:frequency" of each candidate gathered from the phrases, in candidate order.
std::string Gathered(const std::vector<std::string_view>& phrases, bool mergeForms)
{
    // Declared before the gatherer that is given it, so it is destroyed after it. No word or
    // exception is added here, which leaves the merging to the words' own forms.
    const CFixedDictionary dictionary;
    CCandidateGatherer gatherer(dictionary, kAnyLength, mergeForms);
    for (const std::string_view phrase : phrases) gatherer.Add(phrase);
    std::string rendered;
    for (const Candidate& candidate : gatherer.Candidates())
        rendered += (rendered.empty() ? "" : " | ") + candidate.text + ":" + std::to_string(candidate.frequency);
    return rendered;
}

TEST(CandidateGatherer, InflectedFormsAreOneCandidateInTheirMostFrequentForm)
{
    // In the first row the form met twice gives the name, and the single one adds its count: 1 + 2
    // = 3. Apart does not mean letter for letter: "Data Mining" and "data mining" are one
    // candidate even then, with 3 occurrences, but it keeps the spelling met first instead of the
    // most frequent one.
    const struct {
        std::vector<std::string_view> phrases;
        std::string_view merged;
        std::string_view apart;
    } cases[] = {
        {{"UDDI registry", "UDDI registries", "UDDI registries"}, "UDDI registries:3",
         "UDDI registry:1 | UDDI registries:2"},
        // the tagger leaves some plurals unreduced; their stems still agree
        {{"Web services", "web service"}, "Web services:2", "Web services:1 | web service:1"},
        {{"Data Mining", "data mining", "data mining"}, "data mining:3", "Data Mining:3"},
        {{"system's architecture", "system architecture"}, "system's architecture:2",
         "system's architecture:1 | system architecture:1"},
        {{"real-time systems", "real-time system", "real-time system"}, "real-time system:3",
         "real-time systems:1 | real-time system:2"},
        // a hyphen joins words into one: the spaced form is another phrase
        {{"real-time system", "real time system"}, "real-time system:1 | real time system:1",
         "real-time system:1 | real time system:1"},
        // equal counts: the form met first
        {{"grid job", "grid jobs"}, "grid job:2", "grid job:1 | grid jobs:1"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.phrases.front());
        // The same phrases go through both modes, so a row shows exactly what merging changes.
        EXPECT_EQ(Gathered(row.phrases, true), row.merged);
        EXPECT_EQ(Gathered(row.phrases, false), row.apart);
    }
}

TEST(CandidateGatherer, AnExceptionFormOfAMergedCandidateIsLeftOutAlone)
{
    // An excluded form neither gives its name nor its count. In the second row "UDDI registries"
    // occurs twice and would win by frequency, yet "UDDI registry" is left with its own single
    // occurrence.
    const struct {
        std::vector<std::string_view> phrases;
        std::string_view merged;
    } cases[] = {
        {{"UDDI registries", "UDDI registry", "UDDI registry"}, "UDDI registry:2"},
        {{"UDDI registry", "UDDI registries", "UDDI registries"}, "UDDI registry:1"},
        {{"UDDI REGISTRIES", "uddi registry"}, "uddi registry:1"},  // an exception holds in any case
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.phrases.front());
        CFixedDictionary dictionary;
        dictionary.AddException("UDDI registries");
        CCandidateGatherer gatherer(dictionary, kAnyLength, true);
        for (const std::string_view phrase : row.phrases) gatherer.Add(phrase);
        // No separator is put between candidates, as a row expects a single one; a second would
        // run on behind it and fail the comparison.
        std::string rendered;
        for (const Candidate& candidate : gatherer.Candidates())
            rendered += candidate.text + ":" + std::to_string(candidate.frequency);
        EXPECT_EQ(rendered, row.merged);
    }
}

TEST(CandidateGatherer, MergedCandidatesKeepTheirFirstPlaceAndGatherZonesAndPositions)
{
    const CFixedDictionary dictionary;
    CCandidateGatherer gatherer(dictionary, kAnyLength, true);
    // A zone holds for the phrases added after it, until the next call.
    gatherer.SetZones(kTitleZone);
    // This occurrence brings its tags along, while the later ones are plain strings. The merged
    // candidate has to keep these.
    gatherer.Add(PhraseOccurrence{"grid jobs", "Noun N(Plural)"});
    gatherer.SetZones(kBodyZone);
    gatherer.Add("scheduler");
    gatherer.Add("grid job");
    gatherer.SetZones(kHeadingZone);
    gatherer.Add("Grid Jobs");
    // Four phrases were added, at positions 0 to 3. The three forms of "grid job" take 0, 2 and 3,
    // and "scheduler" takes 1.
    const std::vector<Candidate> candidates = gatherer.Candidates();
    // The checks below index two candidates, so another count must end the test here.
    ASSERT_EQ(candidates.size(), 2u);
    const Candidate& jobs = candidates[0];
    EXPECT_EQ(jobs.firstPosition, 0u);
    EXPECT_EQ(jobs.frequency, 3);
    // The zones of the occurrences are combined. "grid job" was met in the body, which leaves no
    // mark of its own in the expected value.
    EXPECT_EQ(jobs.zones, kTitleZone | kHeadingZone);
    EXPECT_EQ(jobs.tags, "Noun N(Plural)") << "the tags of the first occurrence";
    // From the first position to the last is 3 - 0, divided by the 4 phrases added.
    EXPECT_DOUBLE_EQ(jobs.spread, 3.0 / 4);
    EXPECT_DOUBLE_EQ(jobs.lastPosition, 3.0 / 4);
    EXPECT_EQ(candidates[1].zones, kBodyZone);
}

TEST(CandidateGatherer, ContainmentCountsTheLongerCandidatesHoldingAPhraseInARow)
{
    const CFixedDictionary dictionary;
    CCandidateGatherer gatherer(dictionary, kAnyLength, true);
    // "management" lies within three longer candidates and "resource" within two. "adaptive
    // management" lies in none, since in "adaptive resource management" another word stands
    // between its two.
    for (const char* phrase : {"adaptive resource management", "resource management", "resource managers",
                               "management", "resource", "adaptive management"})
        gatherer.Add(phrase);
    std::vector<Candidate> candidates = gatherer.Candidates();
    // Fills containedIn in the list itself, so it must run after the last phrase: "adaptive
    // management" comes last and still counts for "management".
    CountContainment(candidates);
    std::string rendered;
    for (const Candidate& candidate : candidates)
        rendered += candidate.text + ":" + std::to_string(candidate.containedIn) + " ";
    // "resource managers" stems as "resource management" does, so it is that candidate
    EXPECT_EQ(rendered,
              "adaptive resource management:0 resource management:1 management:3 resource:2 adaptive management:0 ");
}

}  // namespace

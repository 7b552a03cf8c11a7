/*
 * Checks that phrases found in a document are recognized as labels of the concepts in a controlled
 * vocabulary. ConceptKey reduces a phrase to the base forms of its words, so that a plural in the
 * text can meet a singular label. The other tests run the whole keyphrase pipeline over given
 * terms, with a fake thesaurus that holds the vocabulary. They follow a match into the results,
 * the pending phrases and the keyphrase file, and check that several labels of one concept end as
 * one keyphrase.
 */
#include <gtest/gtest.h>

#include "extraction/KeyphraseFile.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/KeyphrasePipeline.h"
#include "platform/Files.h"
#include "support/FakeThesaurus.h"
#include "support/FixedDictionary.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WeightRanking.h"
#include "thesaurus/ThesaurusRows.h"
#include "views/KeyphraseTree.h"
#include "vocabulary/ConceptKey.h"
#include "vocabulary/Vocabulary.h"

namespace {

/// Nouns the dictionary knows, with one irregular plural.
CFixedDictionary Nouns()
{
    CFixedDictionary dictionary;
    // "series" and "bus" end in s in the singular, so they show whether a known word is left whole
    // instead of being cut as a plural.
    for (const char* noun : {"registry", "grid", "computing", "computer", "class", "library", "series", "bus"})
        dictionary.Add(noun, CFixedDictionary::Readings("n"));
    dictionary.Add("digital", CFixedDictionary::Readings("a"));
    dictionary.Add("mice", CFixedDictionary::Irregular("n", "mouse"));
    return dictionary;
}

/// grid computing (alt "grids", hidden "grid computting", notation 004.36) and metadata registry
/// (labels in English and Finnish).
CVocabulary Vocabulary()
{
    // The order of the labels counts for nothing in these tests except where they say so; the role
    // tells which label is shown and which ones are just matched.
    CVocabulary vocabulary;
    Concept& grid = vocabulary.Entry("http://example.org/grid");
    grid.labels = {{LabelRole::Preferred, "en", "grid computing", ""},
                   {LabelRole::Alternative, "en", "grids", ""},
                   {LabelRole::Hidden, "en", "grid computting", ""},
                   {LabelRole::Notation, "", "004.36", ""}};
    Concept& registry = vocabulary.Entry("http://example.org/registry");
    // The Finnish label comes first, yet the tests expect the one without a language, "Metadata
    // registry", to be shown.
    registry.labels = {{LabelRole::Preferred, "fi", "metatietorekisteri", ""},
                       {LabelRole::Preferred, "", "Metadata registry", ""}};
    // A scheme carries a label as concepts do. "volunteer computing" contains this one and is
    // still expected to count as new.
    Concept& scheme = vocabulary.Entry("http://example.org/scheme");
    scheme.isScheme = true;
    scheme.labels = {{LabelRole::Preferred, "en", "computing", ""}};
    return vocabulary;
}

TEST(ConceptKey, APhraseIsKeyedByTheBaseFormsOfItsWords)
{
    const CFixedDictionary dictionary = Nouns();
    // "mice" needs the irregular entry and "Digital  Libraries" loses its capitals and its double
    // space. "unknownwords" is not in the dictionary, so its final s stays: without a known base
    // form nothing is cut.
    const std::pair<const char*, const char*> keys[] = {
        {"Registries", "registry"},
        {"classes", "class"},
        {"buses", "bus"},
        {"series", "series"},
        {"mice", "mouse"},
        {"computing", "computing"},
        {"Digital  Libraries", "digital library"},
        {"grids", "grid"},
        {"unknownwords", "unknownwords"},
    };
    for (const auto& [phrase, key] : keys) EXPECT_EQ(ConceptKey(dictionary, phrase), key) << phrase;
}

class ConceptsInExtraction : public ::testing::Test {
protected:
    // The fake thesaurus works with the fixture's own dictionary, so both sides reduce words in
    // the same way.
    void SetUp() override { thesaurus.dictionary = &dictionary; }

    // Runs the pipeline on the terms as if they had been found in doc.txt, and returns the result
    // stored for that path. The settings are read here, so a test must change them before the
    // call.
    CFileResult& Run(const std::vector<std::string>& terms)
    {
        const std::string path = (folder.Path() / "doc.txt").string();
        // Built anew for each run, but around members of the fixture: results and pending phrases
        // outlive the call, and a second run in the same test adds to what the first one left.
        ExtractionContext context{dictionary, thesaurus, prompts, settings, thesaurusCaches, results, pending};
        RunKeyphrasePipeline(context, GatherCandidates(dictionary, terms, settings.phraseLengthIndex), path);
        // Refers into results, so it must not be used once results.files has been cleared.
        return *results.Find(path);
    }

    CTempFolder folder;
    CFixedDictionary dictionary = Nouns();
    CFakeThesaurus thesaurus;
    CScriptedPrompts prompts;
    ExtractionSettings settings = WeightRankingSettings();
    ThesaurusCaches thesaurusCaches;
    ExtractionResults results;
    PendingPhrases pending;
};

TEST_F(ConceptsInExtraction, AConceptsLabelIsAKnownKeyphraseShownByItsPreferredLabel)
{
    thesaurus.vocabulary = Vocabulary();
    settings.phraseLengthIndex = 0;  // any length
    const CFileResult& result = Run({"grids", "grids", "metadata registries", "volunteer computing"});
    ASSERT_EQ(result.keyphrases.size(), 3u);
    std::vector<std::string> items;
    // Renders an entry as its own phrase, the label shown and a mark for new ones. For "grids"
    // that is "grids|grid computing  (found: grids)".
    for (const CKeyphraseEntry* entry : result.keyphrases)
        items.push_back(PhraseOfItem(KeyphraseItemText(*entry)) + "|" + KeyphraseLabel(*entry) +
                        (entry->isNew ? "|new" : ""));
    // Sorted because the order of the keyphrases is not what this test checks.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"grids|grid computing  (found: grids)",
                                               "metadata registries|Metadata registry  (found: metadata registries)",
                                               "volunteer computing|volunteer computing|new"}))
        << "an item's phrase is the words found, as the results and pending phrases know them";
    ASSERT_EQ(pending.newPhrases.size(), 1u);
    EXPECT_EQ(pending.newPhrases[0].text, "volunteer computing") << "only the phrase new to both is pending";
    const auto file = ReadWholeFile(KeyphraseFilePath(result.path));
    ASSERT_TRUE(file);
    // The line breaks on both sides make sure the label fills a whole line, without the "(found:
    // ...)" part.
    EXPECT_NE(file->find("\r\ngrid computing\r\n"), std::string::npos) << "the file shows the label: " << *file;

    settings.vocabularyOnly = 1;
    // The next run uses the same path, so the earlier result has to go first. From here on the
    // reference result is no longer valid.
    results.files.clear();
    const CFileResult& controlled = Run({"grids", "metadata registries", "volunteer computing"});
    ASSERT_EQ(controlled.keyphrases.size(), 2u);
    // Both entries that are left stand for a concept; "volunteer computing" belongs to none and is
    // dropped.
    EXPECT_TRUE(controlled.keyphrases[0]->standsFor && controlled.keyphrases[1]->standsFor);

    thesaurus.vocabulary.reset();
    results.files.clear();
    EXPECT_TRUE(Run({"grids"}).keyphrases.empty()) << "vocabulary-only without a vocabulary keeps nothing";
}

TEST_F(ConceptsInExtraction, CandidatesStandingForOneConceptAreOneKeyphrase)
{
    thesaurus.vocabulary = Vocabulary();
    settings.phraseLengthIndex = 0;  // any length
    // "grids" is an alternative label and "grid computing" the preferred one of the same concept,
    // while "volunteer computing" shows that other phrases stay separate.
    const CFileResult& result = Run({"grids", "volunteer computing", "grid computing", "grids"});
    ASSERT_EQ(result.keyphrases.size(), 2u);
    // Picks the entry that stands for a concept, so the test does not depend on which keyphrase
    // ranks first.
    const CKeyphraseEntry* grid = result.keyphrases[0]->standsFor ? result.keyphrases[0] : result.keyphrases[1];
    EXPECT_EQ(grid->text, "grids") << "the first form found stays";
    // Two occurrences of "grids" and one of "grid computing" make 3.
    EXPECT_EQ(grid->frequency, 3) << "the other label's occurrences count for the concept";
}

}  // namespace

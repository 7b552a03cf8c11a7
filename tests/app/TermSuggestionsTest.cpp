/*
 * Checks SuggestTerms, which gathers the keyphrases of several documents that a vocabulary lacks
 * and gives each its counts, a weight and its broader and narrower concepts. Such neighbours come
 * from two sources: words shared with a concept's labels, and documents in which phrase and
 * concept occur together. The first test is mainly about words and the second about documents.
 * Both fill ExtractionResults by hand, so no text is read or tagged.
 */
#include "app/TermSuggestions.h"
#include "support/FixedDictionary.h"
#include "vocabulary/Vocabulary.h"

#include <gtest/gtest.h>

namespace {

/// Three documents' keyphrases, worked by hand against a vocabulary of "grid computing" (alt
/// "grids") and "computing".
TEST(TermSuggestions, PhrasesTheVocabularyLacksRankedAcrossDocumentsWithTheirNeighbours)
{
    // The nouns are listed so that forms such as "grids" and "grid" can meet in one base form.
    CFixedDictionary dictionary;
    for (const char* noun : {"grid", "computing", "volunteer", "middleware", "cloud"})
        dictionary.Add(noun, CFixedDictionary::Readings("n"));
    CVocabulary vocabulary;
    Concept& grid = vocabulary.Entry("urn:grid");
    grid.labels = {{LabelRole::Preferred, "en", "grid computing", ""}, {LabelRole::Alternative, "en", "grids", ""}};
    vocabulary.Entry("urn:computing").labels = {{LabelRole::Preferred, "en", "computing", ""}};

    ExtractionResults results;
    // Weights halve down the list: 1, 0.5, 0.25. With firstIsConcept the first phrase is tied to
    // the grid concept, as if it had already been recognised as one of its labels.
    const auto document = [&](std::vector<std::pair<std::string, int>> phrases, bool firstIsConcept = false) {
        CFileResult& result = *results.files.emplace_back(std::make_unique<CFileResult>("doc"));
        double weight = 1;
        for (const auto& [text, frequency] : phrases) {
            CKeyphraseEntry* entry = result.NewEntry({frequency, true, weight, text});
            if (firstIsConcept && weight == 1) entry->standsFor = ConceptRef{"urn:grid", "grid computing", ""};
            result.keyphrases.push_back(entry);
            weight /= 2;
        }
    };
    // "cloud" has frequencies 5 + 1 = 6 with weights 0.5 and 1, and "grid middleware" 1 + 2 = 3
    // with 0.25 and 0.5. The expected 1.00 and 0.50 are the larger weight of each pair, not a sum
    // or a mean.
    document({{"grids", 4}, {"Volunteer Grid Computing", 2}, {"grid middleware", 1}}, true);
    document({{"volunteer grid computing", 3}, {"cloud", 5}});
    document({{"cloud", 1}, {"grid middleware", 2}});

    const auto rendered = [](const std::vector<TermSuggestion>& suggestions) {
        std::vector<std::string> lines;
        for (const TermSuggestion& suggestion : suggestions) {
            std::string line = suggestion.phrase + " " + std::to_string(suggestion.documents) + "/" +
                               std::to_string(suggestion.frequency) + "/" + std::to_string(suggestion.weight).substr(0, 4);
            for (const ConceptRef& ref : suggestion.broader) line += " <" + ref.uri;
            for (const ConceptRef& ref : suggestion.narrower) line += " >" + ref.uri;
            lines.push_back(line);
        }
        return lines;
    };
    // The grid concept is a keyphrase of the first document only, and that document also holds
    // "Volunteer Grid Computing". By documents alone the share would be 1/1 and the concept would
    // fall below the phrase; the shared words place it above.
    EXPECT_EQ(rendered(SuggestTerms(results, vocabulary, dictionary, "en", 1, 0.8)),
              (std::vector<std::string>{
                  "cloud 2/6/1.00",
                  "Volunteer Grid Computing 2/5/1.00 <urn:grid <urn:computing",
                  "grid middleware 2/3/0.50 <urn:grid",
              }))
        << "the concept's own keyphrase is no suggestion; both forms of one phrase are taken together; "
           "\"grids\" lies inside \"grid middleware\" in base form, and the words' relation stands where the "
           "documents would make grid computing narrower";
    // With a minimum of three documents nothing is left, as the three phrases have two each.
    EXPECT_EQ(rendered(SuggestTerms(results, vocabulary, dictionary, "en", 3, 0.8)), std::vector<std::string>{});

    // This label contains the whole suggested phrase and adds a word, so here the concept is the
    // narrower of the two.
    vocabulary.Entry("urn:volunteer").labels = {{LabelRole::Preferred, "en", "volunteer grid computing network", ""}};
    const auto withNarrower = SuggestTerms(results, vocabulary, dictionary, "en", 2, 0.8);
    ASSERT_EQ(withNarrower.size(), 3u);
    ASSERT_EQ(withNarrower[1].narrower.size(), 1u);
    EXPECT_EQ(withNarrower[1].narrower[0].uri, "urn:volunteer");
}

/// Four documents: "distributed systems" (a concept) is a keyphrase of three, "cloud" of two of
/// them, "edge devices" of one of them, "peer review" of two others.
TEST(TermSuggestions, ConceptsOfTheSameDocumentsAreNeighboursAsTheHierarchySubsumesTerms)
{
    const CFixedDictionary dictionary;
    CVocabulary vocabulary;
    vocabulary.Entry("urn:distributed").labels = {{LabelRole::Preferred, "en", "distributed systems", ""}};
    const ConceptRef distributed{"urn:distributed", "distributed systems", ""};
    ExtractionResults results;
    const auto document = [&](std::vector<std::string> phrases) {
        CFileResult& result = *results.files.emplace_back(std::make_unique<CFileResult>("doc"));
        for (const std::string& text : phrases) {
            CKeyphraseEntry* entry = result.NewEntry({1, true, 1.0, text});
            if (text == "distributed systems") entry->standsFor = distributed;
            result.keyphrases.push_back(entry);
        }
    };
    // "cloud" shares both of its documents with the concept, 2/2, while the concept shares 2/3 of
    // its own with "cloud". Only the first share reaches 0.8, so the concept is broader and not
    // narrower as well. "peer review" shares 1/2.
    document({"distributed systems", "cloud", "edge devices"});
    document({"distributed systems", "cloud"});
    document({"distributed systems", "peer review"});
    document({"peer review"});

    const auto suggestions = SuggestTerms(results, vocabulary, dictionary, "en", 1, 0.8);
    ASSERT_EQ(suggestions.size(), 3u);
    const auto neighbours = [&](std::string_view phrase) {
        for (const TermSuggestion& suggestion : suggestions)
            if (suggestion.phrase == phrase) return std::make_pair(suggestion.broader, suggestion.narrower);
        // A phrase that is missing would otherwise look just like one without neighbours, since
        // both give two empty lists.
        ADD_FAILURE() << phrase;
        return std::pair<std::vector<ConceptRef>, std::vector<ConceptRef>>();
    };
    using Refs = std::vector<ConceptRef>;
    EXPECT_EQ(neighbours("cloud"), std::make_pair(Refs{distributed}, Refs{})) << "all its documents hold the concept";
    EXPECT_EQ(neighbours("edge devices"), std::make_pair(Refs{distributed}, Refs{}));
    EXPECT_EQ(neighbours("peer review"), std::make_pair(Refs{}, Refs{})) << "half of its documents is too few";
}

}  // namespace

#include "app/TermSuggestions.h"
#include "support/FixedDictionary.h"
#include "vocabulary/Vocabulary.h"

#include <gtest/gtest.h>

namespace {

/// Three documents' keyphrases, worked by hand against a vocabulary of "grid computing" (alt
/// "grids") and "computing".
TEST(TermSuggestions, PhrasesTheVocabularyLacksRankedAcrossDocumentsWithTheirNeighbours)
{
    CFixedDictionary dictionary;
    for (const char* noun : {"grid", "computing", "volunteer", "middleware", "cloud"})
        dictionary.Add(noun, CFixedDictionary::Readings("n"));
    CVocabulary vocabulary;
    Concept& grid = vocabulary.Entry("urn:grid");
    grid.labels = {{LabelRole::Preferred, "en", "grid computing", ""}, {LabelRole::Alternative, "en", "grids", ""}};
    vocabulary.Entry("urn:computing").labels = {{LabelRole::Preferred, "en", "computing", ""}};

    ExtractionResults results;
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
    EXPECT_EQ(rendered(SuggestTerms(results, vocabulary, dictionary, "en", 1)),
              (std::vector<std::string>{
                  "cloud 2/6/1.00",
                  "Volunteer Grid Computing 2/5/1.00 <urn:grid <urn:computing",
                  "grid middleware 2/3/0.50 <urn:grid",
              }))
        << "the concept's own keyphrase is no suggestion; both forms of one phrase are taken together; "
           "\"grids\" lies inside \"grid middleware\" in base form";
    EXPECT_EQ(rendered(SuggestTerms(results, vocabulary, dictionary, "en", 3)), std::vector<std::string>{});

    vocabulary.Entry("urn:volunteer").labels = {{LabelRole::Preferred, "en", "volunteer grid computing network", ""}};
    const auto withNarrower = SuggestTerms(results, vocabulary, dictionary, "en", 2);
    ASSERT_EQ(withNarrower.size(), 3u);
    ASSERT_EQ(withNarrower[1].narrower.size(), 1u);
    EXPECT_EQ(withNarrower[1].narrower[0].uri, "urn:volunteer");
}

}  // namespace

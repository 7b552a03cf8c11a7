/*
 * Stands in for the thesaurus in tests, answering from members that the test fills in directly.
 * Weight questions go through Find, which counts them and can be made to fail; the ranking model
 * and the vocabulary are optional and are neither counted nor affected by `failing`. ConceptsOf
 * works out its answer from the vocabulary's labels at each call, so a change to the vocabulary
 * shows at once.
 */
#pragma once

#include "extraction/RankingModel.h"
#include "extraction/ThesaurusLookup.h"
#include "platform/Errors.h"
#include "vocabulary/ConceptKey.h"
#include "vocabulary/Vocabulary.h"

#include <algorithm>
#include <map>
#include <string>

/// Thesaurus lookups from two fixed tables (exact matching), counting the questions asked.
class CFakeThesaurus final : public IThesaurusLookup {
public:
    // `std::less<>` lets a string_view be looked up without building a string first.
    std::map<std::string, double, std::less<>> phrases;
    std::map<std::string, double, std::less<>> words;
    bool failing = false;  ///< every lookup throws DatabaseError, as a lost connection would
    int lookups = 0;

    std::optional<double> PhraseWeight(std::string_view phrase) override { return Find(phrases, phrase); }
    std::optional<double> WordWeight(std::string_view word) override { return Find(words, word); }
    // The pointer leads into `model`, so it holds only while that member keeps its value.
    const CRankingModel* RankingModel() override { return model ? &*model : nullptr; }
    bool HoldsVocabulary() override { return vocabulary.has_value(); }
    /// The concepts of `vocabulary` by the keys of their labels under `dictionary`, as the label table
    /// keeps them.
    std::unordered_map<std::string, ConceptRef> ConceptsOf(const std::vector<std::string>& keys,
                                                           std::string_view language) override
    {
        std::unordered_map<std::string, ConceptRef> found;
        // Both `vocabulary` and `dictionary` must be set before this call, as neither is checked
        // here.
        for (const Concept& entry : vocabulary->Entries()) {
            const auto shown = ShownAs(entry, language);
            if (entry.isScheme || !shown) continue;
            for (const ConceptLabel& label : entry.labels) {
                // Notations and titles are not names to look a concept up by, so they give no key.
                if (label.role == LabelRole::Notation || label.role == LabelRole::Title) continue;
                const std::string key = ConceptKey(*dictionary, label.text);
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
                const auto [stored, added] = found.try_emplace(key, *shown);
                // When concepts share a key, the smallest URI wins whatever their order: "u/1"
                // replaces "u/2" but is not replaced by it.
                if (!added && shown->uri < stored->second.uri) stored->second = *shown;
            }
        }
        return found;
    }

    std::optional<CRankingModel> model;
    std::optional<CVocabulary> vocabulary;
    const IDictionary* dictionary = nullptr;  ///< keys the vocabulary's labels

private:
    std::optional<double> Find(const std::map<std::string, double, std::less<>>& table, std::string_view key)
    {
        // Counted before the failure, so a lookup that throws is included.
        ++lookups;
        if (failing) throw DatabaseError("[unixODBC]connection lost", "08S01");
        const auto found = table.find(key);
        // No value means that the text is not in the table, which differs from a stored weight of
        // 0.
        return found == table.end() ? std::nullopt : std::optional<double>(found->second);
    }
};

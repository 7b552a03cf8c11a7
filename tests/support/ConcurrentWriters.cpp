/*
 * Supplies the input and the final check for tests in which several writers fill one thesaurus.
 * GeneratedDocument makes the text to be extracted, AnnouncedPhrases picks the new phrases out of
 * the resulting JSON, and ExpectMergedThesaurus compares those phrases with the stored rows. The
 * last step belongs after the writers are done, since it expects the weights to fit exactly the
 * rows it reads.
 */
#include "support/ConcurrentWriters.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

#include "platform/Ports.h"
#include "text/CaseInsensitiveMap.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusUpdate.h"

std::string GeneratedDocument(std::uint32_t seed)
{
    static const char* const adjectives[] = {"neural", "fast", "sparse", "robust", "adaptive", "hidden", "global"};
    static const char* const nouns[] = {"network", "index",  "cache",  "query",     "model",  "graph",  "filter",
                                        "parser",  "matrix", "kernel", "thesaurus", "corpus", "vector", "tree"};
    std::string text;
    for (int sentence = 0; sentence < 12; ++sentence) {
        const auto next = [&](std::size_t count) {
            // The product wraps at 32 bits, which is defined for unsigned numbers, so a seed gives
            // the same document on each run. Seed 0 becomes 1013904223; its upper half is 15470,
            // which leaves 0 when divided by 7, so the text begins "The neural".
            seed = seed * 1664525u + 1013904223u;
            // The upper bits are used because the lowest bits of such a generator repeat after
            // very few steps.
            return (seed >> 16) % count;
        };
        text += "The ";
        text += adjectives[next(std::size(adjectives))];
        text += ' ';
        text += nouns[next(std::size(nouns))];
        text += ' ';
        text += nouns[next(std::size(nouns))];
        text += " improves the ";
        text += nouns[next(std::size(nouns))];
        text += ' ';
        text += nouns[next(std::size(nouns))];
        text += ". ";
    }
    return text;
}

std::vector<std::string> AnnouncedPhrases(const std::string& json)
{
    std::vector<std::string> phrases;
    constexpr std::string_view kText = "{\"text\": \"";
    // This is a plain text search, not a JSON parser: it needs this exact spacing and phrases
    // without quotes in them.
    for (auto at = json.find(kText); at != std::string::npos; at = json.find(kText, at + 1)) {
        const auto start = at + kText.size();
        const auto end = json.find('"', start);
        const auto close = json.find('}', end);
        // Looking only as far as the object's closing brace keeps the mark of a later phrase from
        // being taken for this one.
        if (json.substr(end, close - end).find("\"new\": true") != std::string::npos)
            phrases.push_back(json.substr(start, end - start));
    }
    return phrases;
}

ThesaurusCaches ExpectMergedThesaurus(const std::string& connectionString, const std::vector<std::string>& announced,
                                      const WordWeightRule& rule)
{
    ThesaurusCaches rows;
    ReadThesaurusTables(connectionString, rows.keywords, rows.keyphrases);
    CCaseInsensitiveMap<int> phraseRows;
    // TryEmplace gives the count already stored or a new 0, so rows that differ only in case raise
    // the same count.
    for (const CThesaurusPhrase& phrase : rows.keyphrases) ++phraseRows.TryEmplace(phrase.keyphrase, 0);
    CCaseInsensitiveMap<int> wordRows;
    for (const CThesaurusWord& word : rows.keywords) ++wordRows.TryEmplace(word.keyword, 0);
    for (const std::string& phrase : announced) {
        // A phrase that is absent gives null, which is reported as stored 0 times.
        const int* stored = phraseRows.Find(phrase);
        EXPECT_TRUE(stored && *stored == 1) << phrase << " is stored " << (stored ? *stored : 0) << " times";
    }
    // Rows "Index" and "index" would share one entry, giving a size of 1 against 2 rows.
    EXPECT_EQ(phraseRows.Size(), rows.keyphrases.size()) << "a phrase is stored twice";
    EXPECT_EQ(wordRows.Size(), rows.keywords.size()) << "a keyword is stored twice";

    // The recalculation works on a copy, so the weights as stored remain for the comparison, which
    // pairs the rows by position.
    ThesaurusCaches serial = rows;
    CNullProgress progress;
    RecalculateWeights(serial, rule, progress);
    // The SQLite driver stores 15 significant digits of a weight.
    for (std::size_t i = 0; i < rows.keywords.size(); ++i)
        EXPECT_NEAR(rows.keywords[i].weight, serial.keywords[i].weight, 1e-12) << rows.keywords[i].keyword;
    for (std::size_t i = 0; i < rows.keyphrases.size(); ++i)
        EXPECT_NEAR(rows.keyphrases[i].weight, serial.keyphrases[i].weight, 1e-12) << rows.keyphrases[i].keyphrase;
    return rows;
}

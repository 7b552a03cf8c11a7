/*
 * Tests how a dictionary answer becomes the class and base form of a word. CFixedDictionary holds
 * entries written by hand, so each test sets scores, flags and irregular bases exactly, and it
 * counts the lookups made. Tagged() runs TagFromDictionary on one word and folds the outcome into
 * a short string that the table of cases compares.
 */
#include "support/FixedDictionary.h"
#include "text/PosLookup.h"

#include <gtest/gtest.h>

namespace {

using Fixed = CFixedDictionary;

/// "class/base" after TagFromDictionary, with "?" for an ambiguous word and "!" when it returned false.
std::string Tagged(const IDictionary& dictionary, std::string_view text)
{
    CWordInf word(text);
    // This call writes the class, base and ambiguity into the word, so it has to come before they
    // are read below.
    const bool unambiguous = TagFromDictionary(dictionary, word);
    return std::string(Label(word.Class())) + "/" + std::string(word.Base()) + (word.Ambiguous() ? "?" : "") +
           (unambiguous ? "" : "!");
}

TEST(PosLookup, TagFromDictionaryReadsScoresFlagsAndIrregularForms)
{
    // For irregular forms any adjective score wins, so "mixed" with 3, 2, 1 becomes an adjective.
    // Otherwise the verb needs strictly more than the noun: 3 against 4 gives a verb, 4 against 4
    // a noun. A score byte of 200 reads as -56 when signed and so counts as no reading.
    const Fixed dictionary{
        {"tie", Fixed::Readings("n5v5")},                                   // tie goes to the earlier class
        {"run", Fixed::Readings("n2v9")},
        {"quickly", Fixed::Readings("r")},
        {"oddly", {PackScores(0, 0, 0, 200), 0, {}}},                        // signed adverb byte: no class
        {"odder", {PackScores(0, 0, 0, 200), IDictionary::kIrregularForm, "odd"}},
        {"flagged", {PackScores(7, 0, 0, 0), 0x2, {}}},                      // flagged scores are ignored
        {"flaggedirr", {PackScores(7, 0, 0, 0), 0x2 | IDictionary::kIrregularForm, "flag"}},
        {"mice", Fixed::Irregular("n", "mouse")},
        {"ran", Fixed::Irregular("v", "run")},
        {"mixed", {PackScores(3, 2, 1, 0), IDictionary::kIrregularForm, "mix"}},  // adjective overrides
        {"verbish", {PackScores(3, 4, 0, 0), IDictionary::kIrregularForm, "verb"}},
        {"nounish", {PackScores(4, 4, 0, 0), IDictionary::kIrregularForm, "noun"}},  // verb must beat noun
    };
    // Two readings make an ordinary word ambiguous, but an irregular form is never marked so here.
    // When no class is found the base is not replaced either: "odder" keeps its spelling although
    // its entry names "odd".
    const struct {
        std::string_view word;
        std::string_view tagged;
    } cases[] = {
        {"tie", "Noun/tie?!"},
        {"run", "Verb/run?!"},
        {"quickly", "Adv/quickly"},
        {"oddly", "Unknown/oddly"},
        {"odder", "Unknown/odder"},
        {"flagged", "Unknown/flagged"},
        {"flaggedirr", "Noun/flag"},
        {"mice", "Noun/mouse"},
        {"ran", "Verb/run"},
        {"mixed", "Adj/mix"},
        {"verbish", "Verb/verb"},
        {"nounish", "Noun/noun"},
        {"unknown", "Unknown/unknown"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(Tagged(dictionary, row.word), row.tagged);
    }
}

TEST(PosLookup, EmptyWordDoesNotAskTheDictionary)
{
    const Fixed dictionary;
    CWordInf word("");
    // True means "not ambiguous", not "found": the empty word is still of unknown class.
    EXPECT_TRUE(TagFromDictionary(dictionary, word));
    EXPECT_EQ(word.Class(), PartOfSpeech::Unknown);
    EXPECT_EQ(dictionary.Calls(), 0);
}

TEST(PosLookup, ReadingTestsAndIrregularHelpers)
{
    const Fixed dictionary{
        {"light", Fixed::Readings("nva")},
        {"mice", Fixed::Irregular("n", "mouse")},
        {"ran", Fixed::Irregular("v", "run")},
    };
    EXPECT_TRUE(HasNounReading(dictionary, "light"));
    EXPECT_TRUE(HasVerbReading(dictionary, "light"));
    EXPECT_TRUE(HasAdjectiveReading(dictionary, "light"));
    EXPECT_FALSE(HasNounReading(dictionary, "mice"));  // an irregular form has no ordinary reading
    EXPECT_TRUE(IsIrregularNoun(dictionary, "mice"));
    EXPECT_FALSE(IsIrregularNoun(dictionary, "ran"));
    EXPECT_EQ(IrregularVerbBase(dictionary, "ran"), "run");
    // An empty result means "no irregular verb", even when the word is an irregular form of
    // another class.
    EXPECT_EQ(IrregularVerbBase(dictionary, "mice"), "");
}

}  // namespace

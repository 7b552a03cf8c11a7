#pragma once

#include <string_view>

// The closed English word tables that drive closed-class tagging and stop-word filtering.
// Every lookup compares whole words and ignores case.

/// The closed tables a word can belong to, as bits of one set.
enum ClosedClass : unsigned {
    kPunctuationWord = 1u << 0,
    kPronounWord = 1u << 1,
    kConjunctionWord = 1u << 2,
    kPrepositionWord = 1u << 3,
    kDeterminerWord = 1u << 4,
    kStopWord = 1u << 5,
    kModalWord = 1u << 6,  ///< can, can't, cannot, may
    kBeWord = 1u << 7,     ///< am, are, is
};

/// Every closed table the word is in, from one probe: the tagger asks all of them of each word.
unsigned ClosedClasses(std::string_view word);

bool IsPunctuation(std::string_view word);
bool IsPronoun(std::string_view word);
bool IsConjunction(std::string_view word);
bool IsPreposition(std::string_view word);
bool IsDeterminer(std::string_view word);
bool IsStopWord(std::string_view word);

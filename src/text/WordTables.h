#pragma once

#include <string_view>

// The closed English word tables that drive closed-class tagging and stop-word filtering.
// Every lookup compares whole words and ignores case.

bool IsPunctuation(std::string_view word);
bool IsPronoun(std::string_view word);
bool IsConjunction(std::string_view word);
bool IsPreposition(std::string_view word);
bool IsDeterminer(std::string_view word);
bool IsStopWord(std::string_view word);

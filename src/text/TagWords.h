#pragma once

#include "text/WordInf.h"

#include <vector>

class IDictionary;

/// Gives every word of a sentence its class, base form and ambiguity flag by the English rules:
/// closed word tables, the dictionary, suffixes and the neighbouring words, in four passes.
/// `mixedCase` is the sentence's mixed-case flag, which lets capitalised words be taken as names.
/// Base forms the words' texts do not hold are spelled into `spellings`.
void TagWords(const IDictionary& dictionary, std::vector<CWordInf>& words, bool mixedCase, CSpellings& spellings);

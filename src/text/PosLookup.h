#pragma once

#include "text/Dictionary.h"
#include "text/WordInf.h"

#include <string_view>

/// The ordinary dictionary reading of a word: four class scores, -1 where the class is absent.
class CPosLookup {
public:
    CPosLookup(const IDictionary& dictionary, std::string_view word);
    explicit CPosLookup(const DictionaryAnswer& answer);

    /// 1 noun, 2 verb, 3 adjective, 4 adverb: the highest score above 0, ties to the earlier class; 0 if none.
    int BestClass() const;
    /// More than one class is present.
    bool Ambiguous() const;
    bool HasNoun() const { return noun_ != -1; }
    bool HasVerb() const { return verb_ != -1; }
    bool HasAdjective() const { return adjective_ != -1; }

private:
    int noun_ = -1;
    int verb_ = -1;
    int adjective_ = -1;
    int adverb_ = -1;
};

/// The irregular-form reading of a word: kind 0 none, 1 noun, 2 verb, 3 adjective, 4 adverb.
class CIrregularForm {
public:
    CIrregularForm(const IDictionary& dictionary, std::string_view word);
    explicit CIrregularForm(const DictionaryAnswer& answer);

    int Kind() const { return kind_; }
    std::string_view Base() const { return base_; }

private:
    int kind_ = 0;
    std::string_view base_;
};

bool HasNounReading(const IDictionary& dictionary, std::string_view text);
bool HasVerbReading(const IDictionary& dictionary, std::string_view text);
bool HasAdjectiveReading(const IDictionary& dictionary, std::string_view text);
bool IsIrregularNoun(const IDictionary& dictionary, std::string_view text);
/// The base form when the text is an irregular verb form, else "".
std::string_view IrregularVerbBase(const IDictionary& dictionary, std::string_view text);

/// Classes a word from the dictionary by its current surface text (which may be a trial stem):
/// sets class, base form and ambiguity. False only when the word is ambiguous.
bool TagFromDictionary(const IDictionary& dictionary, CWordInf& word);

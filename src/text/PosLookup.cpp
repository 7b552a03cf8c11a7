/*
 * Turns the dictionary's packed answer for a word into a class number through two readings that
 * exclude each other: kNotALemmaMask contains the kIrregularForm bit, so an irregular form gets
 * nothing from CPosLookup and is left to CIrregularForm. TagFromDictionary tries them in that
 * order and writes the result into the word; the small query functions ask for one reading and
 * change no word.
 */
#include "text/PosLookup.h"

#include "text/Dictionary.h"

namespace {

struct ScoreBytes {
    int noun, verb, adjective, adverb;
};

/// Bytes 0-2 unsigned, byte 3 signed: 128-255 make a negative adverb score.
ScoreBytes Unpack(unsigned scores)
{
    return {static_cast<int>(scores & 0xFF), static_cast<int>(scores >> 8 & 0xFF),
            static_cast<int>(scores >> 16 & 0xFF), static_cast<int>(static_cast<signed char>(scores >> 24 & 0xFF))};
}

/// An empty word is not asked: it has no reading.
DictionaryAnswer Ask(const IDictionary& dictionary, std::string_view word)
{
    return word.empty() ? DictionaryAnswer{} : dictionary.GetPartOfSpeech(word);
}

}  // namespace

CPosLookup::CPosLookup(const IDictionary& dictionary, std::string_view word)
    : CPosLookup(Ask(dictionary, word))
{
}

CPosLookup::CPosLookup(const DictionaryAnswer& answer)
{
    // All four scores keep their -1, so BestClass gives 0.
    if (answer.flags & IDictionary::kNotALemmaMask) return;
    const ScoreBytes bytes = Unpack(answer.scores);
    // An adverb byte of 0xFE stays -2: it counts as present for Ambiguous but cannot win in
    // BestClass.
    auto present = [](int score) { return score == 0 ? -1 : score; };
    noun_ = present(bytes.noun);
    verb_ = present(bytes.verb);
    adjective_ = present(bytes.adjective);
    adverb_ = present(bytes.adverb);
}

int CPosLookup::BestClass() const
{
    const int scores[] = {noun_, verb_, adjective_, adverb_};
    int best = 0;
    int bestScore = 0;
    // The strict comparison, starting from 0, skips absent and negative scores: 3, 7, 7, -1 gives
    // 2, the verb.
    for (int i = 0; i < 4; ++i) {
        if (scores[i] > bestScore) {
            bestScore = scores[i];
            best = i + 1;
        }
    }
    return best;
}

bool CPosLookup::Ambiguous() const
{
    return (noun_ != -1) + (verb_ != -1) + (adjective_ != -1) + (adverb_ != -1) > 1;
}

CIrregularForm::CIrregularForm(const IDictionary& dictionary, std::string_view word)
    : CIrregularForm(Ask(dictionary, word))
{
}

CIrregularForm::CIrregularForm(const DictionaryAnswer& answer)
{
    // An irregular form without a base form is no reading at all.
    if (!(answer.flags & IDictionary::kIrregularForm) || answer.base.empty()) return;
    const ScoreBytes b = Unpack(answer.scores);
    // Later tests override earlier ones.
    if (b.noun > 0) kind_ = 1;
    // The verb must beat the noun, so scores of 4 and 4 stay a noun; an adjective or adverb score
    // above 0 then wins whatever its size.
    if (b.verb > 0 && b.verb > b.noun) kind_ = 2;
    if (b.adjective > 0) kind_ = 3;
    if (b.adverb > 0) kind_ = 4;
    base_ = answer.base;
}

bool HasNounReading(const IDictionary& dictionary, std::string_view text)
{
    return CPosLookup(dictionary, text).HasNoun();
}

bool HasVerbReading(const IDictionary& dictionary, std::string_view text)
{
    return CPosLookup(dictionary, text).HasVerb();
}

bool HasAdjectiveReading(const IDictionary& dictionary, std::string_view text)
{
    return CPosLookup(dictionary, text).HasAdjective();
}

bool IsIrregularNoun(const IDictionary& dictionary, std::string_view text)
{
    return CIrregularForm(dictionary, text).Kind() == 1;
}

std::string_view IrregularVerbBase(const IDictionary& dictionary, std::string_view text)
{
    const CIrregularForm form(dictionary, text);
    return form.Kind() == 2 ? form.Base() : std::string_view{};
}

bool TagFromDictionary(const IDictionary& dictionary, CWordInf& word)
{
    // One question serves both readings: the dictionary's answer for a word does not change.
    const DictionaryAnswer answer = Ask(dictionary, word.Surface());
    const CPosLookup lookup(answer);
    // The cast relies on PartOfSpeech numbering its classes as BestClass does, with Unknown as 0.
    word.SetClass(static_cast<PartOfSpeech>(lookup.BestClass()));
    word.SetBase(word.Surface());
    word.SetAmbiguous(lookup.Ambiguous());
    if (word.Is(PartOfSpeech::Unknown)) {
        const CIrregularForm irregular(answer);
        if (irregular.Kind() != 0) {
            word.SetClass(static_cast<PartOfSpeech>(irregular.Kind()));
            word.SetBase(irregular.Base());
            word.SetAmbiguous(false);
        }
    }
    // Also true for a word without a reading, which stays Unknown, so callers must test the class
    // too.
    return !word.Ambiguous();
}

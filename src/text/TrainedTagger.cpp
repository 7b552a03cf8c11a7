/*
 * Gives the words of a sentence their part-of-speech classes and base forms, from left to right,
 * because the tags chosen for the two words before feed the scores of the next. Tag collects the
 * surfaces, lets Predict choose the model tags, then turns those into classes and finds base forms
 * through the dictionary. Predict takes a sure tag straight from the sentence and otherwise adds
 * up rows of weights. Rows that depend on one spelling alone come through WeightsAt, which keeps
 * them in noted_ for as long as the sentence keeps its spellings.
 */
#include "text/TrainedTagger.h"

#include "text/Characters.h"
#include "text/PosLookup.h"
#include "text/TaggerModel.h"

#include <algorithm>

static_assert(CTaggerSentence::kFeatureCount <= CTaggerModel::kMaxFeatures,
              "a word is weighed by more features than a model's weights add up to in 16 bits");

namespace {

bool EndsWith(std::string_view text, std::string_view ending)
{
    // The length test is strict: a word that is nothing but the ending, such as "ing" or "s", does
    // not match, so stripping an ending never leaves an empty stem.
    return text.size() > ending.size() && EqualsIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

std::string_view WithoutLast(std::string_view text, std::size_t count) { return text.substr(0, text.size() - count); }

/// The singular of a plural noun: the dictionary's for an irregular one ("mice", "queries"),
/// the word itself where the dictionary has it as a noun ("statistics", "physics"), else the word
/// without its -es or -s.
std::string_view NounBase(const IDictionary& dictionary, std::string_view plural)
{
    const CIrregularForm irregular(dictionary, plural);
    if (irregular.Kind() == 1) return irregular.Base();
    if (HasNounReading(dictionary, plural)) return plural;
    // -es after a sibilant ("boxes", "approaches"); else the "e" is the word's own ("codes")
    for (const std::string_view sibilant : {"ses", "xes", "zes", "ches", "shes"})
        if (EndsWith(plural, sibilant) && HasNounReading(dictionary, WithoutLast(plural, 2))) return WithoutLast(plural, 2);
    // "houses" passes the sibilant test but comes here if the dictionary has no noun "hous", and
    // so gives "house". A word in -ss that the dictionary lacks stays whole.
    if (EndsWith(plural, "s") && !EndsWith(plural, "ss")) return WithoutLast(plural, 1);
    return plural;
}

/// The verb of a verb form, where the dictionary knows it: irregular forms, then the stems
/// without -ing, -ed or -s, with a doubled consonant dropped or an "e" put back as the verb asks.
std::string_view VerbBase(const IDictionary& dictionary, std::string_view form, CSpellings& spellings)
{
    if (const std::string_view irregular = IrregularVerbBase(dictionary, form); !irregular.empty()) return irregular;
    // One-letter stems are refused without a lookup, such as the "s" left of "sing".
    const auto verb = [&](std::string_view stem) { return stem.size() > 1 && HasVerbReading(dictionary, stem); };
    const auto doubled = [&](std::string_view stem) {
        return stem.size() > 2 && ToAsciiLower(stem.back()) == ToAsciiLower(stem[stem.size() - 2]);
    };
    for (const std::string_view ending : {"ing", "ed"}) {
        if (!EndsWith(form, ending)) continue;
        const std::string_view stem = WithoutLast(form, ending.size());
        // The plain stem goes first, so "falling" gives "fall" before the doubled "l" could be
        // dropped; "running" fails here as "runn" and gives "run" on the next line.
        if (verb(stem)) return stem;
        if (doubled(stem) && verb(WithoutLast(stem, 1))) return WithoutLast(stem, 1);
        // "making" does not contain "make", so no view into the form can serve as its base; the
        // text has to be stored in the spellings.
        if (verb(std::string(stem) + 'e')) return spellings.Join(stem, "e");
        if (ending == "ed" && verb(WithoutLast(form, 1))) return WithoutLast(form, 1);
        return form;
    }
    // -es goes before -s: "goes" gives "go" here, while "makes" fails as "mak" and gives "make"
    // below.
    if (EndsWith(form, "es") && verb(WithoutLast(form, 2))) return WithoutLast(form, 2);
    if (EndsWith(form, "s") && verb(WithoutLast(form, 1))) return WithoutLast(form, 1);
    return form;
}

}  // namespace

// The edge weights are worked out once, from place -1 of the sentence. Members are initialised in
// the order they are declared, so edge_ has to stay declared after model_ and sentence_, which it
// reads.
CTrainedTagger::CTrainedTagger(const CTaggerModel& model, const IDictionary& dictionary)
    : model_(model),
      dictionary_(dictionary),
      sentence_([&model](std::string_view word) { return model.UsualTagOf(word); }),
      edge_(WeightsOf(sentence_.At(-1)))
{
}

CTrainedTagger::SpellingWeights CTrainedTagger::WeightsOf(const CTaggerSentence::Spelling& spelling) const
{
    SpellingWeights weights;
    weights.own = model_.SumOf(spelling.own);
    weights.asPrevious = model_.SumOf(spelling.asPrevious);
    weights.asBeforePrevious = model_.SumOf(spelling.asBeforePrevious);
    weights.asNext = model_.SumOf(spelling.asNext);
    weights.asAfterNext = model_.SumOf(spelling.asAfterNext);
    return weights;
}

const CTrainedTagger::SpellingWeights& CTrainedTagger::WeightsAt(std::ptrdiff_t i)
{
    CTaggerSentence::Spelling& spelling = sentence_.At(i);
    if (sentence_.IsEdge(spelling)) return edge_;
    // A negative note marks a spelling not weighed yet; otherwise the note is its position in
    // noted_. Words that share a spelling share the row.
    if (spelling.taggerNote < 0) {
        spelling.taggerNote = static_cast<int>(noted_.size());
        noted_.push_back(WeightsOf(spelling));
    }
    return noted_[static_cast<std::size_t>(spelling.taggerNote)];
}

const std::vector<std::uint8_t>& CTrainedTagger::Predict(const std::vector<std::string_view>& words)
{
    sentence_.Prepare(dictionary_, words);
    // Notes are positions in noted_, so rows and spellings have to be dropped together; an old row
    // left in front would shift every new note.
    if (sentence_.Generation() != notedGeneration_) {  // the spellings and their notes were dropped
        noted_.clear();
        notedGeneration_ = sentence_.Generation();
    }
    tags_.assign(words.size(), 0);
    // The first word has no words before it, so both places hold the start tag.
    unsigned previous = CTaggerSentence::kStartTag, beforePrevious = CTaggerSentence::kStartTag;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto at = static_cast<std::ptrdiff_t>(i);
        // A sure word skips the weighing, but its tag still becomes context for the two words
        // after it.
        if (const UsualTag usual = sentence_.At(at).usual; usual.sure) {
            tags_[i] = static_cast<std::uint8_t>(usual.tag);
        } else {
            const SpellingWeights& word = WeightsAt(at);
            CTaggerModel::Row scores = model_.SumOf(sentence_.ContextFeatures(i, previous, beforePrevious));
            scores += word.own;
            scores += WeightsAt(at - 1).asPrevious;
            scores += WeightsAt(at - 2).asBeforePrevious;
            scores += WeightsAt(at + 1).asNext;
            scores += WeightsAt(at + 2).asAfterNext;
            tags_[i] = model_.BestTag(scores);
        }
        // The older tag moves back before the new one is stored: after tags 3 and 5, the next word
        // sees previous 5 and beforePrevious 3.
        beforePrevious = previous;
        previous = tags_[i];
    }
    return tags_;
}

// Base forms are stored as views, so `spellings` must not be cleared while the words are in use.
void CTrainedTagger::Tag(std::vector<CWordInf>& words, CSpellings& spellings)
{
    using enum PartOfSpeech;
    surfaces_.clear();
    for (const CWordInf& word : words) surfaces_.push_back(word.Surface());
    Predict(surfaces_);
    for (std::size_t i = 0; i < words.size(); ++i) {
        CWordInf& word = words[i];
        const PartOfSpeech cls = model_.ClassOf(tags_[i]);
        word.SetClass(cls);
        word.SetAmbiguous(false);
        if (cls == NounPlural)
            word.SetBase(NounBase(dictionary_, word.Surface()));
        else if (cls == Verb || cls == VerbIng)
            word.SetBase(VerbBase(dictionary_, word.Surface(), spellings));
        else
            word.SetBase(word.Surface());
    }
}

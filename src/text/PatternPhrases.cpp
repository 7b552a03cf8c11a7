#include "text/PatternPhrases.h"

#include "text/Characters.h"
#include "text/ChunkPhrases.h"
#include "text/SentenceParser.h"

#include <algorithm>

using enum PartOfSpeech;

namespace {

bool IsNoun(const CWordInf& word) { return word.IsAnyOf(Noun, NounPlural); }

/// A verb form that modifies a noun as an adjective does ("distributed data", "known states").
bool IsParticiple(const CWordInf& word)
{
    const std::string_view text = word.Surface();
    return word.IsAnyOf(Verb, VerbIng) &&
           (text.ends_with("ed") || text.ends_with("ing") || text.ends_with("en") || text.ends_with("wn"));
}

bool IsDescriptive(const CWordInf& word) { return word.Is(Adj) || IsParticiple(word); }

/// An adverb that grades the word after it ("partially known").
bool IsGradingAdverb(const CWordInf& word) { return word.Is(Adv) && word.Surface().ends_with("ly"); }

bool IsOf(const CWordInf& word) { return EqualsIgnoringAsciiCase(word.Surface(), "of"); }

}  // namespace

void CPatternPhrases::Append(std::size_t first, std::size_t last, PhraseCandidates& found) const
{
    for (std::size_t i = first; i <= last; ++i) {
        const CWordInf& word = (*words_)[i];
        if (i > first) {
            found.phrases.Append(' ');
            found.bases.Append(' ');
            found.tags.Append(' ');
        }
        found.phrases.Append(word.Surface());
        found.bases.Append(word.Base());
        found.tags.Append(Label(word.Class()));
    }
}

void CPatternPhrases::Collect(const std::vector<CWordInf>& words, PhraseCandidates& found)
{
    found.phrases.Clear();
    found.bases.Clear();
    found.tags.Clear();
    words_ = &words;
    content_.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        content_[i] = (IsNoun(words[i]) || IsDescriptive(words[i]) || IsGradingAdverb(words[i])) &&
                      !HasStopWordBase(words[i]);
    // An adverb only begins a sequence, and only before an adjective or participle.
    const auto fitsPattern = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i <= last; ++i)
            if (IsGradingAdverb(words[i]) && (i != first || !IsDescriptive(words[i + 1]))) return false;
        return true;
    };
    const auto seal = [&] {
        found.phrases.Seal();
        found.bases.Seal();
        found.tags.Seal();
    };
    // Every sequence ends at a noun of a run; it starts at most four words back within the run,
    // or, across an "of" between two runs, within the run before.
    std::size_t runStart = 0;
    for (std::size_t last = 0; last < words.size(); ++last) {
        if (!content_[last]) {
            runStart = last + 1;
            continue;
        }
        if (!IsNoun(words[last])) continue;
        for (std::size_t first = last + 1 - std::min(last + 1 - runStart, kMaxWords); first <= last; ++first) {
            if (!fitsPattern(first, last)) continue;
            Append(first, last, found);
            seal();
        }
        // "X of Y": the run before "of" must end in a noun; Y runs from this run's start.
        const std::size_t of = runStart - 1;
        if (runStart < 2 || !IsOf(words[of]) || !content_[of - 1] || !IsNoun(words[of - 1])) continue;
        const std::size_t tail = last - runStart + 1;  // words of Y
        if (tail + 2 > kMaxWords) continue;
        for (std::size_t first = of - 1; first + kMaxWords >= tail + 1 + of && content_[first]; --first) {
            if (fitsPattern(first, of - 1) && fitsPattern(runStart, last)) {
                Append(first, last, found);
                seal();
            }
            if (first == 0) break;
        }
    }
}

#include "text/PatternPhrases.h"

#include "text/Characters.h"
#include "text/ChunkPhrases.h"
#include "text/SentenceParser.h"

#include <algorithm>

using enum PartOfSpeech;

namespace {

bool IsNoun(const CWordInf& word) { return word.IsAnyOf(Noun, NounPlural); }

/// A past participle, which modifies a noun as an adjective does ("distributed data", "known
/// states"). An -ing form the tagger calls a verb mostly takes an object instead ("maximizing
/// compression ratios").
bool IsParticiple(const CWordInf& word)
{
    const std::string_view text = word.Surface();
    return word.Is(Verb) && (text.ends_with("ed") || text.ends_with("en") || text.ends_with("wn"));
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
    bounds_.clear();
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
    const auto emit = [&](std::size_t first, std::size_t last, unsigned bounds) {
        Append(first, last, found);
        found.phrases.Seal();
        found.bases.Seal();
        found.tags.Seal();
        bounds_.push_back(static_cast<unsigned char>(bounds));
    };
    // Every sequence ends at a noun of a run; it starts at most four words back within the run,
    // or, across an "of" right after the run before, within that run.
    std::size_t previousStart = 0, previousEnd = words.size();  // no run before yet
    for (std::size_t start = 0; start < words.size();) {
        if (!content_[start]) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end + 1 < words.size() && content_[end + 1]) ++end;
        const bool ofJoins = previousEnd + 2 == start && IsOf(words[previousEnd + 1]) && IsNoun(words[previousEnd]);
        for (std::size_t last = start; last <= end; ++last) {
            if (!IsNoun(words[last])) continue;
            const unsigned endsRun = last == end ? kEndsRun : 0;
            for (std::size_t first = last + 1 - std::min(last + 1 - start, kMaxWords); first <= last; ++first)
                if (fitsPattern(first, last)) emit(first, last, (first == start ? kStartsRun : 0) | endsRun);
            if (!ofJoins || !fitsPattern(start, last)) continue;
            for (std::size_t first = previousEnd; first >= previousStart && last - first + 1 <= kMaxWords; --first) {
                if (fitsPattern(first, previousEnd)) emit(first, last, (first == previousStart ? kStartsRun : 0) | endsRun);
                if (first == 0) break;
            }
        }
        previousStart = start;
        previousEnd = end;
        start = end + 1;
    }
}

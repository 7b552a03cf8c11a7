/*
 * Collects a document's distinct phrases with their counts, zones and places, and afterwards
 * counts how often one lies inside another. Add finds a phrase's candidate through positionOf_,
 * whose values index candidates_, firstTerm_, lastTerm_ and, with merging, forms_, so these lists
 * grow together and are cleared together. Shares of the document are worked out in Candidates on a
 * copy, so more terms may be added after it. CountContainment runs on the finished list.
 */
#include "extraction/CandidateGatherer.h"

#include "extraction/ExtractionSettings.h"
#include "text/Characters.h"
#include "text/Dictionary.h"

#include <algorithm>

void CCandidateGatherer::Forms::Count(std::string_view form)
{
    // Forms are compared exactly, so "Web service" and "web service" are counted apart even though
    // they belong to one candidate.
    for (auto& [text, count] : counts) {
        if (text == form) {
            ++count;
            return;
        }
    }
    counts.emplace_back(form, 1);
}

bool CCandidateGatherer::Forms::Holds(std::string_view form) const
{
    return std::any_of(counts.begin(), counts.end(), [&](const auto& count) { return count.first == form; });
}

// Needs at least one counted form, since the result of max_element is dereferenced. Add ensures
// this by counting a form whenever it creates a merged candidate.
const std::string& CCandidateGatherer::Forms::MostFrequent() const
{
    // max_element keeps the first of equal counts: the form met first wins a tie.
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

CCandidateGatherer::CCandidateGatherer(const IDictionary& dictionary, int phraseLengthIndex, bool mergeForms)
    : dictionary_(dictionary), phraseLengthIndex_(phraseLengthIndex), mergeForms_(mergeForms)
{
}

void CCandidateGatherer::Add(const PhraseOccurrence& phrase)
{
    // Every term takes a position, even one dropped below, so that the shares in Candidates are
    // measured against all the terms added.
    const std::size_t position = terms_++;
    const std::string_view term = phrase.text;
    // The length is counted first: it is cheaper than the map and drops more.
    const std::string_view trimmed = TrimWhiteSpace(term);
    // Words are the single blanks plus one: "adaptive resource management" has 2 blanks and 3
    // words.
    const int words = 1 + static_cast<int>(std::count(trimmed.begin(), trimmed.end(), ' '));
    if (!PhraseLengthAllows(phraseLengthIndex_, words)) return;
    // Texts equal ignoring case are one candidate, and one exception question: the answer does not
    // depend on case.
    const std::string stemmed = mergeForms_ ? phraseKeys_.KeyOf(term) : std::string();
    // A phrase whose stemmed key comes out empty is kept under its own text, so that such phrases
    // do not all fall together under one empty key.
    const std::string_view key = mergeForms_ && !stemmed.empty() ? std::string_view(stemmed) : term;
    if (const std::size_t* known = positionOf_.Find(key)) {
        if (*known == kException) return;
        // Each new form of a merged candidate is asked for itself: the user may have made one
        // form an exception and not the others.
        if (mergeForms_ && !forms_[*known].Holds(term) && dictionary_.IsException(term)) return;
        Candidate& candidate = candidates_[*known];
        ++candidate.frequency;
        candidate.zones |= zones_;
        candidate.wholeStarts += phrase.wholeStart;
        candidate.wholeEnds += phrase.wholeEnd;
        lastTerm_[*known] = position;
        if (mergeForms_) forms_[*known].Count(term);
        return;
    }
    // A remembered exception stops at the lookup above next time. With merging, marking the key
    // would also drop the forms that are no exceptions.
    if (dictionary_.IsException(term)) {
        // Merged forms are asked one by one; texts equal ignoring case share the answer.
        if (!mergeForms_) positionOf_.TryEmplace(key, kException);
        return;
    }
    // The size before the push is the index the new candidate is about to get, so this has to come
    // before push_back.
    positionOf_.TryEmplace(key, candidates_.size());
    candidates_.push_back({std::string(term), 1, candidates_.size(), words, 0});
    Candidate& added = candidates_.back();
    added.zones = zones_;
    added.tags = phrase.tags;
    added.wholeStarts = phrase.wholeStart;
    added.wholeEnds = phrase.wholeEnd;
    firstTerm_.push_back(position);
    lastTerm_.push_back(position);
    if (!mergeForms_) return;
    added.key = key;
    forms_.emplace_back().Count(term);
}

std::vector<Candidate> CCandidateGatherer::Candidates() const
{
    std::vector<Candidate> candidates = candidates_;
    const double terms = static_cast<double>(terms_);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Candidate& candidate = candidates[i];
        // With 10 terms, a candidate first met at position 2 and last at 7 gets spread 0.5, first
        // share 0.2 and last position 0.7. One that occurs once keeps spread 0. A candidate exists
        // only after a term was added, so the divisor is not 0.
        if (candidate.frequency > 1) candidate.spread = static_cast<double>(lastTerm_[i] - firstTerm_[i]) / terms;
        candidate.firstShare = static_cast<double>(firstTerm_[i]) / terms;
        candidate.lastPosition = static_cast<double>(lastTerm_[i]) / terms;
        if (mergeForms_) candidate.text = forms_[i].MostFrequent();
    }
    return candidates;
}

// The positions must go together with the candidates they index. The dictionary, phrase length and
// merging choice stay, so the gatherer is ready for another document.
void CCandidateGatherer::Clear()
{
    candidates_.clear();
    firstTerm_.clear();
    lastTerm_.clear();
    forms_.clear();
    positionOf_ = {};
    zones_ = kBodyZone;
    terms_ = 0;
}

std::vector<Candidate> GatherCandidates(const IDictionary& dictionary, const std::vector<std::string>& terms,
                                        int phraseLengthIndex)
{
    CCandidateGatherer gatherer(dictionary, phraseLengthIndex);
    for (const std::string& term : terms) gatherer.Add(term);
    return gatherer.Candidates();
}

// Looks up every shorter run of words of each candidate, so the work grows with the square of its
// word count. The counts are added to what containedIn already holds: a second call on the same
// list would count twice.
void CountContainment(std::vector<Candidate>& candidates)
{
    const auto keyOf = [](const Candidate& candidate) -> std::string_view {
        return candidate.key.empty() ? candidate.text : candidate.key;
    };
    CCaseInsensitiveMap<std::size_t> positionOf;
    positionOf.Reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) positionOf.TryEmplace(keyOf(candidates[i]), i);
    // Each run of words inside a candidate that is a candidate itself is contained in it once.
    std::vector<std::size_t> wordStarts;
    std::vector<std::size_t> contained;
    for (const Candidate& candidate : candidates) {
        const std::string_view key = keyOf(candidate);
        // For "adaptive resource management" the starts are 0, 9 and 18.
        wordStarts.assign(1, 0);
        for (std::size_t at = key.find(' '); at != std::string_view::npos; at = key.find(' ', at + 1))
            wordStarts.push_back(at + 1);
        contained.clear();
        for (std::size_t first = 0; first < wordStarts.size(); ++first) {
            for (std::size_t last = first; last < wordStarts.size(); ++last) {
                if (first == 0 && last + 1 == wordStarts.size()) continue;  // the candidate itself
                // A run ends before the blank that precedes the next word, or at the end of the
                // key. In the example above, first 1 and last 2 give 28 - 9 = 19 characters,
                // "resource management".
                const std::size_t end = last + 1 < wordStarts.size() ? wordStarts[last + 1] - 1 : key.size();
                const std::size_t* found = positionOf.Find(key.substr(wordStarts[first], end - wordStarts[first]));
                // A run met twice in the same candidate, such as "data" in "data to data", counts
                // once.
                if (found && std::find(contained.begin(), contained.end(), *found) == contained.end())
                    contained.push_back(*found);
            }
        }
        for (const std::size_t inner : contained) ++candidates[inner].containedIn;
    }
}

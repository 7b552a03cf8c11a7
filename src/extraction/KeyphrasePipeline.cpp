#include "extraction/KeyphrasePipeline.h"

#include "app/KorvelDoc.h"
#include "extraction/KeyphraseFile.h"
#include "text/Ascii.h"
#include "text/Dictionary.h"
#include "thesaurus/ThesaurusRows.h"

#include <algorithm>

namespace {

struct Candidate {
    std::string text;
    int frequency;
};

/// Drops phrases of the wrong length and exceptions, then merges candidates equal ignoring case:
/// the first form and the first-occurrence order survive, the frequency counts them all.
std::vector<Candidate> FilterAndMerge(const IDictionary& dictionary, const std::vector<std::string>& terms,
                                      int phraseLengthIndex)
{
    std::vector<Candidate> candidates;
    CCaseInsensitiveMap<std::size_t> positionOf;
    positionOf.Reserve(terms.size());
    for (const std::string& term : terms) {
        // The length is counted first: it is cheaper than the exception lookup and drops more.
        const std::string_view trimmed = TrimWhiteSpace(term);
        const int words = 1 + static_cast<int>(std::count(trimmed.begin(), trimmed.end(), ' '));
        if (!PhraseLengthAllows(phraseLengthIndex, words)) continue;
        if (dictionary.IsException(term)) continue;
        const std::size_t position = positionOf.TryEmplace(term, candidates.size());
        if (position == candidates.size())
            candidates.push_back({term, 1});
        else
            ++candidates[position].frequency;
    }
    return candidates;
}

void KeepFirst(std::vector<CKeyphraseEntry*>& keyphrases, std::size_t count)
{
    if (keyphrases.size() > count) keyphrases.resize(count);
}

void KeepPercentage(std::vector<CKeyphraseEntry*>& keyphrases, int percentageIndex)
{
    // n x ((p + 1) x 0.1) in floating point, truncated toward zero.
    KeepFirst(keyphrases, static_cast<std::size_t>(static_cast<double>(keyphrases.size()) * ((percentageIndex + 1) * 0.1)));
}

void KeepWeightsFrom(std::vector<CKeyphraseEntry*>& keyphrases, double threshold)
{
    std::erase_if(keyphrases, [&](const CKeyphraseEntry* entry) { return entry->weight < threshold; });
}

void ApplyThreshold(std::vector<CKeyphraseEntry*>& keyphrases, const ExtractionSettings& settings)
{
    switch (static_cast<ThresholdMode>(settings.thresholdMode)) {
    case ThresholdMode::ByWeight: KeepWeightsFrom(keyphrases, settings.weightThreshold); break;
    case ThresholdMode::ByPercentage: KeepPercentage(keyphrases, settings.topPercentageIndex); break;
    case ThresholdMode::ByQuantity:
        KeepFirst(keyphrases, static_cast<std::size_t>(std::max(settings.topCountIndex + 1, 0)));
        break;
    case ThresholdMode::ByPercentageAndWeight:
        KeepPercentage(keyphrases, settings.combinedPercentageIndex);
        KeepWeightsFrom(keyphrases, settings.combinedWeightThreshold);
        break;
    }
}

/// Marks each keyphrase new or known to the thesaurus and files the new ones as pending phrases.
void MarkNewPhrases(CResultIndex& index, const CFileResult& result)
{
    for (CKeyphraseEntry* entry : result.keyphrases) {
        entry->isNew = !index.InThesaurus(entry->text);
        if (entry->isNew) index.AddPending(entry->text, result.path);
    }
}

}  // namespace

double PhraseWeight(IThesaurusLookup& thesaurus, std::string_view text, int frequency, double missingWeight)
{
    // Word starts: 0 and the position after every space from position 1 on, then an end mark.
    std::vector<std::size_t> marks{0};
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == ' ') marks.push_back(i + 1);
    marks.push_back(text.size() + 1);

    double sum = 0;
    for (std::size_t a = 0; a + 1 < marks.size(); ++a) {
        for (std::size_t b = a + 1; b < marks.size(); ++b) {
            const std::string_view subPhrase = text.substr(marks[a], marks[b] - marks[a] - 1);
            if (auto weight = thesaurus.PhraseWeight(subPhrase))
                sum += *weight;
            else if (auto wordWeight = thesaurus.WordWeight(subPhrase))
                sum += *wordWeight;
            else
                sum += missingWeight;
        }
    }
    return frequency * sum;
}

CResultIndex::CResultIndex(CKorvelDoc& document) : document_(document)
{
    for (const CThesaurusPhrase& phrase : document.keyphraseCache) thesaurusPhrases_.TryEmplace(phrase.keyphrase, true);
    for (const auto& result : document.fileResults) results_.TryEmplace(result->path, result.get());
    for (std::size_t i = 0; i < document.newPhrases.size(); ++i) pending_.TryEmplace(document.newPhrases[i].text, i);
}

CFileResult& CResultIndex::ResultFor(const std::string& path)
{
    if (CFileResult** found = results_.Find(path)) return **found;
    CFileResult* result = document_.fileResults.emplace_back(std::make_unique<CFileResult>(path)).get();
    results_.TryEmplace(path, result);
    return *result;
}

void CResultIndex::AddPending(const std::string& text, const std::string& path)
{
    const std::size_t position = pending_.TryEmplace(text, document_.newPhrases.size());
    if (position == document_.newPhrases.size())
        document_.newPhrases.push_back({{path}, text});
    else
        document_.newPhrases[position].paths.push_back(path);
}

void RunKeyphrasePipeline(ExtractionContext& context, const std::vector<std::string>& terms, int termStyle,
                          const std::string& path)
{
    const ExtractionSettings settings = context.document.settings;
    const std::vector<Candidate> candidates =
        termStyle == 2 ? FilterAndMerge(context.dictionary, terms, settings.phraseLengthIndex) : std::vector<Candidate>{};

    CFileResult* result = &context.index.ResultFor(path);

    std::vector<CKeyphraseEntry*> weighed;
    weighed.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        const double weight = PhraseWeight(context.thesaurus, candidate.text, candidate.frequency,
                                           settings.NonThesaurusWordWeight());
        weighed.push_back(result->NewEntry({candidate.frequency, false, weight, candidate.text}));
    }
    // Greatest weight first; equal weights keep their first-occurrence order.
    std::stable_sort(weighed.begin(), weighed.end(),
                     [](const CKeyphraseEntry* a, const CKeyphraseEntry* b) { return a->weight > b->weight; });
    result->keyphrases.insert(result->keyphrases.end(), weighed.begin(), weighed.end());

    // A best weight of 0 (every matching thesaurus weight 0) leaves the weights as they are.
    if (!result->keyphrases.empty() && result->keyphrases.front()->weight != 0) {
        const double best = result->keyphrases.front()->weight;
        for (CKeyphraseEntry* entry : result->keyphrases) entry->weight /= best;
    }
    ApplyThreshold(result->keyphrases, settings);
    result->keyphraseSets.push_back(result->keyphrases);
    result->ReleaseUnlisted();
    MarkNewPhrases(context.index, *result);
    WriteKeyphraseFile(*result);
}

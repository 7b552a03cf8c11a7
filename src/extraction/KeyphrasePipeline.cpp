#include "extraction/KeyphrasePipeline.h"

#include "app/KorvelDoc.h"
#include "extraction/KeyphraseFile.h"
#include "platform/Errors.h"
#include "text/Ascii.h"
#include "text/Dictionary.h"
#include "thesaurus/ThesaurusRows.h"

#include <algorithm>
#include <cmath>

std::vector<Candidate> GatherCandidates(const IDictionary& dictionary, const std::vector<std::string>& terms,
                                        int phraseLengthIndex)
{
    std::vector<Candidate> candidates;
    std::vector<std::size_t> firstTerm;
    CCaseInsensitiveMap<std::size_t> positionOf;
    positionOf.Reserve(terms.size());
    for (std::size_t term = 0; term < terms.size(); ++term) {
        const std::string& text = terms[term];
        // The length is counted first: it is cheaper than the exception lookup and drops more.
        const std::string_view trimmed = TrimWhiteSpace(text);
        const int words = 1 + static_cast<int>(std::count(trimmed.begin(), trimmed.end(), ' '));
        if (!PhraseLengthAllows(phraseLengthIndex, words)) continue;
        if (dictionary.IsException(text)) continue;
        const std::size_t index = positionOf.TryEmplace(text, candidates.size());
        if (index == candidates.size()) {
            candidates.push_back({text, 1, candidates.size(), words, 0});
            firstTerm.push_back(term);
            continue;
        }
        Candidate& candidate = candidates[index];
        ++candidate.frequency;
        candidate.spread = static_cast<double>(term - firstTerm[index]) / static_cast<double>(terms.size());
    }
    return candidates;
}

namespace {

/// The ranking model of the thesaurus database; throws DatabaseError when it holds none.
const CRankingModel& LearnedModel(IThesaurusLookup& thesaurus)
{
    if (const CRankingModel* model = thesaurus.RankingModel()) return *model;
    throw DatabaseError("The thesaurus database holds no ranking model.\n\nTrain one with "
                        "'korvel train DOCS_DIR KEYS_DIR', or choose another ranking.",
                        "");
}

/// The weight that orders a candidate under the document's ranking.
double RankingWeight(ExtractionContext& context, const ExtractionSettings& settings, const Candidate& candidate,
                     std::size_t candidateCount)
{
    IThesaurusLookup& thesaurus = context.thesaurus;
    const auto weight = [&] {
        return PhraseWeight(thesaurus, candidate.text, candidate.frequency, settings.NonThesaurusWordWeight(),
                            static_cast<PhraseWeightMethod>(settings.phraseWeightMethod));
    };
    switch (static_cast<KeyphraseRanking>(settings.ranking)) {
    case KeyphraseRanking::Position:
        return weight() / std::sqrt(1.0 + static_cast<double>(candidate.firstPosition));
    case KeyphraseRanking::Learned:
        return LearnedModel(thesaurus).Score(context.phraseKeys.KeyOf(candidate.text),
                                             RankingFactsOf(candidate, candidateCount));
    default:
        return weight();
    }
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

CandidateFacts RankingFactsOf(const Candidate& candidate, std::size_t candidateCount)
{
    return {candidate.frequency, candidate.firstPosition, candidateCount, candidate.words, candidate.spread, {}};
}

double PhraseWeight(IThesaurusLookup& thesaurus, std::string_view text, int frequency, double missingWeight,
                    PhraseWeightMethod method)
{
    // Word starts: 0 and the position after every space from position 1 on, then an end mark.
    std::vector<std::size_t> marks{0};
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == ' ') marks.push_back(i + 1);
    marks.push_back(text.size() + 1);

    double sum = 0;
    double logSum = 0;  // of the weights, for their geometric mean: a product of hundreds underflows
    bool positive = true;
    int subPhrases = 0;
    for (std::size_t a = 0; a + 1 < marks.size(); ++a) {
        for (std::size_t b = a + 1; b < marks.size(); ++b) {
            const std::string_view subPhrase = text.substr(marks[a], marks[b] - marks[a] - 1);
            double weight = missingWeight;
            if (auto phraseWeight = thesaurus.PhraseWeight(subPhrase))
                weight = *phraseWeight;
            else if (auto wordWeight = thesaurus.WordWeight(subPhrase))
                weight = *wordWeight;
            sum += weight;
            if (weight > 0)
                logSum += std::log(weight);
            else
                positive = false;
            ++subPhrases;
        }
    }
    if (method != PhraseWeightMethod::Multiplication) return frequency * sum;
    // n times the geometric mean of the n sub-phrase weights: the sum when they are all equal, but
    // one weak sub-phrase pulls the whole phrase down. A weight of 0 or below makes the mean 0.
    const double mean = positive ? std::exp(logSum / subPhrases) : 0;
    return frequency * subPhrases * mean;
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
    const std::vector<Candidate> candidates = termStyle == 2
                                                  ? GatherCandidates(context.dictionary, terms, settings.phraseLengthIndex)
                                                  : std::vector<Candidate>{};

    CFileResult* result = &context.index.ResultFor(path);

    std::vector<CKeyphraseEntry*> weighed;
    weighed.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        const double weight = RankingWeight(context, settings, candidate, candidates.size());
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

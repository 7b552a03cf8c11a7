#include "extraction/KeyphrasePipeline.h"

#include "extraction/KeyphraseFile.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/ThesaurusLookup.h"
#include "platform/Errors.h"
#include "platform/Ports.h"
#include "text/Characters.h"
#include "text/Dictionary.h"
#include "text/WordInf.h"
#include "thesaurus/ThesaurusRows.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

/// The ranking model of the thesaurus database; throws DatabaseError when it holds none.
const CRankingModel& LearnedModel(IThesaurusLookup& thesaurus)
{
    if (const CRankingModel* model = thesaurus.RankingModel()) return *model;
    throw DatabaseError(
        "The thesaurus database holds no ranking model.\n\nTrain one with "
        "'korvel train DOCS_DIR KEYS_DIR', or choose another ranking.",
        "");
}

/// The weight that orders a candidate under the weight or the position ranking.
double RankingWeight(ExtractionContext& context, const ExtractionSettings& settings, const Candidate& candidate)
{
    IThesaurusLookup& thesaurus = context.thesaurus;
    const auto weight = [&] {
        return PhraseWeight(thesaurus, candidate.text, candidate.frequency, settings.NonThesaurusWordWeight(),
                            static_cast<PhraseWeightMethod>(settings.phraseWeightMethod));
    };
    switch (static_cast<KeyphraseRanking>(settings.ranking)) {
        case KeyphraseRanking::Position:
            return weight() / std::sqrt(1.0 + static_cast<double>(candidate.firstPosition));
        default:
            return weight();
    }
}

// A threshold keeps the first keyphrases up to a count, then those of a weight: the count is known
// before the list is ordered, so that only the candidates within it need ordering and entries.

/// n x ((p + 1) x 0.1) in floating point, truncated toward zero.
std::size_t PercentageOf(std::size_t size, int percentageIndex)
{
    return static_cast<std::size_t>(static_cast<double>(size) * ((percentageIndex + 1) * 0.1));
}

/// How many of a list of `size` keyphrases the threshold's count keeps (all of them when it has none).
std::size_t CountKept(const ExtractionSettings& settings, std::size_t size)
{
    switch (static_cast<ThresholdMode>(settings.thresholdMode)) {
        case ThresholdMode::ByPercentage:
            return PercentageOf(size, settings.topPercentageIndex);
        case ThresholdMode::ByQuantity:
            return static_cast<std::size_t>(std::max(settings.topCountIndex + 1, 0));
        case ThresholdMode::ByPercentageAndWeight:
            return PercentageOf(size, settings.combinedPercentageIndex);
        default:
            return size;
    }
}

/// The normalised weight a kept keyphrase must reach, when the threshold has one.
std::optional<double> WeightKept(const ExtractionSettings& settings)
{
    switch (static_cast<ThresholdMode>(settings.thresholdMode)) {
        case ThresholdMode::ByWeight:
            return settings.weightThreshold;
        case ThresholdMode::ByPercentageAndWeight:
            return settings.combinedWeightThreshold;
        default:
            return std::nullopt;
    }
}

/// A candidate's place and weight while the candidates are ordered.
struct WeighedCandidate {
    double weight;
    std::size_t position;
};

/// Each candidate's weight under the document's ranking, where only the `best` greatest must be
/// exact (the learned ranking scores the others only as far as it takes to tell they are not);
/// `facts` are what the learned ranking reads of the candidates.
std::vector<WeighedCandidate> WeighCandidates(ExtractionContext& context, const ExtractionSettings& settings,
                                              const std::vector<Candidate>& candidates,
                                              const std::vector<CandidateFacts>& facts, std::size_t best)
{
    std::vector<WeighedCandidate> weighed;
    weighed.reserve(candidates.size());
    if (settings.RanksLearned() && !candidates.empty()) {
        const CRankingModel& model = LearnedModel(context.thesaurus);
        std::vector<CRankingModel::Features> features;
        features.reserve(candidates.size());
        for (std::size_t i = 0; i < candidates.size(); ++i)
            features.push_back(model.FeaturesFor(RankingKeyOf(context, candidates[i]), facts[i]));
        const std::vector<double> scores = model.ScoreBest(features, best);
        for (std::size_t i = 0; i < candidates.size(); ++i) weighed.push_back({scores[i], i});
        return weighed;
    }
    for (std::size_t i = 0; i < candidates.size(); ++i)
        weighed.push_back({RankingWeight(context, settings, candidates[i]), i});
    return weighed;
}

/// Puts the `count` greatest weights first, in order; equal weights keep their first-occurrence
/// order, so that the first `count` are those a full stable ordering would give.
void OrderFirst(std::vector<WeighedCandidate>& weighed, std::size_t count)
{
    const auto before = [](const WeighedCandidate& a, const WeighedCandidate& b) {
        return a.weight > b.weight || (a.weight == b.weight && a.position < b.position);
    };
    std::partial_sort(weighed.begin(), weighed.begin() + static_cast<std::ptrdiff_t>(count), weighed.end(), before);
}

/// Marks each keyphrase new or known to the thesaurus (a concept of its vocabulary is known) and
/// files the new ones as pending phrases.
void MarkNewPhrases(CResultIndex& index, const CFileResult& result)
{
    for (CKeyphraseEntry* entry : result.keyphrases) {
        entry->isNew = !entry->standsFor && !index.InThesaurus(entry->text);
        if (entry->isNew) index.AddPending(entry->text, result.path);
    }
}

}  // namespace

std::vector<std::optional<ConceptRef>> MatchConcepts(ExtractionContext& context, std::vector<Candidate>& candidates)
{
    std::vector<std::optional<ConceptRef>> concepts(candidates.size());
    std::vector<const ConceptRef*> matched(candidates.size());
    if (CConceptMatcher* matcher = context.Concepts()) {
        std::vector<std::string_view> phrases;
        phrases.reserve(candidates.size());
        for (const Candidate& candidate : candidates) phrases.push_back(candidate.text);
        matched = matcher->Match(phrases);
    }
    std::unordered_map<std::string_view, std::size_t> firstOfConcept;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const ConceptRef* found = matched[i];
        if (!found && context.settings.vocabularyOnly != 0) continue;
        if (found) {
            const auto [first, isFirst] = firstOfConcept.try_emplace(found->uri, kept);
            if (!isFirst) {
                Candidate& survivor = candidates[first->second];
                survivor.frequency += candidates[i].frequency;
                survivor.spread = std::max(survivor.spread, candidates[i].spread);
                survivor.lastPosition = std::max(survivor.lastPosition, candidates[i].lastPosition);
                survivor.zones |= candidates[i].zones;
                survivor.wholeStarts += candidates[i].wholeStarts;
                survivor.wholeEnds += candidates[i].wholeEnds;
                continue;
            }
            concepts[kept] = *found;
        }
        if (kept != i) candidates[kept] = std::move(candidates[i]);  // a string moved onto itself would be left empty
        ++kept;
    }
    candidates.resize(kept);
    concepts.resize(kept);
    return concepts;
}

std::string RankingKeyOf(ExtractionContext& context, const Candidate& candidate)
{
    return candidate.key.empty() ? context.phraseKeys.KeyOf(candidate.text) : candidate.key;
}

CandidateFacts RankingFactsOf(const Candidate& candidate, std::size_t candidateCount)
{
    CandidateFacts facts{candidate.frequency, candidate.firstPosition, candidateCount, candidate.words, candidate.spread, {}};
    facts.firstShare = candidate.firstShare;
    facts.lastPosition = candidate.lastPosition;
    facts.characters = static_cast<int>(candidate.text.size());
    facts.zones = candidate.zones;
    facts.containedIn = candidate.containedIn;
    facts.wholeStartShare = static_cast<double>(candidate.wholeStarts) / candidate.frequency;
    facts.wholeEndShare = static_cast<double>(candidate.wholeEnds) / candidate.frequency;
    facts.nounOfNoun = candidate.text.find(" of ") != std::string::npos;
    ForEachWord(candidate.tags, [&](std::string_view tag) {
        facts.adjectives += tag == Label(PartOfSpeech::Adj);
        facts.nouns += tag == Label(PartOfSpeech::Noun) || tag == Label(PartOfSpeech::NounPlural);
        facts.pluralEnd = tag == Label(PartOfSpeech::NounPlural);
    });
    int capitalisedWords = 0;
    ForEachWord(candidate.text, [&](std::string_view word) {
        const auto upper = std::count_if(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        capitalisedWords += word.front() >= 'A' && word.front() <= 'Z';
        facts.acronym = facts.acronym || upper >= 2;
    });
    facts.capitalised = static_cast<double>(capitalisedWords) / std::max(candidate.words, 1);
    return facts;
}

std::vector<CandidateFacts> LearnedRankingFacts(ExtractionContext& context, std::vector<Candidate>& candidates,
                                                const std::vector<std::optional<ConceptRef>>& concepts)
{
    CountContainment(candidates);
    std::vector<CandidateFacts> facts;
    facts.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        CandidateFacts& candidate = facts.emplace_back(RankingFactsOf(candidates[i], candidates.size()));
        candidate.inThesaurus = context.index.InThesaurus(candidates[i].text);
        // At the default weight of what the thesaurus lacks, the one the model was trained with,
        // whatever the extraction's own setting.
        candidate.thesaurusWeight = PhraseWeight(context.thesaurus, candidates[i].text, 1,
                                                 ExtractionSettings{}.NonThesaurusWordWeight());
        candidate.isConcept = concepts[i].has_value();
    }
    return facts;
}

double PhraseWeight(IThesaurusLookup& thesaurus, std::string_view text, int frequency, double missingWeight,
                    PhraseWeightMethod method)
{
    // Sub-phrases run from a word start (0, and the position after every space from position 1 on)
    // to a word end (every such space, and the end of the text).
    const auto nextSpace = [&](std::size_t from) {
        const auto space = text.find(' ', std::max<std::size_t>(from, 1));
        return space == std::string_view::npos ? text.size() : space;
    };
    double sum = 0;
    double logSum = 0;  // of the weights, for their geometric mean: a product of hundreds underflows
    bool positive = true;
    int subPhrases = 0;
    for (std::size_t start = 0;; start = nextSpace(start) + 1) {
        for (std::size_t end = nextSpace(start);; end = nextSpace(end + 1)) {
            const double weight = thesaurus.SubPhraseWeight(text.substr(start, end - start)).value_or(missingWeight);
            sum += weight;
            if (weight > 0)
                logSum += std::log(weight);
            else
                positive = false;
            ++subPhrases;
            if (end == text.size()) break;
        }
        if (nextSpace(start) == text.size()) break;
    }
    if (method != PhraseWeightMethod::Multiplication) return frequency * sum;
    // n times the geometric mean of the n sub-phrase weights: the sum when they are all equal, but
    // one weak sub-phrase pulls the whole phrase down. A weight of 0 or below makes the mean 0.
    const double mean = positive ? std::exp(logSum / subPhrases) : 0;
    return frequency * subPhrases * mean;
}

CResultIndex::CResultIndex(const ThesaurusCaches& thesaurus, ExtractionResults& results, PendingPhrases& pending)
    : thesaurus_(thesaurus), results_(results), pending_(pending)
{
    IndexThesaurusPhrases();
    for (const auto& result : results.files) resultOfPath_.TryEmplace(result->path, result.get());
    for (std::size_t i = 0; i < pending.newPhrases.size(); ++i)
        pendingPosition_.TryEmplace(pending.newPhrases[i].text, i);
}

void CResultIndex::IndexThesaurusPhrases()
{
    thesaurusPhrases_.Reserve(thesaurus_.keyphrases.size());
    for (const CThesaurusPhrase& phrase : thesaurus_.keyphrases) thesaurusPhrases_.TryEmplace(phrase.keyphrase, true);
}

CFileResult& CResultIndex::ResultFor(const std::string& path)
{
    if (CFileResult** found = resultOfPath_.Find(path)) return **found;
    CFileResult* result = results_.files.emplace_back(std::make_unique<CFileResult>(path)).get();
    resultOfPath_.TryEmplace(path, result);
    return *result;
}

void CResultIndex::AddPending(const std::string& text, const std::string& path)
{
    std::vector<CNewPhraseEntry>& newPhrases = pending_.newPhrases;
    const std::size_t position = pendingPosition_.TryEmplace(text, newPhrases.size());
    if (position == newPhrases.size())
        newPhrases.push_back({{path}, text});
    else
        newPhrases[position].paths.push_back(path);
}

CConceptMatcher* ExtractionContext::Concepts()
{
    if (!concepts_)
        concepts_ = thesaurus.HoldsVocabulary() ? std::make_unique<CConceptMatcher>(thesaurus, dictionary, labelLanguage)
                                                : nullptr;
    return concepts_->get();
}

void RunKeyphrasePipeline(ExtractionContext& context, std::vector<Candidate> candidates, const std::string& path)
{
    const ExtractionSettings settings = context.settings;
    const std::vector<std::optional<ConceptRef>> concepts = MatchConcepts(context, candidates);

    CFileResult* result = &context.index.ResultFor(path);

    const std::vector<CandidateFacts> facts =
        settings.RanksLearned() ? LearnedRankingFacts(context, candidates, concepts) : std::vector<CandidateFacts>{};
    // The new keyphrases follow any the result lists already, and the count applies to them all.
    std::vector<CKeyphraseEntry*>& keyphrases = result->keyphrases;
    const std::size_t listed = keyphrases.size() + candidates.size();
    const std::size_t counted = std::min(CountKept(settings, listed), listed);
    const std::size_t fromThisRun = counted > keyphrases.size() ? counted - keyphrases.size() : 0;
    std::vector<WeighedCandidate> weighed = WeighCandidates(context, settings, candidates, facts, fromThisRun);
    OrderFirst(weighed, fromThisRun);
    for (std::size_t i = 0; i < fromThisRun; ++i) {
        const Candidate& candidate = candidates[weighed[i].position];
        keyphrases.push_back(result->NewEntry(
            {candidate.frequency, false, weighed[i].weight, candidate.text, concepts[weighed[i].position]}));
    }

    // A best weight of 0 (every matching thesaurus weight 0) leaves the weights as they are.
    if (!keyphrases.empty() && keyphrases.front()->weight != 0) {
        const double best = keyphrases.front()->weight;
        for (CKeyphraseEntry* entry : keyphrases) entry->weight /= best;
    }
    keyphrases.resize(counted);
    if (const auto threshold = WeightKept(settings))
        std::erase_if(keyphrases, [&](const CKeyphraseEntry* entry) { return entry->weight < *threshold; });
    result->keyphraseSets.push_back(result->keyphrases);
    result->ReleaseUnlisted();
    MarkNewPhrases(context.index, *result);
    if (!context.writeKeyphraseFiles) return;
    const CKeyphraseFileNames::Claim claim = context.keyphraseFiles.ClaimFor(path);
    if (!claim.holder.empty())
        context.prompts.ShowMessage("The keyphrase file " + KeyphraseFilePath(path) + " holds the keyphrases of " +
                                    claim.holder + "; those of " + path + " are written to " + claim.file);
    WriteKeyphraseFile(*result, claim.file);
}

#pragma once

#include "documents/DocumentReaders.h"
#include "extraction/CandidateGatherer.h"
#include "extraction/ConceptMatcher.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseFile.h"
#include "extraction/PhraseKey.h"
#include "extraction/RankingModel.h"
#include "text/CaseInsensitiveMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CFileResult;
class CTaggerModel;
class IDictionary;
class IThesaurusLookup;
class IUserPrompts;
struct ExtractionResults;
struct PendingPhrases;
struct ThesaurusCaches;

/// The results, pending phrases and thesaurus phrases, looked up by text ignoring case instead of
/// by scanning the lists. Built when an extraction starts; nothing but the pipeline changes those
/// lists while it runs, and the pipeline keeps the index in step.
class CResultIndex {
public:
    CResultIndex(const ThesaurusCaches& thesaurus, ExtractionResults& results, PendingPhrases& pending);

    /// Indexes the thesaurus phrases again, after they were read.
    void IndexThesaurusPhrases();
    bool InThesaurus(std::string_view phrase) const { return thesaurusPhrases_.Contains(phrase); }
    /// The result of the path, created and appended to the results when there is none.
    CFileResult& ResultFor(const std::string& path);
    /// Files the path under the pending phrase, adding the phrase when it is not pending yet.
    void AddPending(const std::string& text, const std::string& path);

private:
    const ThesaurusCaches& thesaurus_;
    ExtractionResults& results_;
    PendingPhrases& pending_;
    CCaseInsensitiveMap<bool> thesaurusPhrases_;
    CCaseInsensitiveMap<CFileResult*> resultOfPath_;
    CCaseInsensitiveMap<std::size_t> pendingPosition_;  ///< position in the new phrases
};

/// What an extraction works with besides its documents: the dictionary, the thesaurus lookups
/// (one connection for the whole command), the user, the settings, and the thesaurus caches,
/// results and pending phrases that the results go into.
struct ExtractionContext {
    ExtractionContext(const IDictionary& dictionary, IThesaurusLookup& thesaurus, IUserPrompts& prompts,
                      const ExtractionSettings& settings, const ThesaurusCaches& thesaurusCaches,
                      ExtractionResults& results, PendingPhrases& pending)
        : dictionary(dictionary),
          thesaurus(thesaurus),
          prompts(prompts),
          settings(settings),
          index(thesaurusCaches, results, pending)
    {
    }

    const IDictionary& dictionary;
    IThesaurusLookup& thesaurus;
    IUserPrompts& prompts;
    const ExtractionSettings& settings;
    CResultIndex index;
    CPhraseKeyMaker phraseKeys;              ///< the learned ranking's keys of the candidates
    CKeyphraseFileNames keyphraseFiles = {};  ///< the run's keyphrase files, one per document
    std::string labelLanguage = "en";         ///< the language of the concept labels shown
    bool writeKeyphraseFiles = true;          ///< each document's keyphrases go to its keyphrase file
    DocumentLimits documentLimits = {};       ///< the caps on reading one document
    /// The trained part-of-speech model that tags the documents' words; null: the English rules.
    const CTaggerModel* taggerModel = nullptr;

    /// What matches phrases with the concepts of the thesaurus's vocabulary; null when there is
    /// no vocabulary (asked at the first call).
    CConceptMatcher* Concepts();

private:
    std::optional<std::unique_ptr<CConceptMatcher>> concepts_;  ///< outer: asked yet
};

/// The concept each candidate stands for (none without a vocabulary). Candidates standing for one
/// concept ("registry", "registries") are one keyphrase: the first keeps its form and place and
/// counts the others' occurrences. With the vocabulary-only setting the candidates that stand for
/// none are dropped.
std::vector<std::optional<ConceptRef>> MatchConcepts(ExtractionContext& context, std::vector<Candidate>& candidates);

/// The phrase key a candidate is ranked and trained under: the one its forms were merged by, or
/// else its text's.
std::string RankingKeyOf(ExtractionContext& context, const Candidate& candidate);

/// What the ranking model reads of a candidate of a document with `candidateCount` candidates,
/// from the candidate alone.
CandidateFacts RankingFactsOf(const Candidate& candidate, std::size_t candidateCount);

/// What the ranking model reads of each of a document's candidates (after MatchConcepts, whose
/// concepts they are): RankingFactsOf, the longer candidates containing it (counted into the
/// candidates) and what the thesaurus and its vocabulary know of it.
std::vector<CandidateFacts> LearnedRankingFacts(ExtractionContext& context, std::vector<Candidate>& candidates,
                                                const std::vector<std::optional<ConceptRef>>& concepts);

/// Turns a document's candidates (CCandidateGatherer; none in single-word mode) into its
/// keyphrases: matches them with the vocabulary's concepts (keeping only those with the
/// vocabulary-only setting), weighs them against the thesaurus (or the ranking model), orders,
/// normalises, thresholds, records the result, marks the phrases new to the thesaurus and writes the
/// keyphrase file under the name the run gives the document (unless the context says not to).
/// Throws DatabaseError when a lookup fails (or the learned ranking finds no model) and FileError
/// when the keyphrase file cannot be written or the shipped ranking model cannot be read (the
/// extraction command asks for the model before its first document, so that this is told once).
void RunKeyphrasePipeline(ExtractionContext& context, std::vector<Candidate> candidates, const std::string& path);

/// The weight of `text` from the weights of its sub-phrases (runs of consecutive words), a
/// sub-phrase in neither table weighing `missingWeight`: frequency x their sum, or with
/// Multiplication frequency x n x their geometric mean (n sub-phrases).
double PhraseWeight(IThesaurusLookup& thesaurus, std::string_view text, int frequency, double missingWeight,
                    PhraseWeightMethod method = PhraseWeightMethod::Addition);

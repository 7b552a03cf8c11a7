/*
 * Turns pairs of folders, documents and their gold key files, into a ranking model kept in the
 * thesaurus database or in a file of its own. RunTrain checks the options, pairs the folders into
 * TrainingSets, loads the dictionary and tagger, and builds one ExtractionContext that every
 * document shares. Each document with a key file passes through CandidatesOf, and its phrases and
 * gold keys become one TrainingDocument. Training starts only once every set has been read and has
 * given at least one document, so an empty set ends the run before a model is written.
 */
#include "TrainCommand.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "Inputs.h"
#include "TerminalPrompts.h"
#include "app/OdbcThesaurusLookup.h"
#include "app/RankingModelStorage.h"
#include "app/SettingsInput.h"
#include "extraction/DocumentExtractor.h"
#include "extraction/KeyphraseEvaluation.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/PhraseKey.h"
#include "extraction/RankingModel.h"
#include "extraction/RankingModelFile.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusRows.h"

// main prints this text for --help through its command table. The extern declaration in the header
// gives the constant external linkage; without it a namespace-scope const would be private to this
// source and main could not link to it. An option described here that takes a value must also be
// listed in that table.
const char* const kTrainHelp =
    "usage: korvel train [OPTIONS] DOCS_DIR KEYS_DIR [DOCS_DIR KEYS_DIR]...\n"
    "\n"
    "Learns the ranking that 'korvel extract' uses (--ranking learned), from documents and their gold\n"
    "keyphrases: every document of each DOCS_DIR (.txt, .htm, .html, .pdf, .docx, .odt, .epub, or no\n"
    "extension) that has a key file NAME.key in the KEYS_DIR named after it, one keyphrase a line,\n"
    "equivalent wordings separated by ' | '. Its candidates are those extraction with the learned ranking finds (the noun\n"
    "phrases, and the word sequences of keyphrase form within them, inflected forms merged); the\n"
    "model tells the gold ones from the others by a candidate's frequency and rarity over the\n"
    "training documents, and its words', where it occurs (title, abstract, headings, first and last\n"
    "place), how often it and its words were keyphrases, its length, word classes and capitals, the\n"
    "longer candidates that hold it, and what the thesaurus and its vocabulary know of it.\n"
    "\n"
    "The model and, for each phrase, the number of training documents it occurs in and is a\n"
    "keyphrase of go into tables of the thesaurus database, ranking_model, phrase_statistics and\n"
    "ranking_tree_nodes, created when missing; a model already there is replaced. The thesaurus\n"
    "tables are not changed.\n"
    "Later, keyphrases written to the thesaurus by the update command count as keyphrases of their\n"
    "documents, and their words as words of those documents' keyphrases, so the review of extracted\n"
    "keyphrases goes on training the ranking.\n"
    "\n"
    "Options:\n"
    "  --length RANGE         words in a candidate, as for extract (default any)\n"
    "  --model boosted|logistic\n"
    "                         gradient-boosted trees (the default), or a logistic regression\n"
    "  --model-file FILE      write the model to FILE instead, in the form the program ships its own\n"
    "                         model (data/en/ranking.kvr); the same documents give the same bytes\n"
    "  --dsn NAME             ODBC data source of the thesaurus (default DB_Personalization)\n";

namespace {

/// A folder of documents to train on, with the folder of their key files.
struct TrainingSet {
    // Only names the set in error messages; the paths to open are in documents.
    std::string folder;
    // Known to be a folder by the time the set is built. A key file's path is this folder, the
    // document's stem and ".key".
    std::filesystem::path keys;
    std::vector<std::string> documents;
};

/// A document's candidates under their phrase keys, read as extraction with the learned ranking
/// reads them; nothing when it cannot be opened (the user has been told).
std::optional<std::vector<TrainingDocument::Phrase>> CandidatesOf(ExtractionContext& context, const std::string& path)
{
    // Training has no query, so one empty list, built on the first call, serves every document.
    static const std::vector<std::string> noQuery;
    const auto extractor = MakeDocumentExtractor(context, path, noQuery, 2, 2, 1);
    if (!extractor->ReadCandidates()) return std::nullopt;
    std::vector<Candidate> candidates = extractor->Candidates();
    // The concepts come first because the facts take them as input. The loop below joins the
    // results by index, so candidates must not be reordered or filtered from here on: facts[i] has
    // to describe candidates[i].
    const std::vector<std::optional<ConceptRef>> concepts = MatchConcepts(context, candidates);
    const std::vector<CandidateFacts> facts = LearnedRankingFacts(context, candidates, concepts);
    std::vector<TrainingDocument::Phrase> phrases;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        phrases.push_back({RankingKeyOf(context, candidates[i]), facts[i]});
    return phrases;
}

}  // namespace

// Returns 2 for a command line it cannot use, 1 for a failure after that, and 0 only when the
// model was written and no message was shown on the way.
int RunTrain(const CArguments& args)
{
    // The first error wins: every later check runs only while this text is empty, so one message
    // is reported however many arguments are wrong.
    std::string error = args.UnknownFlags({});
    int phraseLengthIndex = ExtractionSettings{}.phraseLengthIndex;
    RankingModelKind kind = RankingModelKind::Boosted;
    if (auto model = args.Value("--model"); error.empty() && model) {
        if (*model == "logistic")
            kind = RankingModelKind::Logistic;
        else if (*model != "boosted")
            error = "--model takes boosted or logistic";
    }
    if (auto length = args.Value("--length"); error.empty() && length) {
        const auto index = ParsePhraseLength(*length);
        if (index)
            phraseLengthIndex = *index;
        else
            error = "--length takes any, 1, 1-2 .. 1-6, 2, 2-3 .. 2-6, 3, 3-4 .. 3-6";
    }
    const std::vector<std::string>& operands = args.Operands();
    // Operands alternate between documents and keys: four make two sets, while three leave a
    // folder without its partner and are refused. The even count also keeps operands[i + 1] inside
    // the list in the loop below.
    if (error.empty() && (operands.empty() || operands.size() % 2 != 0))
        error = "name the folder of documents and the folder of key files, a pair for each set";
    if (!error.empty()) {
        ReportError(error + "; see 'korvel train --help'");
        return 2;
    }
    // The folders are checked before the dictionary and tagger are loaded, so a mistyped path ends
    // the run early.
    std::vector<TrainingSet> sets;
    for (std::size_t i = 0; i < operands.size(); i += 2) {
        const std::filesystem::path keys = operands[i + 1];
        if (!std::filesystem::is_directory(keys)) {
            ReportError("no folder " + keys.string());
            return 1;
        }
        auto documents = DocumentsNamed({operands[i]});
        if (!documents) return 1;
        sets.push_back({operands[i], keys, std::move(*documents)});
    }
    auto dictionary = LoadProgramDictionary();
    if (!dictionary) return 1;
    const auto tagger = LoadProgramTaggerModel();
    if (!tagger) return 1;

    const std::string dataSource = args.Value("--dsn").value_or(std::string(kThesaurusDataSource));
    const std::string connection = ConnectionStringFor(dataSource);
    // The candidates are read and described as the learned ranking will read them, against the
    // thesaurus and vocabulary of the same database.
    COdbcThesaurusLookup thesaurus(connection);
    CTerminalPrompts prompts;
    ExtractionSettings settings;
    settings.ranking = static_cast<int>(KeyphraseRanking::Learned);
    settings.phraseLengthIndex = phraseLengthIndex;
    ThesaurusCaches thesaurusCaches;
    // The lookup gets the cached rows only when loading them succeeded; otherwise the run goes on
    // with the lookup as it was constructed.
    if (LoadThesaurusCaches(connection, thesaurusCaches.keywords, thesaurusCaches.keyphrases))
        thesaurus.UseRows(thesaurusCaches.keywords, thesaurusCaches.keyphrases);
    ExtractionResults results;
    PendingPhrases pending;
    ExtractionContext context{*dictionary, thesaurus, prompts, settings, thesaurusCaches, results, pending};
    // Points into the local tagger, which lives until RunTrain returns and so outlasts every use
    // of the context.
    context.taggerModel = &*tagger;

    std::vector<TrainingDocument> training;
    std::size_t withoutKeys = 0;
    std::size_t unread = 0;
    const auto modelFile = args.Value("--model-file");
    try {
        for (const TrainingSet& set : sets) {
            // Both totals run across all sets, so their values here tell what this set added. With
            // 5 training documents before and still 5 after, the set gave none; if unread went
            // from 0 to 2 meanwhile, the message says the documents could not be read rather than
            // that key files are lacking.
            const std::size_t before = training.size(), unreadBefore = unread;
            for (const std::string& path : set.documents) {
                // stem() drops only the last extension: report.v2.html looks for report.v2.key.
                // Documents that differ only in extension, such as a.txt and a.pdf, share one key
                // file.
                const auto gold = ReadWholeFile(set.keys / (std::filesystem::path(path).stem().string() + ".key"));
                if (!gold) {
                    ++withoutKeys;
                    continue;
                }
                // A document that cannot be read would count its gold keyphrases as keyphrases that
                // were never candidates.
                auto candidates = CandidatesOf(context, path);
                if (!candidates) {
                    ++unread;
                    continue;
                }
                TrainingDocument trainingDocument{std::move(*candidates), {}};
                // Each gold keyphrase is a group of keys, flattened here into one list: groups of
                // two and one give three goldKeys. Which keys stood together is not kept.
                for (const GoldKeyphrase& keyphrase : ReadGoldKeyphrases(*gold))
                    trainingDocument.goldKeys.insert(trainingDocument.goldKeys.end(), keyphrase.begin(),
                                                     keyphrase.end());
                training.push_back(std::move(trainingDocument));
            }
            if (training.size() == before) {
                ReportError(unread > unreadBefore ? "no document of " + set.folder + " that has a key file in " +
                                                        set.keys.string() + " could be read"
                                                  : "no document of " + set.folder + " has a key file in " +
                                                        set.keys.string());
                return 1;
            }
        }
        // One model is learned from all the sets together. If training throws, neither writer
        // below is reached.
        const CRankingModel model = TrainRankingModel(training, kind);
        if (modelFile)
            WriteRankingModelFile(*modelFile, model);
        else
            SaveRankingModel(connection, model);
    } catch (const DatabaseError& failure) {
        ReportError(failure.what());  // it names the data source
        return 1;
    } catch (const FileError& failure) {
        ReportError(failure.what());  // it names the model file
        return 1;
    } catch (const std::runtime_error& failure) {  // XGBoost could not grow the trees
        ReportError(failure.what());
        return 1;
    }
    // Of 10 documents, 2 without a key file and 1 unreadable, this reports 7 trained and names the
    // 2 and the 1 in brackets after it.
    std::cout << "Trained the ranking on " << training.size() << " documents";
    if (withoutKeys > 0) std::cout << " (" << withoutKeys << " without a key file passed over)";
    if (unread > 0) std::cout << " (" << unread << " that could not be read passed over)";
    if (modelFile)
        std::cout << " and wrote it to " << *modelFile << ".\n";
    else
        std::cout << " and stored it in data source " << dataSource << ".\n";
    // The model is already written here; a message shown during the run still makes the exit code
    // 1, so a script can tell that something was reported.
    return prompts.MessagesShown() == 0 ? 0 : 1;
}

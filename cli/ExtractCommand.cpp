/*
 * Runs keyphrase extraction from the command line over files, folders, one shard of them, or
 * stored result pages, then prints the outcome and turns it into an exit status. Options are
 * checked first, then the documents are gathered, the dictionary and tagger loaded, and the run
 * handed to RunCommandExtraction, which prepares the thesaurus and the services. The CKorvelDoc is
 * the state they share: options write its settings, the run fills its results or term index, and
 * the printing and the thesaurus update read them. An update needs the thesaurus tables before the
 * run; otherwise they are read during it.
 */
#include "ExtractCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "Inputs.h"
#include "TerminalPrompts.h"
#include "app/ActionLog.h"
#include "app/DocumentLimitsProfile.h"
#include "app/ExtractionCommand.h"
#include "app/KorvelDoc.h"
#include "app/OdbcThesaurusLookup.h"
#include "app/SettingsInput.h"
#include "app/ThesaurusUpdateCommand.h"
#include "app/VocabularyCommands.h"
#include "extraction/RankingModelFile.h"
#include "extraction/WorkAhead.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "text/Characters.h"
#include "text/Json.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "views/KeyphraseTree.h"
#include "web/ResultPages.h"

// The ranges given here are written out again in the tests and messages of ApplyOptions and
// AnalysisThreads, so a changed limit has to be changed in each place.
const char* const kExtractHelp =
    "usage: korvel extract [OPTIONS] PATH...\n"
    "       korvel extract [OPTIONS] --pages DIR\n"
    "\n"
    "Extracts the keyphrases of each document and writes them to keyphrase_outputs/NAME_keyphrase.txt\n"
    "beside it. A file named here is always taken; a folder is searched through for documents (.txt,\n"
    ".htm, .html, .pdf, .docx, .odt, .epub in any case, and files without an extension), passing over\n"
    "keyphrase_outputs folders. PDF, DOCX, ODT and EPUB files are read as the text 'korvel text' prints.\n"
    "Documents that would share a keyphrase file (report.txt, report.html, report) each get their own:\n"
    "the first keeps the name, a later one is named after its whole name (report.html_keyphrase.txt),\n"
    "with a number when that is taken too. A document that cannot be read, or whose keyphrase file\n"
    "cannot be written, is reported and passed over; the others go on, and the exit status is 1.\n"
    "Phrases are weighed against the thesaurus database (ODBC data source DB_Personalization).\n"
    "\n"
    "With --pages, indexes the result pages DIR/H0.html, H1.html, ... that 'korvel search --download'\n"
    "stored, as pages downloaded by a web search are indexed (a missing number is passed over), and\n"
    "prints the term list: each term, a tab, and the pages it occurs in with its count there\n"
    "(page:count). --query then also stands for the search keyword.\n"
    "\n"
    "Options:\n"
    "  --length RANGE         words in a keyphrase: any, 1, 1-2 .. 1-6, 2, 2-3 .. 2-6, 3, 3-4 .. 3-6\n"
    "                         (default any: the learned ranking tells when one word is a keyphrase)\n"
    "  --top N                keep the N best keyphrases, 1 to 30 (default 10)\n"
    "  --top-percent P        keep the best P percent, 10 to 100 in steps of 10\n"
    "  --min-weight W         keep keyphrases weighing at least W (0 to 1; the best weighs 1);\n"
    "                         with --top-percent, keep those that pass both\n"
    "  --missing-weight X     weight of a word or phrase the thesaurus lacks, 0.1 to 2.0 (default 0.2)\n"
    "  --method addition|multiplication\n"
    "                         a phrase weighs the sum of its sub-phrases' weights (default), or\n"
    "                         their number times their geometric mean\n"
    "  --ranking weight|position|learned\n"
    "                         order keyphrases by weight; by weight divided by sqrt(1 + p), p the\n"
    "                         position of the first occurrence among the document's candidates\n"
    "                         (favours phrases met early, as in a title or abstract); or by a\n"
    "                         learned model (default): the one 'korvel train' stored in the\n"
    "                         thesaurus database, else the one shipped with the program, trained on\n"
    "                         public keyphrase sets (en/ranking.kvr in its data folder)\n"
    "  --merge-forms          with --ranking weight, phrases that differ only in the inflection of\n"
    "                         their words (\"UDDI registry\", \"UDDI registries\") are one keyphrase,\n"
    "                         in the form the document uses most; the other rankings always merge them\n"
    "  --terms phrases|words  noun phrases (default) or single words\n"
    "  --tagger trained|rules what gives the words their parts of speech: the model trained on the\n"
    "                         English Web Treebank (default), or the hand-written English rules\n"
    "  --query TEXT           keep only the text that matches the query's terms\n"
    "  --level document|line|sentence\n"
    "                         how much text a query match keeps (default line)\n"
    "  --dsn NAME             ODBC data source of the thesaurus (default DB_Personalization)\n"
    "  --pages DIR            index the result pages of a web search stored in DIR\n"
    "  --update-thesaurus     afterwards, add the keyphrases new to the thesaurus to it (as extracted\n"
    "                         phrases, with their words) and recalculate every weight\n"
    "  --shard K/N            extract only the K-th of N parts of the documents (1 <= K <= N <= 1000000),\n"
    "                         so that N processes, one a part, share the work (see\n"
    "                         packaging/slurm/korvel-extract.sbatch). The documents found as without\n"
    "                         it are cut, in their order, into N blocks of nearly equal length;\n"
    "                         documents of one folder whose keyphrase files share a name stay in the\n"
    "                         block of the first. Each part's output and keyphrase files are those of\n"
    "                         a whole run for its documents; with --update-thesaurus, the thesaurus\n"
    "                         grows in the order the parts finish\n"
    "  --vocabulary-only      keep only phrases that stand for a concept of the vocabulary imported\n"
    "                         with 'korvel vocabulary import' (a phrase equal to one of its labels,\n"
    "                         in any inflection); without it the other phrases stay, new to it\n"
    "  --json                 print the results as JSON; a keyphrase standing for a concept carries\n"
    "                         its URI, preferred label and notation\n"
    "  -j N                   read and analyse documents on N threads, 1 to 256 (default: the number\n"
    "                         of cores); results, messages and keyphrase files are the same for any N\n";

namespace {

/// Reads the options into the document's settings; the error text, or "".
std::string ApplyOptions(const CArguments& args, CKorvelDoc& document)
{
    // A reference into the document, so each value is stored as soon as it is accepted. After an
    // error the document may be half set; RunExtract then stops without using it. Options that are
    // not given leave the document's own defaults in place.
    ExtractionSettings& settings = document.settings;
    if (auto length = args.Value("--length")) {
        const auto index = ParsePhraseLength(*length);
        if (!index) return "--length takes any, 1, 1-2 .. 1-6, 2, 2-3 .. 2-6, 3, 3-4 .. 3-6";
        settings.phraseLengthIndex = *index;
    }
    const auto top = args.Value("--top");
    const auto percent = args.Value("--top-percent");
    const auto minWeight = args.Value("--min-weight");
    // The three options share the one thresholdMode field. Percentage and weight have a combined
    // mode, but a fixed number has none, so it is refused beside them.
    if (top && (percent || minWeight)) return "--top goes alone, without --top-percent or --min-weight";
    if (top) {
        const auto count = ParseDecimal(*top);
        // The test for nothing comes first because the others read the value. Comparing with floor
        // refuses fractions such as 2.5, which the cast below would otherwise cut to 2.
        if (!count || *count < 1 || *count > 30 || *count != std::floor(*count))
            return "--top takes a whole number from 1 to 30";
        settings.thresholdMode = static_cast<int>(ThresholdMode::ByQuantity);
        // The setting holds a position counted from 0, not the number itself: --top 10 is stored
        // as 9.
        settings.topCountIndex = static_cast<int>(*count) - 1;
    }
    std::optional<int> percentIndex;
    if (percent) {
        const auto value = ParseDecimal(*percent);
        // The lower bound is needed beside fmod, since 0 and -10 are multiples of 10 too.
        if (!value || *value < 10 || *value > 100 || std::fmod(*value, 10) != 0)
            return "--top-percent takes 10, 20 .. 100";
        // Again a position counted from 0: 10 percent gives 0, 30 gives 30 / 10 - 1 = 2, and 100
        // gives 9.
        percentIndex = static_cast<int>(*value) / 10 - 1;
    }
    std::optional<double> weight;
    if (minWeight) {
        weight = ParseDecimal(*minWeight);
        if (!weight || *weight < 0 || *weight > 1) return "--min-weight takes a number from 0 to 1";
    }
    // These tests ask whether a value was given, not whether it differs from 0, so --min-weight 0
    // still selects a mode by weight. Each mode has fields of its own; the pair goes to the
    // combined ones and leaves the single ones untouched. With neither option, the mode set by
    // --top or the default stays.
    if (percentIndex && weight) {
        settings.thresholdMode = static_cast<int>(ThresholdMode::ByPercentageAndWeight);
        settings.combinedPercentageIndex = *percentIndex;
        settings.combinedWeightThreshold = *weight;
    } else if (percentIndex) {
        settings.thresholdMode = static_cast<int>(ThresholdMode::ByPercentage);
        settings.topPercentageIndex = *percentIndex;
    } else if (weight) {
        settings.thresholdMode = static_cast<int>(ThresholdMode::ByWeight);
        settings.weightThreshold = *weight;
    }
    if (auto missing = args.Value("--missing-weight")) {
        const auto value = ParseDecimal(*missing);
        // The 0 stands for a value that could not be parsed and keeps lround from reading nothing.
        const long tenths = value ? std::lround(*value * 10) : 0;
        // Most tenths have no exact binary form, so the product is compared with the nearest whole
        // number within a small tolerance. 0.25 gives 2.5, which rounds to 3 and is refused
        // because it is 0.5 away; 0.2 gives 2 and is stored as index 1.
        if (!value || tenths < 1 || tenths > 20 || std::fabs(*value * 10 - tenths) > 1e-9)
            return "--missing-weight takes 0.1, 0.2 .. 2.0";
        settings.nonThesaurusWordWeightIndex = static_cast<int>(tenths) - 1;
    }
    if (auto method = args.Value("--method")) {
        if (*method != "addition" && *method != "multiplication") return "--method takes addition or multiplication";
        settings.phraseWeightMethod =
            static_cast<int>(*method == "addition" ? PhraseWeightMethod::Addition : PhraseWeightMethod::Multiplication);
    }
    if (auto ranking = args.Value("--ranking")) {
        if (*ranking == "weight")
            settings.ranking = static_cast<int>(KeyphraseRanking::Weight);
        else if (*ranking == "position")
            settings.ranking = static_cast<int>(KeyphraseRanking::Position);
        else if (*ranking == "learned")
            settings.ranking = static_cast<int>(KeyphraseRanking::Learned);
        else
            return "--ranking takes weight, position or learned";
    }
    // These flags can only switch a setting on; without them the document's default stands.
    if (args.Flag("--vocabulary-only")) settings.vocabularyOnly = 1;
    if (args.Flag("--merge-forms")) settings.mergeInflectedForms = 1;
    if (auto tagger = args.Value("--tagger")) {
        const auto chosen = ParseTagger(*tagger);
        if (!chosen) return "--tagger takes trained or rules";
        settings.tagger = static_cast<int>(*chosen);
    }
    if (auto terms = args.Value("--terms")) {
        if (*terms != "phrases" && *terms != "words") return "--terms takes phrases or words";
        document.termStyle = *terms == "words" ? 1 : 2;
    }
    if (auto query = args.Value("--query")) {
        // A query sets the indexing style as well as the text to match, so both have to change
        // together. The search keywords are filled only for result pages.
        document.indexingStyle = 2;
        document.query = *query;
        if (args.Value("--pages")) document.searchKeywords = {*query};
    }
    if (auto level = args.Value("--level")) {
        // Tested before the value is looked at, so --level without --query gets this message even
        // when its value is wrong too.
        if (!args.Value("--query")) return "--level goes with --query";
        if (*level == "document")
            document.matchingLevel = 1;
        else if (*level == "line")
            document.matchingLevel = 2;
        else if (*level == "sentence")
            document.matchingLevel = 3;
        else
            return "--level takes document, line or sentence";
    }
    return {};
}

/// The result pages of a folder as the selected documents of a web search: H0.html up to the
/// highest number found; or nothing after saying there are none.
std::optional<std::vector<std::string>> ResultPagesIn(const std::filesystem::path& folder)
{
    // -1 means that no page was found, since 0 is the number of a real page.
    int highest = -1;
    std::error_code error;
    // Given an error code, the iterator does not throw on a folder it cannot open but starts at
    // its end. Such a folder therefore ends in the message about missing pages below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (const auto number = ResultPageNumber(entry.path().filename().string()))
            highest = std::max(highest, *number);
    if (highest < 0) {
        ReportError("no result pages (H0.html, H1.html, ...) in " + folder.string());
        // The empty braces make an empty optional, not an empty list; RunExtract tests for that
        // and returns 1.
        return {};
    }
    std::vector<std::string> pages;
    // Gaps are filled on purpose: with H0.html and H2.html there, the list has three paths,
    // H1.html among them, so a path's place in the list is its page number.
    for (int number = 0; number <= highest; ++number) pages.push_back(ResultPagePath(folder, number).string());
    return pages;
}

/// The terms in the order the term list shows them: by text, ignoring case.
std::vector<const CTerm*> SortedTerms(const CTermIndex& index)
{
    // The pointers are borrowed from the index, which must stay alive and unchanged while the list
    // is in use.
    std::vector<const CTerm*> terms;
    for (const auto& term : index.Terms()) terms.push_back(term.get());
    // The stable sort leaves terms that differ only in case in the order the index has them, so
    // the same index prints the same way each time.
    std::stable_sort(terms.begin(), terms.end(),
                     [](const CTerm* a, const CTerm* b) { return ToLowerCopy(a->Name()) < ToLowerCopy(b->Name()); });
    return terms;
}

// Writes one line a term, or one JSON object a term. A term met three times on page 0 and once on
// page 2 ends in "0:3 2:1" after the tab.
void PrintTermList(const CTermIndex& index, bool json)
{
    const std::vector<const CTerm*> terms = SortedTerms(index);
    if (json) std::cout << "[";
    for (std::size_t t = 0; t < terms.size(); ++t) {
        const CTerm& term = *terms[t];
        if (json)
            std::cout << (t ? ",\n " : "\n ") << "{\"term\": " << JsonString(term.Name()) << ", \"pages\": [";
        else
            std::cout << term.Name() << '\t';
        for (std::size_t i = 0; i < term.Occurrences().size(); ++i) {
            const CTerm_Item& item = term.Occurrences()[i];
            if (json)
                std::cout << (i ? ", " : "") << "{\"page\": " << item.documentNumber << ", \"count\": " << item.count
                          << "}";
            else
                std::cout << (i ? " " : "") << item.documentNumber << ':' << item.count;
        }
        std::cout << (json ? "]}" : "\n");
    }
    // With no terms this closes the bracket straight away, which is still a valid, empty JSON
    // array.
    if (json) std::cout << "\n]\n";
}

/// The results of the documents that were extracted and written, in document order.
std::vector<const CFileResult*> DoneResults(const CKorvelDoc& document, const ExtractionTally& tally)
{
    // Borrowed pointers into document.results, good as long as those results are neither removed
    // nor replaced. Failures are matched by path, so the tally must hold the paths spelled as the
    // results have them.
    std::vector<const CFileResult*> done;
    for (const auto& result : document.results.files)
        if (std::find(tally.failedDocuments.begin(), tally.failedDocuments.end(), result->path) ==
            tally.failedDocuments.end())
            done.push_back(result.get());
    return done;
}

void PrintResults(const std::vector<const CFileResult*>& results)
{
    for (const CFileResult* result : results) {
        std::cout << result->path << '\n';
        for (const CKeyphraseEntry* entry : result->keyphrases) {
            char weight[32];
            // Three decimals are for the reader of the terminal; the JSON output passes the weight
            // itself to JsonNumber.
            std::snprintf(weight, sizeof weight, "%.3f", entry->weight);
            std::cout << "  " << weight << "  " << KeyphraseLabel(*entry) << (entry->isNew ? "  (new)" : "") << '\n';
        }
    }
}

// An empty list prints an empty array, which RunExtract relies on for a shard without documents.
void PrintJson(const std::vector<const CFileResult*>& results)
{
    std::cout << "[";
    for (std::size_t r = 0; r < results.size(); ++r) {
        const CFileResult& result = *results[r];
        std::cout << (r ? ",\n " : "\n ") << "{\"path\": " << JsonString(result.path) << ", \"keyphrases\": [";
        for (std::size_t k = 0; k < result.keyphrases.size(); ++k) {
            const CKeyphraseEntry& entry = *result.keyphrases[k];
            std::cout << (k ? ", " : "") << "{\"text\": " << JsonString(entry.text)
                      << ", \"weight\": " << JsonNumber(entry.weight) << ", \"frequency\": " << entry.frequency
                      << ", \"new\": " << (entry.isNew ? "true" : "false");
            // The concept member is left out altogether when the phrase stands for none, so a
            // reader of the JSON must test for it. The underscore in the name is needed because
            // concept is a keyword since C++20.
            if (const auto& concept_ = entry.standsFor)
                std::cout << ", \"concept\": {\"uri\": " << JsonString(concept_->uri)
                          << ", \"label\": " << JsonString(concept_->label)
                          << ", \"notation\": " << JsonString(concept_->notation) << "}";
            std::cout << "}";
        }
        std::cout << "]}";
    }
    std::cout << "\n]\n";
}

/// The -j value, the number of cores when it is not given; nothing when it is not 1 to 256.
std::optional<unsigned> AnalysisThreads(const CArguments& args)
{
    const auto given = args.Value("-j");
    // A missing option is no error and takes the number of cores, so an empty result means nothing
    // but a bad value.
    if (!given) return ThreadsForAllCores();
    const auto count = ParseDecimal(*given);
    // Range and wholeness are settled before the cast to unsigned, for which a negative number
    // would have no defined result.
    if (!count || *count < 1 || *count > 256 || *count != std::floor(*count)) return {};
    return static_cast<unsigned>(*count);
}

}  // namespace

// Returns nothing only when an update was asked for and the thesaurus could not be read
// beforehand; that has been reported by then. In a run without an update the same failure is
// thrown from the readThesaurus callback inside RunExtractionCommand instead.
std::optional<ExtractionOutcome> RunCommandExtraction(CKorvelDoc& document, const IDictionary& dictionary,
                                                      COdbcThesaurusLookup& thesaurus, const CommandExtraction& run,
                                                      IUserPrompts& prompts, ExtractionTally& tally)
{
    if (run.update) {
        // The update rewrites the tables from these copies: they must be whole.
        try {
            ReadThesaurusTables(run.connection, document.thesaurus.keywords, document.thesaurus.keyphrases);
            // Set after the read has come through, so tables that were read in part are never
            // marked as whole.
            document.thesaurus.complete = true;
        } catch (const DatabaseError& failure) {
            ReportError(std::string("cannot read the thesaurus: ") + failure.what());
            return std::nullopt;
        }
    }
    if (run.pagesFolder) document.sourceMode = static_cast<int>(SourceMode::DownloadedPages);

    // Tables read whole serve the weighing too; otherwise the lookup reads them itself and fails
    // loudly where the silent load did not.
    const auto useRows = [&](const CKorvelDoc& read) {
        if (read.thesaurus.complete) thesaurus.UseRows(read.thesaurus.keywords, read.thesaurus.keyphrases);
    };
    const ProgramFolders folders = LocateProgramFolders();
    const CActionLog log(folders.log);
    ExtractionCommandServices services{dictionary, thesaurus, prompts, log, folders.work};
    const CProfile profile(CProfile::DefaultFile());
    // The label language and the document limits come from the user's profile and not from the
    // options, so they can differ between two users of the same command line.
    services.labelLanguage = VocabularyLanguage(profile);
    services.documentLimits = ReadDocumentLimits(profile);
    services.writeKeyphraseFiles = run.writeKeyphraseFiles;
    services.taggerModel = run.tagger;
    if (run.update) {
        // The rows were read above, so they are handed over now and no readThesaurus callback is
        // set, which would read them a second time.
        useRows(document);
    } else {
        // The read waits until the analysis threads run: it overlaps them. A thesaurus that cannot
        // be read stops the run: weighed against nothing, every keyphrase would pass as new.
        services.readThesaurus = [&](CKorvelDoc& reading) {
            try {
                ReadThesaurusTables(run.connection, reading.thesaurus.keywords, reading.thesaurus.keyphrases);
            } catch (const DatabaseError& failure) {
                // Thrown again as the same type and with the same SQL state, so handlers that go
                // by either still work; the added words tell what was being done.
                throw DatabaseError(std::string("Cannot read the thesaurus: ") + failure.what(), failure.SqlState());
            }
            // Has to come before useRows, which hands over nothing unless the tables are marked
            // complete.
            reading.thesaurus.complete = true;
            useRows(reading);
        };
    }
    if (run.pagesFolder) services.pagesFolder = *run.pagesFolder;
    services.analysisThreads = run.threads;
    return RunExtractionCommand(document, services, tally);
}

// Returns 2 for a wrong command line, 1 when something could not be loaded, a document failed, the
// run did not finish or an unexpected message was shown, and 0 otherwise.
int RunExtract(const CArguments& args)
{
    CKorvelDoc document;
    std::string error = args.UnknownFlags({"--json", "--update-thesaurus", "--vocabulary-only", "--merge-forms"});
    // From here on each check runs only while the error is still empty, so the first mistake found
    // is the one reported.
    if (error.empty()) error = ApplyOptions(args, document);
    const auto pagesFolder = args.Value("--pages");
    if (error.empty() && pagesFolder && !args.Operands().empty()) error = "--pages takes no PATH besides";
    if (error.empty() && !pagesFolder && args.Operands().empty()) error = "name at least one file or folder to extract";
    // Worked out even after an earlier mistake, but its value is read only further down, once the
    // error text is known to be empty.
    const auto threads = AnalysisThreads(args);
    if (error.empty() && !threads) error = "-j takes a whole number from 1 to 256";
    const auto shardValue = args.Value("--shard");
    // Nothing here can mean that the option is missing or that its value is bad; the next check
    // looks at shardValue to tell the two apart.
    const auto shard = shardValue ? ParseShard(*shardValue) : std::nullopt;
    if (error.empty() && shardValue && !shard)
        error = "--shard takes K/N, whole numbers with 1 <= K <= N <= " + std::to_string(kMostShards) + ", not '" +
                *shardValue + "'";
    if (error.empty() && shard && pagesFolder) error = "--shard goes with PATH..., not with --pages";
    if (!error.empty()) {
        ReportError(error + "; see 'korvel extract --help'");
        return 2;
    }
    auto documents = pagesFolder ? ResultPagesIn(*pagesFolder) : DocumentsNamed(args.Operands());
    // Nothing means that the documents could not be gathered, which differs from a shard that
    // comes out empty below and is no failure.
    if (!documents) return 1;
    if (shard) {
        // Counted before the list is replaced by the shard's part, because the message names the
        // number of documents in the whole run.
        const std::size_t found = documents->size();
        *documents = DocumentsOfShard(*documents, *shard);
        if (documents->empty()) {
            // More parts than documents: this part has nothing to do, which is no failure.
            ReportError("shard " + *shardValue + " holds none of the " + std::to_string(found) + " documents");
            // A script that gathers the JSON of all parts then gets a valid, empty array from this
            // one too.
            if (args.Flag("--json")) PrintJson({});
            return 0;
        }
    }
    auto dictionary = LoadProgramDictionary();
    if (!dictionary) return 1;
    std::optional<CTaggerModel> tagger;
    // The model is loaded inside the condition, and only when the settings tag by it. With
    // --tagger rules the left side is false, the optional stays empty and the run gets a null
    // tagger.
    if (document.settings.TagsByModel() && !(tagger = LoadProgramTaggerModel())) return 1;
    // The tagger pointer leads into the local optional above, which must not be changed or emptied
    // before the run is over.
    const CommandExtraction run{ConnectionStringFor(args.Value("--dsn").value_or(std::string(kThesaurusDataSource))),
                                *threads, args.Flag("--update-thesaurus"), pagesFolder, true,
                                tagger ? &*tagger : nullptr};
    const std::string& connection = run.connection;
    const bool update = run.update;
    // The list is moved, so later code has to use selectedDocuments. With --shard it holds this
    // part's documents, and the count in the failure message below is of those.
    document.selectedDocuments = std::move(*documents);
    COdbcThesaurusLookup thesaurus(connection, ShippedRankingModelFile(LocateProgramFolders().data));
    CTerminalPrompts prompts;
    ExtractionTally tally;
    const auto ran = RunCommandExtraction(document, *dictionary, thesaurus, run, prompts, tally);
    // The reason has been reported by RunCommandExtraction, so nothing is added here.
    if (!ran) return 1;
    const ExtractionOutcome outcome = *ran;
    const bool finished = outcome == ExtractionOutcome::Finished;
    // A run that did not finish adds nothing to the thesaurus, even when some of its documents
    // were done.
    if (finished && update) {
        // Taken before the pending phrases are handed to the update, so the message does not
        // depend on what the update does with them.
        const std::size_t added = document.pending.newPhrases.size();
        const CProfile profile(CProfile::DefaultFile());
        if (RunThesaurusUpdate(document.thesaurus, document.pending, document.settings, connection, prompts,
                               ReadUpdateWaitSeconds(profile), ReviewedConceptNamingOf(profile, *dictionary)))
            std::cerr << "korvel: added " << added << " new phrases to the thesaurus and recalculated its weights\n";
    }
    // A script reads JSON whatever became of the run: one that stopped prints what it did.
    const bool json = args.Flag("--json");
    // Plain text is printed only for a finished run, while JSON is printed either way. With
    // --pages the term list takes the place of the keyphrases.
    if (pagesFolder && (finished || json))
        PrintTermList(document.termIndex, json);
    else if (json)
        PrintJson(DoneResults(document, tally));
    else if (finished)
        PrintResults(DoneResults(document, tally));
    // Reported after the results, which leave the failed documents out, so the reader learns that
    // the list is not whole.
    if (!tally.failedDocuments.empty())
        ReportError(std::to_string(tally.failedDocuments.size()) + " of " +
                    std::to_string(document.selectedDocuments.size()) + " documents failed");
    // A keyphrase file written under another name is told, but it is no failure.
    const bool clean = finished && tally.failedDocuments.empty() &&
                       static_cast<std::size_t>(prompts.MessagesShown()) == tally.renamedFiles;
    return clean ? 0 : 1;
}

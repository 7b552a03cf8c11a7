/*
 * Moves a concept vocabulary between files and the thesaurus database, and lists extracted
 * keyphrases that could become new terms of it. RunVocabulary checks the whole command line first,
 * settles the file format, language and connection, and then hands over to Import, Export or
 * Suggest, whose return value becomes the exit code. Database errors thrown by these three are
 * caught in RunVocabulary and reported there. Suggest runs an ordinary extraction over the
 * documents, compares its results with the stored vocabulary and prints them through
 * PrintSuggestions as tabbed text or JSON.
 */
#include "VocabularyCommand.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "ExtractCommand.h"
#include "Inputs.h"
#include "TerminalPrompts.h"
#include "app/ExtractionSettingsProfile.h"
#include "app/KorvelDoc.h"
#include "app/OdbcThesaurusLookup.h"
#include "app/TermSuggestions.h"
#include "app/ThesaurusUpdateCommand.h"
#include "app/VocabularyCommands.h"
#include "extraction/RankingModelFile.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Odbc.h"
#include "platform/Profile.h"
#include "text/Json.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusRows.h"
#include "vocabulary/VocabularyStore.h"

// The options named here are accepted in two places: those with a value through main's command
// table, and --json through the UnknownFlags call in RunVocabulary. The header's extern
// declaration is what lets main link to this constant.
const char* const kVocabularyHelp =
    "usage: korvel vocabulary import FILE [OPTIONS]\n"
    "       korvel vocabulary export OUT [OPTIONS]\n"
    "       korvel vocabulary suggest PATH... [OPTIONS]\n"
    "\n"
    "import   stores the concepts of a SKOS vocabulary (Turtle, RDF/XML, N-Triples) or of an Annif\n"
    "         vocabulary file (TSV: <uri>TAB label; CSV: uri,label_xx,...,notation) beside the\n"
    "         thesaurus, and adds the labels of the language to the thesaurus: a one-word label as a\n"
    "         keyword, a longer one as a phrase; then every weight is recalculated. Concepts of a URI\n"
    "         stored before are replaced; importing the same file again changes nothing.\n"
    "export   writes the stored vocabulary: SKOS with a concept scheme, each concept's labels,\n"
    "         notations, broader and narrower, related and top concepts; concepts the keyphrase\n"
    "         review added carry a skos:changeNote. The Annif forms write each concept's label.\n"
    "suggest  extracts the keyphrases of the files and folders (writing no keyphrase files) and lists\n"
    "         those that stand for no concept, as new terms for the vocabulary: most documents first,\n"
    "         then most occurrences, then best weight (the learned ranking's, as extract ranks by\n"
    "         default). Each line: documents, occurrences, weight, the phrase, then the concepts whose\n"
    "         labels lie inside it (broader:) and hold it (narrower:), as candidates for its place.\n"
    "\n"
    "Options:\n"
    "  --format turtle|rdfxml|ntriples|annif-tsv|annif-csv\n"
    "                  the file's form (default: by its extension; import also by its first bytes)\n"
    "  --language xx   the labels that enter the thesaurus, that the Annif forms hold, or that show\n"
    "                  the suggestions' neighbours (default the profile's [Vocabulary] Language, en)\n"
    "  --base URI      export: the URI the scheme of a vocabulary without one is made under (default\n"
    "                  the profile's [Vocabulary] BaseUri, urn:x-brindlemark:thesaurus:)\n"
    "  --min-documents N\n"
    "                  suggest: only phrases that are keyphrases of at least N documents (default 2)\n"
    "  --json          suggest: print the suggestions as JSON\n"
    "  --dsn NAME      ODBC data source of the thesaurus (default DB_Personalization)\n"
    "\n"
    "The thesaurus update waits for another one to end up to [Thesaurus] UpdateWaitSeconds of the\n"
    "profile (default 120); the word weights are those of the profile's [Extraction] section.\n";

namespace {

/// The format the option names, or the one of the file; the error text when neither says.
std::optional<VocabularyFormat> ChooseFormat(const CArguments& args, const std::filesystem::path& file, bool written,
                                             std::string& error)
{
    // An empty result and a filled error text go together on both paths; RunVocabulary tests only
    // the text before it dereferences the format.
    if (const auto named = args.Value("--format")) {
        const auto format = FormatNamed(*named);
        if (!format) error = "--format takes turtle, rdfxml, ntriples, annif-tsv or annif-csv";
        return format;
    }
    // A file about to be written may not exist yet, so only its name can tell the format. An
    // import file is there to be examined as well.
    const auto format = written ? FormatOfExtension(file) : FormatOfFile(file);
    if (!format) error = "cannot tell the format of " + file.string() + "; name it with --format";
    return format;
}

int Import(const std::filesystem::path& file, VocabularyFormat format, const std::string& language,
           const std::string& connection)
{
    const auto dictionary = LoadProgramDictionary();
    if (!dictionary) return 1;
    const CProfile profile(CProfile::DefaultFile());
    // The caches are filled and marked complete before ImportVocabulary receives them. A read that
    // throws leaves this function at once, so the flag is never set on partly read tables.
    ThesaurusCaches thesaurus;
    ReadThesaurusTables(connection, thesaurus.keywords, thesaurus.keyphrases);
    thesaurus.complete = true;  // the strict read throws rather than stop part-way
    CTerminalPrompts prompts;
    const auto import =
        ImportVocabulary(file, format, language, *dictionary, thesaurus, WeightRuleOf(ReadExtractionSettings(profile)), connection,
                         prompts, ReadUpdateWaitSeconds(profile));
    if (!import) return 1;
    // Warnings go to the error stream, which leaves only the status line on standard output. They
    // do not change the exit code.
    for (const std::string& warning : import->warnings) std::cerr << "korvel: " << warning << '\n';
    std::cout << VocabularyImportStatus(*import) << ".\n";
    return 0;
}

// Returns 1 when nothing was exported, without a message of its own.
int Export(const std::filesystem::path& file, VocabularyFormat format, const std::string& language,
           const std::string& base, const std::string& connection)
{
    CTerminalPrompts prompts;
    // The language and today's day are passed as one nested group, followed by the base URI for a
    // scheme that has none.
    const VocabularyExport options{{language, DayOf(std::time(nullptr))}, base};
    const auto written = ExportVocabulary(file, format, options, connection, prompts);
    // Tests whether there is a count, not the count itself: an export of 0 concepts is a success
    // and prints "0 concepts".
    if (!written) return 1;
    std::cout << "Exported " << *written << (*written == 1 ? " concept" : " concepts") << " to " << file.string()
              << ".\n";
    return 0;
}

// Joins the concepts for the text output: labels cat and dog with URIs u1 and u2 give "cat <u1>;
// dog <u2>". An empty list gives an empty string.
std::string ConceptList(const std::vector<ConceptRef>& concepts)
{
    std::string list;
    // The separator is chosen before the entry is appended, so the first entry gets none.
    for (const ConceptRef& ref : concepts) list += (list.empty() ? "" : "; ") + ref.label + " <" + ref.uri + ">";
    return list;
}

// Builds a JSON array of objects with uri and label; no concepts give "[]", so the broader and
// narrower members are present in every suggestion. Labels and URIs go through JsonString, while
// the fixed parts are written out by hand.
std::string JsonConcepts(const std::vector<ConceptRef>& concepts)
{
    std::string json;
    // One operand has to be a std::string, since two character pointers cannot be added; hence the
    // explicit conversion.
    for (const ConceptRef& ref : concepts)
        json += (json.empty() ? "" : ", ") + std::string("{\"uri\": ") + JsonString(ref.uri) +
                ", \"label\": " + JsonString(ref.label) + "}";
    return "[" + json + "]";
}

// JSON is written piece by piece: the opening bracket, each object on a new line with a comma
// before all but the first, then the closing bracket. Without suggestions the output is "[]". The
// text form prints one line for each suggestion and nothing for an empty list.
void PrintSuggestions(const std::vector<TermSuggestion>& suggestions, bool json)
{
    if (json) std::cout << "[";
    for (std::size_t n = 0; n < suggestions.size(); ++n) {
        const TermSuggestion& suggestion = suggestions[n];
        if (json) {
            std::cout << (n ? ",\n " : "\n ") << "{\"phrase\": " << JsonString(suggestion.phrase)
                      << ", \"documents\": " << suggestion.documents << ", \"frequency\": " << suggestion.frequency
                      << ", \"weight\": " << JsonNumber(suggestion.weight)
                      << ", \"broader\": " << JsonConcepts(suggestion.broader)
                      << ", \"narrower\": " << JsonConcepts(suggestion.narrower) << "}";
            continue;
        }
        // Three decimals are enough for reading: 0.12345 prints as 0.123. snprintf cuts off
        // whatever would not fit the buffer. The JSON form above passes the full value to
        // JsonNumber instead.
        char weight[32];
        std::snprintf(weight, sizeof weight, "%.3f", suggestion.weight);
        std::cout << suggestion.documents << '\t' << suggestion.frequency << '\t' << weight << '\t'
                  << suggestion.phrase;
        // A line has four to six tab-separated fields. With no broader concepts the narrower ones
        // move up to the fifth field, so a reader must go by the "broader:" or "narrower:" prefix
        // and not by position.
        if (!suggestion.broader.empty()) std::cout << "\tbroader: " << ConceptList(suggestion.broader);
        if (!suggestion.narrower.empty()) std::cout << "\tnarrower: " << ConceptList(suggestion.narrower);
        std::cout << '\n';
    }
    if (json) std::cout << (suggestions.empty() ? "]\n" : "\n]\n");
}

// Returns 0 only when every document was extracted. Each step that fails ends the run with 1
// before anything is printed on the suggestions' side.
int Suggest(const std::vector<std::string>& paths, std::size_t minDocuments, bool json, const std::string& language,
            const std::string& connection)
{
    auto documents = DocumentsNamed(paths);
    if (!documents) return 1;
    auto dictionary = LoadProgramDictionary();
    if (!dictionary) return 1;
    const auto tagger = LoadProgramTaggerModel();
    if (!tagger) return 1;
    CKorvelDoc document;
    document.selectedDocuments = std::move(*documents);
    COdbcThesaurusLookup thesaurus(connection, ShippedRankingModelFile(LocateProgramFolders().data));
    // Without a vocabulary there is nothing to compare phrases with, so this is checked before the
    // extraction is spent.
    if (!thesaurus.HoldsVocabulary()) {
        ReportError("the thesaurus holds no vocabulary: import one with 'korvel vocabulary import FILE'");
        return 1;
    }
    CTerminalPrompts prompts;
    ExtractionTally tally;
    CommandExtraction run;
    run.connection = connection;
    // The extraction is run for its results in memory; no keyphrase files are to appear beside the
    // documents.
    run.writeKeyphraseFiles = false;
    run.tagger = &*tagger;
    if (RunCommandExtraction(document, *dictionary, thesaurus, run, prompts, tally) != ExtractionOutcome::Finished)
        return 1;
    // Opened after the extraction has finished, to read the vocabulary tables the suggestions are
    // compared with.
    COdbcConnection database(connection);
    PrintSuggestions(SuggestTerms(document.results, ReadVocabularyTables(database), *dictionary, language, minDocuments,
                                  document.hierarchyThreshold),
                     json);
    // The suggestions from the readable documents have been printed even when others failed; the
    // exit code alone tells the difference here.
    return tally.failedDocuments.empty() ? 0 : 1;
}

/// The --min-documents value, or nothing when it is not a whole number above 0.
std::optional<std::size_t> MinDocuments(const CArguments& args)
{
    // A missing option becomes "2" and takes the same path as a typed value. from_chars skips no
    // spaces and accepts no plus sign, and the end check refuses trailing characters: "3" gives 3,
    // while "3x", "-1", "0", an empty text and a number too large for size_t give nothing.
    const std::string text = args.Value("--min-documents").value_or("2");
    std::size_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
    return value;
}

}  // namespace

int RunVocabulary(const CArguments& args)
{
    const auto& operands = args.Operands();
    const std::string action = operands.empty() ? "" : operands[0];
    // From here each check runs only while the text is still empty, so the earliest problem is the
    // one reported. Their order matters too: the action is known to be valid before its name goes
    // into a message.
    std::string error = args.UnknownFlags({"--json"});
    if (error.empty() && action != "import" && action != "export" && action != "suggest")
        error = "say what to do: import, export or suggest";
    const bool suggest = action == "suggest";
    const auto minDocuments = MinDocuments(args);
    if (error.empty() && suggest && !minDocuments) error = "--min-documents takes a whole number above 0";
    // The action itself is the first operand, so two operands mean one path for suggest, and
    // exactly two mean one file for import or export.
    if (error.empty() && suggest && operands.size() < 2) error = "suggest takes at least one file or folder";
    if (error.empty() && !suggest && (args.Flag("--json") || args.Value("--min-documents")))
        error = "--json and --min-documents go with suggest";
    if (error.empty() && !suggest && operands.size() != 2) error = action + " takes one file";
    if (error.empty() && action != "export" && args.Value("--base")) error = "--base goes with export";
    if (error.empty() && suggest && args.Value("--format")) error = "--format goes with import and export";
    std::optional<VocabularyFormat> format;
    // Must follow the operand count check, which guarantees that operands[1] exists. For suggest
    // the format stays empty and is not used.
    if (error.empty() && !suggest) format = ChooseFormat(args, operands[1], action == "export", error);
    if (!error.empty()) {
        ReportError(error + "; see 'korvel vocabulary --help'");
        return 2;
    }
    const CProfile profile(CProfile::DefaultFile());
    // The command line wins over the profile, and the profile over whatever default
    // VocabularyLanguage supplies.
    const std::string language = args.Value("--language").value_or(VocabularyLanguage(profile));
    const std::string connection = ConnectionStringFor(args.Value("--dsn").value_or(std::string(kThesaurusDataSource)));
    try {
        // The first operand, the action, is dropped from the paths. minDocuments holds a value
        // here because an invalid one returned 2 above; the same goes for format in the two calls
        // below.
        if (suggest)
            return Suggest({operands.begin() + 1, operands.end()}, *minDocuments, args.Flag("--json"), language,
                           connection);
        if (action == "import") return Import(operands[1], *format, language, connection);
        return Export(operands[1], *format, language, args.Value("--base").value_or(VocabularyBase(profile)),
                      connection);
    } catch (const DatabaseError& failure) {
        ReportError(failure.what());
        return 1;
    }
}

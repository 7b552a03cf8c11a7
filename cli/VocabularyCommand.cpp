#include "VocabularyCommand.h"

#include <ctime>
#include <iostream>

#include "Inputs.h"
#include "TerminalPrompts.h"
#include "app/ExtractionSettingsProfile.h"
#include "app/ThesaurusUpdateCommand.h"
#include "app/VocabularyCommands.h"
#include "platform/Errors.h"
#include "platform/Profile.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusRows.h"

const char* const kVocabularyHelp =
    "usage: korvel vocabulary import FILE [OPTIONS]\n"
    "       korvel vocabulary export OUT [OPTIONS]\n"
    "\n"
    "import   stores the concepts of a SKOS vocabulary (Turtle, RDF/XML, N-Triples) or of an Annif\n"
    "         vocabulary file (TSV: <uri>TAB label; CSV: uri,label_xx,...,notation) beside the\n"
    "         thesaurus, and adds the labels of the language to the thesaurus: a one-word label as a\n"
    "         keyword, a longer one as a phrase; then every weight is recalculated. Concepts of a URI\n"
    "         stored before are replaced; importing the same file again changes nothing.\n"
    "export   writes the stored vocabulary: SKOS with a concept scheme, each concept's labels,\n"
    "         notations, broader and narrower, related and top concepts; concepts the keyphrase\n"
    "         review added carry a skos:changeNote. The Annif forms write each concept's label.\n"
    "\n"
    "Options:\n"
    "  --format F      turtle, rdfxml, ntriples, annif-tsv or annif-csv (default: by the file's\n"
    "                  extension; import also by its first bytes)\n"
    "  --language xx   the labels that enter the thesaurus, or that the Annif forms hold (default\n"
    "                  the profile's [Vocabulary] Language, en)\n"
    "  --base URI      export: the URI the scheme of a vocabulary without one is made under (default\n"
    "                  the profile's [Vocabulary] BaseUri, urn:x-brindlemark:thesaurus:)\n"
    "  --dsn NAME      ODBC data source of the thesaurus (default DB_Personalization)\n"
    "\n"
    "The thesaurus update waits for another one to end up to [Thesaurus] UpdateWaitSeconds of the\n"
    "profile (default 120); the word weights are those of the profile's [Extraction] section.\n";

namespace {

/// The format the option names, or the one of the file; the error text when neither says.
std::optional<VocabularyFormat> ChooseFormat(const CArguments& args, const std::filesystem::path& file,
                                             bool written, std::string& error)
{
    if (const auto named = args.Value("--format")) {
        const auto format = FormatNamed(*named);
        if (!format) error = "--format takes turtle, rdfxml, ntriples, annif-tsv or annif-csv";
        return format;
    }
    const auto format = written ? FormatOfExtension(file) : FormatOfFile(file);
    if (!format) error = "cannot tell the format of " + file.string() + "; name it with --format";
    return format;
}

int Import(const std::filesystem::path& file, VocabularyFormat format, const std::string& language,
           const std::string& connection)
{
    const CProfile profile(CProfile::DefaultFile());
    ThesaurusCaches thesaurus;
    ReadThesaurusTables(connection, thesaurus.keywords, thesaurus.keyphrases);
    thesaurus.complete = true;  // the strict read throws rather than stop part-way
    CTerminalPrompts prompts;
    const auto import =
        ImportVocabulary(file, format, language, thesaurus, WeightRuleOf(ReadExtractionSettings(profile)), connection,
                         prompts, ReadUpdateWaitSeconds(profile));
    if (!import) return 1;
    for (const std::string& warning : import->warnings) std::cerr << "korvel: " << warning << '\n';
    std::cout << VocabularyImportStatus(*import) << ".\n";
    return 0;
}

int Export(const std::filesystem::path& file, VocabularyFormat format, const std::string& language,
           const std::string& base, const std::string& connection)
{
    CTerminalPrompts prompts;
    const VocabularyExport options{{language, DayOf(std::time(nullptr))}, base + "scheme"};
    const auto written = ExportVocabulary(file, format, options, connection, prompts);
    if (!written) return 1;
    std::cout << "Exported " << *written << (*written == 1 ? " concept" : " concepts") << " to " << file.string()
              << ".\n";
    return 0;
}

}  // namespace

int RunVocabulary(const CArguments& args)
{
    const auto& operands = args.Operands();
    const std::string action = operands.empty() ? "" : operands[0];
    std::string error = args.UnknownFlags({});
    if (error.empty() && action != "import" && action != "export") error = "say what to do: import or export";
    if (error.empty() && operands.size() != 2) error = action + " takes one file";
    if (error.empty() && action == "import" && args.Value("--base")) error = "--base goes with export";
    std::optional<VocabularyFormat> format;
    if (error.empty()) format = ChooseFormat(args, operands[1], action == "export", error);
    if (!error.empty()) {
        ReportError(error + "; see 'korvel vocabulary --help'");
        return 2;
    }
    const std::string language =
        args.Value("--language").value_or(VocabularyLanguage(CProfile(CProfile::DefaultFile())));
    const std::string connection = ConnectionStringFor(args.Value("--dsn").value_or(std::string(kThesaurusDataSource)));
    try {
        if (action == "import") return Import(operands[1], *format, language, connection);
        const std::string base = args.Value("--base").value_or(VocabularyBase(CProfile(CProfile::DefaultFile())));
        return Export(operands[1], *format, language, base, connection);
    } catch (const DatabaseError& failure) {
        ReportError(failure.what());
        return 1;
    }
}

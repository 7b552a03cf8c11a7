// korvel: the command-line face of Brindlemark (Tolvane).

#include "EvalCommand.h"
#include "ExtractCommand.h"
#include "HierarchyCommand.h"
#include "Inputs.h"
#include "ProjectCommand.h"
#include "SearchCommand.h"
#include "TextCommands.h"
#include "ThesaurusCommand.h"
#include "TrainCommand.h"
#include "VocabularyCommand.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// Runs a command that reads text files with the dictionary and takes no options.
template <int (*Run)(const IDictionary&, const std::vector<std::string>&)>
int RunTextCommand(const CArguments& args)
{
    // With no flags allowed, an unknown one ends the command with 2 before the dictionary is
    // loaded. The template turns a function of dictionary and operands into the signature that
    // Command::run needs.
    if (const std::string error = args.UnknownFlags({}); !error.empty()) {
        ReportError(error);
        return 2;
    }
    const auto dictionary = LoadProgramDictionary();
    return dictionary ? Run(*dictionary, args.Operands()) : 1;
}

// One row of the command table. main finds the row by name, parses the remaining arguments with
// its valuedOptions and calls run; PrintUsage shows name and summary.
struct Command {
    std::string_view name;
    std::string_view summary;
    // A view, not a copy: the text must live as long as the table, as string literals do.
    std::string_view help;
    // The options that are followed by a value. Flags without one, such as vocabulary's --json,
    // are left out and are checked by the command itself.
    std::vector<std::string_view> valuedOptions;
    // Its result becomes the exit code of the process.
    int (*run)(const CArguments&);
};

// The order here is the order of the list in PrintUsage, and names must be unique because main
// runs the first match. A new option that takes a value needs an entry in its command's row as
// well as in the help text. The help constants of train and vocabulary are pointers to literals,
// set before this table is built at start-up.
const Command commands[] = {
    {"extract", "extract the keyphrases of documents and folders", kExtractHelp,
     {"--length", "--top", "--top-percent", "--min-weight", "--missing-weight", "--method", "--ranking", "--terms",
      "--query", "--level", "--dsn", "--pages", "--shard", "--tagger", "-j"},
     RunExtract},
    {"eval", "score ranked keyphrases against gold keyphrases", kEvalHelp, {"--docs"}, RunEval},
    {"hierarchy", "print the concept hierarchy of documents' phrases", kHierarchyHelp, {"--threshold"},
     RunHierarchy},
    {"project", "show or copy a project file", kProjectHelp, {}, RunProject},
    {"phrases", "print the noun-phrase candidates of text",
     "usage: korvel phrases [--tagger trained|rules] [FILE...]\n"
     "\n"
     "Reads each FILE (standard input when none is given) sentence by sentence, as the extraction\n"
     "reads a document: every '.', '?' and '!' and every blank line ends a sentence, a title or\n"
     "heading line is read apart from the text after it, and an HTML file is read as the paragraphs\n"
     "of its body. Prints every noun-phrase candidate on a line of its own: the phrase, a tab, its\n"
     "words' base forms, a tab, their tags. --tagger chooses what tags the words: the model trained\n"
     "on the English Web Treebank (default) or the hand-written English rules.\n",
     {"--tagger"}, RunPhrases},
    {"tag", "print every word with its part-of-speech label",
     "usage: korvel tag [--tagger trained|rules] [FILE...]\n"
     "\n"
     "Reads each FILE (standard input when none is given) sentence by sentence, as 'korvel phrases'\n"
     "does, and prints every word, a tab and its part-of-speech label, one word a line, with a blank\n"
     "line between sentences (a title or heading line counts as one). --tagger chooses what tags the\n"
     "words: the model trained on the English Web Treebank (default) or the hand-written English rules.\n",
     {"--tagger"}, RunTag},
    {"search", "ask a web search engine, and download the results' pages", kSearchHelp,
     {"--engine", "--results", "--into", "--host", "--since", "--until", "--type"}, RunSearch},
    {"text", "print the text documents yield (PDF, DOCX, ODT, EPUB, text, HTML)", kDocumentTextHelp, {},
     RunTextCommand<RunDocumentText>},
    {"thesaurus", "set up, list or recalculate the thesaurus database", kThesaurusHelp,
     {"--dsn", "--word-in-phrase", "--word-alone", "--frequency"}, RunThesaurus},
    {"train", "learn the keyphrase ranking from documents and their gold keyphrases", kTrainHelp,
     {"--length", "--model", "--model-file", "--dsn"}, RunTrain},
    {"vocabulary", "import and export SKOS vocabularies, suggest new terms", kVocabularyHelp,
     {"--format", "--language", "--base", "--dsn", "--min-documents"}, RunVocabulary},
};

// The caller picks the stream: standard output when help was asked for, the error stream when the
// command is missing.
void PrintUsage(std::ostream& out)
{
    out << "usage: korvel COMMAND [ARGS...]\n"
           "\n"
           "Finds the keyphrases of plain-text, HTML, PDF, DOCX, ODT and EPUB documents.\n"
           "\n"
           "Commands:\n";
    for (const Command& command : commands) out << "  " << command.name << "\t" << command.summary << '\n';
    out << "\nRun 'korvel COMMAND --help' for what a command does. An argument '--' ends the options: every\n"
           "argument after it is a path or a word, even one that starts with '-'.\n";
}

}  // namespace

// Exit codes: 2 for a missing or unknown command or bad arguments, 0 after printing help,
// otherwise what the command returns.
int main(int argc, char** argv)
{
    // Leaves out the program name, so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    // Only the first argument is looked at, so "korvel train --help" falls through to the
    // command's own help below.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    for (const Command& command : commands) {
        if (args[0] != command.name) continue;
        // The command name is cut off before parsing: "korvel train --model logistic docs keys"
        // hands over the last four arguments, with --model known from the table to take a value.
        const CArguments arguments(std::vector<std::string>(args.begin() + 1, args.end()), command.valuedOptions);
        // Asked before the parsing error is looked at, so help is printed even when another
        // argument is malformed.
        if (arguments.Flag("--help") || arguments.Flag("-h")) {
            std::cout << command.help;
            return 0;
        }
        if (!arguments.Error().empty()) {
            ReportError(arguments.Error() + "; see 'korvel " + std::string(command.name) + " --help'");
            return 2;
        }
        return command.run(arguments);
    }
    // Reached only when no row of the table has this name, since a match returns from inside the
    // loop.
    ReportError("unknown command '" + args[0] + "'; see 'korvel --help'");
    return 2;
}

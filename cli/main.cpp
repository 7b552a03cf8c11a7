// korvel: the command-line face of Brindlemark (Tolvane).

#include "Inputs.h"
#include "TextCommands.h"
#include "platform/Files.h"
#include "text/Dictionary.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Command {
    std::string_view name;
    std::string_view summary;
    std::string_view help;
    int (*run)(const IDictionary&, const std::vector<std::string>&);
};

const Command commands[] = {
    {"phrases", "print the noun-phrase candidates of text",
     "usage: korvel phrases [FILE...]\n"
     "\n"
     "Reads each FILE (standard input when none is given) sentence by sentence, as the plain-text\n"
     "extractor reads a document: every '.', '?' and '!' ends a sentence. Prints every noun-phrase\n"
     "candidate on a line of its own: the phrase, a tab, its words' base forms, a tab, their tags.\n",
     RunPhrases},
    {"tag", "print every word with its part-of-speech label",
     "usage: korvel tag [FILE...]\n"
     "\n"
     "Reads each FILE (standard input when none is given) sentence by sentence and prints every\n"
     "word, a tab and its part-of-speech label, one word a line, with a blank line between sentences.\n",
     RunTag},
};

void PrintUsage(std::ostream& out)
{
    out << "usage: korvel COMMAND [ARGS...]\n"
           "\n"
           "Finds the keyphrases of plain-text and HTML documents.\n"
           "\n"
           "Commands:\n";
    for (const Command& command : commands) out << "  " << command.name << "\t" << command.summary << '\n';
    out << "\nRun 'korvel COMMAND --help' for what a command does.\n";
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    for (const Command& command : commands) {
        if (args[0] != command.name) continue;
        std::vector<std::string> files;
        for (auto arg = args.begin() + 1; arg != args.end(); ++arg) {
            if (*arg == "--help" || *arg == "-h") {
                std::cout << command.help;
                return 0;
            }
            if (arg->size() > 1 && arg->front() == '-') {
                ReportError("unknown option '" + *arg + "'; see 'korvel " + std::string(command.name) + " --help'");
                return 2;
            }
            files.push_back(*arg);
        }
        const auto folder = ProgramDirectory() / "dict";
        CDictionary dictionary(folder);
        if (!dictionary.LoadDictionary()) {
            ReportError("cannot load the word dictionary from " + folder.string());
            return 1;
        }
        return command.run(dictionary, files);
    }
    ReportError("unknown command '" + args[0] + "'; see 'korvel --help'");
    return 2;
}

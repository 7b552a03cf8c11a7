/*
 * Runs one of four actions on the thesaurus database and turns the outcome into an exit status.
 * RunThesaurus checks every option before anything connects, then hands the connection string to
 * the action. Recalculation and repair read both tables into memory, pass them with the weight
 * rule to the update code and print the resulting counts. A DatabaseError from any action is
 * caught in RunThesaurus, so the actions themselves only handle a false return. Wrong usage exits
 * with 2; a failure, or problems found but not repaired, with 1.
 */
#include "ThesaurusCommand.h"

#include "Inputs.h"
#include "TerminalPrompts.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "platform/Profile.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusRows.h"
#include "thesaurus/ThesaurusSchema.h"
#include "thesaurus/ThesaurusUpdate.h"

#include <cstdio>
#include <iostream>

const char* const kThesaurusHelp =
    "usage: korvel thesaurus init|list|recalc|check [OPTIONS]\n"
    "\n"
    "init     creates the tables keyword_table and keyphrase_table in the thesaurus database when\n"
    "         they are missing (text compared ignoring case, indexed for lookups)\n"
    "list     prints both tables: weight and keyword; weight, type and keyphrase\n"
    "recalc   recalculates the initial weight of every word and phrase and rewrites both tables\n"
    "check    reports the rows no update writes: keywords stored twice (ignoring case), extracted\n"
    "         phrases stored twice, words of phrases that are no keyword; exits 1 when there are any\n"
    "\n"
    "An update waits for another one to end up to [Thesaurus] UpdateWaitSeconds of the profile\n"
    "(default 120).\n"
    "\n"
    "Options:\n"
    "  --dsn NAME               ODBC data source of the thesaurus (default DB_Personalization)\n"
    "  --word-in-phrase N       recalc: weight of a word met inside phrases, 1 to 10 (default 2)\n"
    "  --word-alone N           recalc: weight of a word that is a phrase by itself, 1 to 10 (default 10)\n"
    "  --frequency divided|multiplied\n"
    "                           recalc: the in-phrase weight is divided (default) or multiplied by\n"
    "                           the number of phrases the word is in\n"
    "  --repair                 check: keeps the first row of each keyword and extracted phrase, adds\n"
    "                           the missing words, then recalculates and rewrites, in one transaction\n";

namespace {

/// Reads a weight choice of 1 to 10 into its zero-based index; the error text, or "".
std::string ReadWeightIndex(const CArguments& args, std::string_view option, int& index)
{
    // A missing option is no error and leaves the index at the rule's default.
    const auto value = args.Value(option);
    if (!value) return {};
    // The value is compared as text with "1" to "10", so "05", "+5" and "5.0" are refused. "10"
    // gives index 9.
    for (int weight = 1; weight <= 10; ++weight) {
        if (*value == std::to_string(weight)) {
            index = weight - 1;
            return {};
        }
    }
    return std::string(option) + " takes a whole number from 1 to 10";
}

// Gives four decimals, so 2.5 becomes "2.5000". snprintf keeps to the size of the buffer and cuts
// a longer number off.
std::string FormatWeight(double weight)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", weight);
    return text;
}

// Both tables are read before anything is printed, so a read that throws leaves no partial listing
// on stdout.
int List(const std::string& connection)
{
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    ReadThesaurusTables(connection, words, phrases);
    std::cout << "keyword_table: " << words.size() << " rows\n";
    for (const auto& word : words) std::cout << FormatWeight(word.weight) << '\t' << word.keyword << '\n';
    std::cout << "keyphrase_table: " << phrases.size() << " rows\n";
    for (const auto& phrase : phrases)
        std::cout << FormatWeight(phrase.weight) << '\t' << phrase.type << '\t' << phrase.keyphrase << '\n';
    return 0;
}

// Both tables are rewritten from the lists in memory, so these must hold every row before the
// update starts. The success line is printed only after the update has returned true.
int Recalculate(const std::string& connection, const WordWeightRule& rule)
{
    ThesaurusCaches thesaurus;
    ReadThesaurusTables(connection, thesaurus.keywords, thesaurus.keyphrases);
    thesaurus.complete = true;  // the strict read throws rather than stop part-way
    CTerminalPrompts prompts;
    if (!RecalculateAndRewrite(thesaurus, rule, connection, prompts,
                               ReadUpdateWaitSeconds(CProfile(CProfile::DefaultFile()))))
        return 1;
    std::cout << "Recalculated the weights of " << thesaurus.keywords.size() << " words and "
              << thesaurus.keyphrases.size() << " phrases.\n";
    return 0;
}

// An empty list prints nothing, so only the kinds of problem that were found get a heading with
// their count.
void PrintProblems(std::string_view what, const std::vector<std::string>& rows)
{
    if (rows.empty()) return;
    std::cout << what << ": " << rows.size() << "\n";
    for (const std::string& row : rows) std::cout << '\t' << row << '\n';
}

int Check(const std::string& connection, const WordWeightRule& rule, bool repair)
{
    ThesaurusCaches thesaurus;
    ReadThesaurusTables(connection, thesaurus.keywords, thesaurus.keyphrases);
    thesaurus.complete = true;
    const ThesaurusProblems problems = FindProblems(thesaurus);
    // With no problems the check ends here even under --repair, so nothing is rewritten and no
    // weight is recalculated.
    if (problems.None()) {
        std::cout << "The thesaurus holds no row that an update would not write.\n";
        return 0;
    }
    PrintProblems("keywords stored again", problems.duplicateKeywords);
    PrintProblems("extracted phrases stored again", problems.duplicatePhrases);
    PrintProblems("words of phrases that are no keyword", problems.missingWords);
    // Without --repair the tables stay as they are, and status 1 lets a script tell that problems
    // were found.
    if (!repair) return 1;
    CTerminalPrompts prompts;
    if (!RepairThesaurus(thesaurus, rule, connection, prompts,
                         ReadUpdateWaitSeconds(CProfile(CProfile::DefaultFile()))))
        return 1;
    // The sizes are taken after the repair, so they count the lists as it left them and not as
    // they were read.
    std::cout << "Repaired: " << thesaurus.keywords.size() << " words and " << thesaurus.keyphrases.size()
              << " phrases, every weight recalculated.\n";
    return 0;
}

}  // namespace

int RunThesaurus(const CArguments& args)
{
    // No operand, or more than one, gives an empty action, which the check below refuses with the
    // same message as an unknown one.
    const std::string action = args.Operands().size() == 1 ? args.Operands()[0] : "";
    WordWeightRule rule;
    std::string error = args.UnknownFlags({"--repair"});
    if (error.empty() && action != "init" && action != "list" && action != "recalc" && action != "check")
        error = "say what to do: init, list, recalc or check";
    if (error.empty() && args.Flag("--repair") && action != "check") error = "--repair goes with check";
    // The weight options are checked for every action, even one that does not use them, so a wrong
    // value is refused with list or init too. They also take effect with check, whose repair
    // recalculates by the same rule.
    if (error.empty()) error = ReadWeightIndex(args, "--word-in-phrase", rule.wordInPhraseWeightIndex);
    if (error.empty()) error = ReadWeightIndex(args, "--word-alone", rule.wordAloneWeightIndex);
    if (const auto frequency = args.Value("--frequency"); error.empty() && frequency) {
        if (*frequency == "divided")
            rule.frequencyOperation = 0;
        else if (*frequency == "multiplied")
            rule.frequencyOperation = 1;
        else
            error = "--frequency takes divided or multiplied";
    }
    if (!error.empty()) {
        ReportError(error + "; see 'korvel thesaurus --help'");
        return 2;
    }
    const std::string dataSource = args.Value("--dsn").value_or(std::string(kThesaurusDataSource));
    const std::string connection = ConnectionStringFor(dataSource);
    // The actions return from inside the try block, so errors thrown while they run are caught
    // here as well as those of init.
    try {
        if (action == "list") return List(connection);
        if (action == "recalc") return Recalculate(connection, rule);
        if (action == "check") return Check(connection, rule, args.Flag("--repair"));
        // Only init gets this far: the other three actions have returned, and any other word was
        // refused above.
        COdbcConnection database(connection);
        CreateThesaurusTables(database);
    } catch (const DatabaseError& failure) {
        ReportError(failure.what());  // it names the data source
        return 1;
    }
    std::cout << "The thesaurus tables are ready in data source " << dataSource << ".\n";
    return 0;
}

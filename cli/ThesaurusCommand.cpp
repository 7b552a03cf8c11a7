#include "ThesaurusCommand.h"

#include "Inputs.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusSchema.h"

#include <iostream>

const char* const kThesaurusHelp =
    "usage: korvel thesaurus init [--dsn NAME]\n"
    "\n"
    "init   creates the tables keyword_table and keyphrase_table in the thesaurus database when they\n"
    "       are missing (text compared ignoring case, indexed for lookups).\n"
    "\n"
    "Options:\n"
    "  --dsn NAME   ODBC data source of the thesaurus (default DB_Personalization)\n";

int RunThesaurus(const CArguments& args)
{
    std::string error = args.UnknownFlags({});
    if (error.empty() && (args.Operands().size() != 1 || args.Operands()[0] != "init"))
        error = "say what to do: init";
    if (!error.empty()) {
        ReportError(error + "; see 'korvel thesaurus --help'");
        return 2;
    }
    const std::string dataSource = args.Value("--dsn").value_or(std::string(kThesaurusDataSource));
    try {
        COdbcConnection database(ConnectionStringFor(dataSource));
        CreateThesaurusTables(database);
    } catch (const DatabaseError& failure) {
        ReportError("data source " + dataSource + ": " + failure.what());
        return 1;
    }
    std::cout << "The thesaurus tables are ready in data source " << dataSource << ".\n";
    return 0;
}

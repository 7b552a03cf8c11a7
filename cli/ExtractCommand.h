#pragma once

#include "app/ExtractionCommand.h"

#include <optional>
#include <string>

class CArguments;
class CKorvelDoc;
class COdbcThesaurusLookup;
class CTaggerModel;
class IDictionary;
class IUserPrompts;

/// korvel extract: extracts the keyphrases of files and folders, as the extraction command does.
int RunExtract(const CArguments& args);

extern const char* const kExtractHelp;

/// How korvel runs the extraction command.
struct CommandExtraction {
    std::string connection;                  ///< of the thesaurus
    unsigned threads = 1;                    ///< analysis threads
    bool update = false;                     ///< the thesaurus is read whole first, for an update afterwards
    std::optional<std::string> pagesFolder;  ///< downloaded pages to index instead of the document list
    bool writeKeyphraseFiles = true;
    const CTaggerModel* tagger = nullptr;    ///< the trained part-of-speech model; null: the English rules tag
};

/// Runs the extraction command on the document's selected documents as korvel extract does, the
/// thesaurus read from the lookup's database. Nothing when the thesaurus cannot be read (said on
/// standard error).
std::optional<ExtractionOutcome> RunCommandExtraction(CKorvelDoc& document, const IDictionary& dictionary,
                                                      COdbcThesaurusLookup& thesaurus, const CommandExtraction& run,
                                                      IUserPrompts& prompts, ExtractionTally& tally);

#pragma once

#include "documents/DocumentReaders.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CActionLog;
class CKorvelDoc;
class CTaggerModel;
class IDictionary;
class IThesaurusLookup;
class IUserPrompts;

/// What the extraction command needs from the application.
struct ExtractionCommandServices {
    const IDictionary& dictionary;
    IThesaurusLookup& thesaurus;
    IUserPrompts& prompts;
    const CActionLog& log;
    std::filesystem::path workFolder;  ///< downloaded pages are in its temp folder
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
    /// Where the downloaded pages are when not in the temp folder (the command line names a folder).
    std::filesystem::path pagesFolder = {};
    /// Threads that read and analyse local documents ahead of the one being committed; results,
    /// messages and files still come in document order. 1 analyses each document in turn.
    unsigned analysisThreads = 1;
    /// When set, reads the thesaurus into the document (caches and lookups) once the analysis
    /// threads are running and before the first document is weighed, so that the read overlaps
    /// the analysis. It must fail silently: a lookup that then lacks rows reads them itself.
    std::function<void(CKorvelDoc&)> readThesaurus = {};
    /// The language of the vocabulary's labels a keyphrase standing for a concept shows.
    std::string labelLanguage = "en";
    /// Whether each document's keyphrases are written to its keyphrase file.
    bool writeKeyphraseFiles = true;
    /// The caps on reading one document (the profile's [Documents] section).
    DocumentLimits documentLimits = {};
    /// The trained part-of-speech model, for the settings that choose it; null: the English rules
    /// tag whatever the settings say.
    const CTaggerModel* taggerModel = nullptr;
};

/// Why an extraction keeping the vocabulary's concepts alone does not start.
inline constexpr const char* kNoVocabularyToKeep =
    "Only the phrases that are concepts of the vocabulary are to be kept, but the thesaurus database holds no "
    "vocabulary.\n\nImport one with File > Import Vocabulary... (korvel vocabulary import), or clear the setting "
    "on the Keyphrase Ranking page (Ctrl+K).";

enum class ExtractionOutcome {
    Finished,    ///< ran to the end or was cancelled: show the results
    NotStarted,  ///< no documents, or no valid source mode: nothing to show
    Abandoned,   ///< a database or memory failure stopped it; the user has been told
};

/// What became of the documents of a run, besides the results that land in the document.
struct ExtractionTally {
    /// Passed over, in document order: they could not be read, or their keyphrase file could not
    /// be written. The user has been told why, and the run went on with the next document.
    std::vector<std::string> failedDocuments;
    /// Keyphrase files written under another name than their own, because an earlier document of
    /// the run holds theirs; the user has been told of each.
    std::size_t renamedFiles = 0;
    std::size_t documents = 0;      ///< the run's documents (or pages)
    std::size_t documentsDone = 0;  ///< those it went through, failed ones included
    bool cancelled = false;         ///< the user stopped it part-way
};

/// Extracts the keyphrases of every selected document (local files or downloaded pages) behind a
/// cancellable progress window, then writes the two log lines. Results land in the document; no
/// keyphrase file of the run overwrites another (see CKeyphraseFileNames).
ExtractionOutcome RunExtractionCommand(CKorvelDoc& document, ExtractionCommandServices& services,
                                       ExtractionTally& tally);
/// The same, for a caller that needs no more than what the user is told.
ExtractionOutcome RunExtractionCommand(CKorvelDoc& document, ExtractionCommandServices& services);

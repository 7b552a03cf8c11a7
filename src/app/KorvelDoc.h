#pragma once

#include "app/TermIndex.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "thesaurus/ThesaurusRows.h"

#include <string>
#include <vector>

/// Where the documents of an extraction come from.
enum class SourceMode : int {
    LocalFiles = 1,
    DownloadedPages = 2,
};

/// The one document of the application: the selected documents, the settings, the copies of the
/// thesaurus tables, the results of the last extraction, the phrases waiting for the thesaurus
/// and the term index. It owns everything it holds.
class CKorvelDoc {
public:
    CKorvelDoc() = default;
    CKorvelDoc(const CKorvelDoc&) = delete;
    CKorvelDoc& operator=(const CKorvelDoc&) = delete;

    /// A new project: no selected documents, search keywords or terms, page numbers from 0 and the
    /// program's title. Settings, thesaurus caches, results and pending phrases stay.
    void StartNewProject();
    /// The local documents chosen so far: none while the list holds a web search's addresses.
    std::vector<std::string> LocalDocuments() const;
    /// Makes these local documents the ones an extraction reads, leaving internet mode; true when
    /// that changed anything (the project is then modified).
    bool SelectLocalDocuments(std::vector<std::string> documents);

    std::string title = "Brindlemark";  ///< the window title: the project file's name once saved or opened
    std::string pathName;               ///< the project file, when there is one
    /// Results, user phrases, exclusions, deletions, settings or pending thesaurus additions changed
    /// since the project was last saved or opened: closing or opening another asks to save.
    bool modified = false;
    ThesaurusCaches thesaurus;
    PendingPhrases pending;
    ExtractionSettings settings;
    int pageCounter = 0;
    int sourceMode = static_cast<int>(SourceMode::LocalFiles);
    int searchEngine = 1;
    std::vector<std::string> searchKeywords;
    int matchAllKeywords = 0;
    int resultsWanted = 30;
    int indexingStyle = 1;  ///< 1 automatic indexing, 2 matching query
    int matchingLevel = 2;  ///< 1 whole documents, 2 paragraphs or lines, 3 sentences
    int termStyle = 2;      ///< 1 single words, 2 noun phrases
    int minPhraseWords = 1;
    int minDocumentCount = 0;
    double hierarchyThreshold = 0.8;
    std::string query;
    CTermIndex termIndex;
    std::vector<std::string> selectedDocuments;
    ExtractionResults results;
};

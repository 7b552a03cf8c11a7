#include "app/ExtractionCommand.h"

#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "extraction/DocumentExtractor.h"
#include "extraction/ThesaurusLookup.h"
#include "extraction/WorkAhead.h"
#include "platform/Errors.h"
#include "platform/Ports.h"
#include "text/Characters.h"
#include "text/Dictionary.h"
#include "text/SentenceParser.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::string_view kProgressHint = "Please wait...\n\nTry dragging it around, hitting Cancel or pressing ESC.";

/// Shows the document's line in the progress window; false when the user cancelled.
bool StepProgress(IProgress& progress, IUserPrompts& prompts, const std::string& document)
{
    progress.ShowMessage("Please wait ... \n\n" + document);
    progress.Advance();
    progress.PumpMessages(true);
    if (!progress.IsCancelled()) return true;
    prompts.ShowMessage("Progress Cancelled");
    return false;
}

std::unique_ptr<IProgress> OpenProgress(IUserPrompts& prompts, std::string_view title, std::size_t documents)
{
    auto progress = prompts.OpenProgress(title);
    progress->BeginModal("Progress", false);
    progress->SetBounds(0, static_cast<int>(documents), 1);
    progress->ShowMessage(kProgressHint);
    return progress;
}

/// The model that tags the words as the document's settings choose, or null for the English rules.
const CTaggerModel* TaggerModelOf(const CKorvelDoc& document, const ExtractionCommandServices& services)
{
    return document.settings.TagsByModel() ? services.taggerModel : nullptr;
}

/// The query words of matching-query indexing, or nothing after telling the user why there are none.
std::optional<std::vector<std::string>> QueryWords(const CKorvelDoc& document, ExtractionCommandServices& services)
{
    if (document.query.empty()) {
        services.prompts.ShowMessage("No query!\n\nPlease input your query first");
        return {};
    }
    std::vector<std::string> words;
    if (document.termStyle == 1) {
        CSentenceParser(services.dictionary, document.query, false).CollectWords(words);
    } else if (document.termStyle == 2) {
        const CSentenceParser parser(services.dictionary, document.query, true, TaggerModelOf(document, services));
        parser.CollectPhrases(words);
        if (words.empty()) parser.CollectWords(words);
    }
    std::erase_if(words, [&](const std::string& word) { return services.dictionary.IsException(word); });
    if (words.empty()) {
        services.prompts.ShowMessage(
            "Query does not have noun phrase or single meaningful term,\n Please choose query again.");
        return {};
    }
    return words;
}

/// What committing the documents of a run one by one keeps track of.
struct DocumentCommits {
    IUserPrompts& prompts;
    ExtractionTally& tally;
};

/// Weighs a document whose terms were read and writes its keyphrase file; or tells the user why it
/// is passed over: it could not be read, or its keyphrase file could not be written. Either way
/// the run goes on with the next document.
void CommitDocument(CDocumentExtractor& extractor, bool opened, const std::string& path, DocumentCommits& commits)
{
    try {
        extractor.FinishExtract(opened);
    } catch (const FileError& error) {
        commits.prompts.ShowMessage(error.what());
        opened = false;
    }
    if (!opened) commits.tally.failedDocuments.push_back(path);
}

/// The thesaurus read the command left until now, and the index of its phrases.
void ReadThesaurus(CKorvelDoc& document, ExtractionCommandServices& services, ExtractionContext& context)
{
    if (!services.readThesaurus) return;
    services.readThesaurus(document);
    context.index.IndexThesaurusPhrases();
}

void ExtractLocalFiles(CKorvelDoc& document, ExtractionCommandServices& services, ExtractionContext& context,
                       DocumentCommits& commits)
{
    document.termIndex.Clear();
    std::vector<std::string> queryWords;
    if (document.indexingStyle == 2) {
        auto words = QueryWords(document, services);
        if (!words) return;
        queryWords = std::move(*words);
    }
    const auto progress =
        OpenProgress(services.prompts, "Extracting Keyphrases from documents", document.selectedDocuments.size());
    // The list is copied: an extractor must not see it change under it.
    const std::vector<std::string> documents = document.selectedDocuments;
    std::vector<std::unique_ptr<CDocumentExtractor>> extractors;
    extractors.reserve(documents.size());
    for (const std::string& path : documents)
        extractors.push_back(MakeDocumentExtractor(context, path, queryWords, document.matchingLevel,
                                                   document.termStyle, document.indexingStyle));
    // A full extraction reads and analyses documents on worker threads ahead of this one, which
    // commits each in turn: the results come out as they would one document after another.
    std::vector<char> opened(documents.size(), 0);
    std::optional<CWorkAhead> ahead;
    if (document.indexingStyle == 1 && services.analysisThreads > 1)
        ahead.emplace(documents.size(), services.analysisThreads, 4 * std::size_t{services.analysisThreads},
                      [&](std::size_t i) { opened[i] = extractors[i]->ReadTerms(); });
    ReadThesaurus(document, services, context);
    // A ranking model that cannot be read stops the run before its first document, told once.
    if (document.settings.RanksLearned()) services.thesaurus.RankingModel();
    commits.tally.documents = documents.size();
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (!StepProgress(*progress, services.prompts, documents[i])) {
            commits.tally.cancelled = true;
            break;
        }
        if (ahead) {
            ahead->WaitFor(i);
            CommitDocument(*extractors[i], opened[i] != 0, documents[i], commits);
        } else if (document.indexingStyle == 1) {
            CommitDocument(*extractors[i], extractors[i]->ReadTerms(), documents[i], commits);
        } else {
            extractors[i]->Run();
        }
        extractors[i].reset();  // its terms are done with
        ++commits.tally.documentsDone;
    }
    if (document.minDocumentCount > 0) document.termIndex.Prune(document.minDocumentCount + 1);
}

/// Whether a term has fewer than `minimumBlanks` blanks once trimmed (every blank counts).
bool IsShorterThan(std::string_view term, int minimumBlanks)
{
    term = TrimSpaces(term);
    return std::count(term.begin(), term.end(), ' ') < minimumBlanks;
}

void ExtractDownloadedPages(CKorvelDoc& document, ExtractionCommandServices& services, ExtractionContext& context,
                            DocumentCommits& commits)
{
    document.termIndex.Clear();
    if (document.selectedDocuments.empty()) {
        services.prompts.ShowMessage("No document !\n\nYou should select documents first.", "Warning");
        return;
    }
    const auto progress = OpenProgress(services.prompts, "Indexing documents", document.selectedDocuments.size());
    ReadThesaurus(document, services, context);
    const std::vector<std::string> keywords = document.searchKeywords;
    const std::filesystem::path folder =
        services.pagesFolder.empty() ? services.workFolder / "temp" : services.pagesFolder;
    commits.tally.documents = document.selectedDocuments.size();
    for (std::size_t i = 0; i < document.selectedDocuments.size(); ++i) {
        const std::string page = (folder / ("H" + std::to_string(i) + ".html")).string();
        if (!StepProgress(*progress, services.prompts, page)) {
            commits.tally.cancelled = true;
            break;
        }
        std::error_code error;
        if (!std::filesystem::exists(page, error)) continue;
        ++commits.tally.documentsDone;
        CHtmlFileExtractor extractor(context, page, keywords, document.matchingLevel, document.termStyle,
                                     document.indexingStyle);
        extractor.KeepTerms();  // they go into the term index
        if (document.indexingStyle == 1)
            CommitDocument(extractor, extractor.ReadTerms(), page, commits);
        else
            extractor.Run();
        std::vector<std::string> terms = extractor.Terms();
        if (terms.empty()) continue;
        if (document.termStyle == 2 && document.minPhraseWords > 0) {
            std::erase_if(terms, [&](const std::string& term) {
                return IsShorterThan(term, document.minPhraseWords) &&
                       std::none_of(keywords.begin(), keywords.end(),
                                    [&](const std::string& keyword) { return EqualsIgnoreCase(keyword, term); });
            });
        }
        document.termIndex.AddDocumentTerms(services.dictionary, terms, static_cast<int>(i));
    }
    if (document.minDocumentCount > 0) document.termIndex.Prune(document.minDocumentCount + 1);
}

void WriteLogLines(const CKorvelDoc& document, ExtractionCommandServices& services)
{
    // Both lines carry one time.
    const std::string prefix = CActionLog::TimePrefix(services.now());
    bool written = true;
    if (document.sourceMode == static_cast<int>(SourceMode::LocalFiles))
        written = services.log.Write(prefix + "Search Local Document");
    written = services.log.Write(prefix + "Index Done") && written;
    if (!written) services.prompts.ShowMessage("Cannot write the action log " + services.log.File().string());
}

}  // namespace

ExtractionOutcome RunExtractionCommand(CKorvelDoc& document, ExtractionCommandServices& services)
{
    ExtractionTally tally;
    return RunExtractionCommand(document, services, tally);
}

ExtractionOutcome RunExtractionCommand(CKorvelDoc& document, ExtractionCommandServices& services,
                                       ExtractionTally& tally)
{
    services.prompts.SetStatusText("Extracting keyphrases from documents......");
    document.pending.userPhrases.clear();
    document.results.files.clear();
    if (document.selectedDocuments.empty()) {
        services.prompts.ShowMessage(
            "No document !\n\nYou should select documents first From 'Setting->Select Documents...'", "Warning");
        return ExtractionOutcome::NotStarted;
    }
    document.pending.newPhrases.clear();
    document.pending.newWords.clear();
    if (document.settings.vocabularyOnly == 1 && !services.thesaurus.HoldsVocabulary()) {
        services.prompts.ShowMessage(kNoVocabularyToKeep);
        return ExtractionOutcome::NotStarted;
    }

    ExtractionContext context{services.dictionary, services.thesaurus, services.prompts, document.settings,
                              document.thesaurus,  document.results,   document.pending};
    context.labelLanguage = services.labelLanguage;
    context.writeKeyphraseFiles = services.writeKeyphraseFiles;
    context.documentLimits = services.documentLimits;
    context.taggerModel = TaggerModelOf(document, services);
    DocumentCommits commits{services.prompts, tally};
    try {
        if (document.sourceMode == static_cast<int>(SourceMode::LocalFiles)) {
            ExtractLocalFiles(document, services, context, commits);
        } else if (document.sourceMode == static_cast<int>(SourceMode::DownloadedPages)) {
            ExtractDownloadedPages(document, services, context, commits);
        } else {
            services.prompts.ShowMessage("Please select Documents first");
            return ExtractionOutcome::NotStarted;
        }
    } catch (const DatabaseError& error) {
        services.prompts.ShowMessage(error.what());
        return ExtractionOutcome::Abandoned;
    } catch (const FileError& error) {  // the shipped ranking model's; a document's are told as it fails
        services.prompts.ShowMessage(error.what());
        return ExtractionOutcome::Abandoned;
    } catch (const std::bad_alloc&) {
        services.prompts.ShowMessage("Out of Memory");
        return ExtractionOutcome::Abandoned;
    }
    tally.renamedFiles = context.keyphraseFiles.RenamedCount();
    WriteLogLines(document, services);
    document.modified = true;  // the term index and the results are new
    return ExtractionOutcome::Finished;
}

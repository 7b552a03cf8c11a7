#pragma once

#include "vocabulary/Vocabulary.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One keyphrase of a document.
struct CKeyphraseEntry {
    int frequency = 0;   ///< occurrences among the document's candidates
    bool isNew = false;  ///< neither in the thesaurus phrase table nor a concept of the vocabulary
    double weight = 0;   ///< normalised: 1.0 for the best phrase of the run
    std::string text;    ///< as written at its first occurrence
    std::optional<ConceptRef> standsFor = {};  ///< the concept one of whose labels it is

    /// What the keyphrase lists show: the concept's preferred label, else the text.
    const std::string& Shown() const { return standsFor ? standsFor->label : text; }
};

/// The result of extracting one file. It owns its entries; the keyphrase list and the snapshots
/// point into them, so an entry removed from the list lives on in the snapshots.
class CFileResult {
public:
    explicit CFileResult(std::string path) : path(std::move(path)) {}
    CFileResult(const CFileResult&) = delete;
    CFileResult& operator=(const CFileResult&) = delete;

    /// Creates an entry owned by this result (not yet in the list).
    CKeyphraseEntry* NewEntry(CKeyphraseEntry entry);
    /// Deletes the entries that neither the keyphrase list nor a snapshot holds any more, such as
    /// the candidates a threshold cut off.
    void ReleaseUnlisted();

    std::vector<std::string> userPhrases;                      ///< phrases the user added as keyphrases
    std::vector<std::vector<CKeyphraseEntry*>> keyphraseSets;  ///< one snapshot per pipeline run, oldest first
    std::vector<CKeyphraseEntry*> keyphrases;                  ///< the current keyphrases, best first
    std::string path;                                          ///< the file's full path

private:
    std::vector<std::unique_ptr<CKeyphraseEntry>> entries_;
};

/// A system keyphrase not yet in the thesaurus, with the documents it came from.
struct CNewPhraseEntry {
    std::vector<std::string> paths;
    std::string text;
};

/// The results of the extractions so far: one record per processed document, in processing order.
/// Records are held by pointer so that views may keep one while the list grows.
struct ExtractionResults {
    /// The result of a file (its path compared ignoring case), or null.
    CFileResult* Find(std::string_view path);

    std::vector<std::unique_ptr<CFileResult>> files;
};

/// The phrases waiting to be added to the thesaurus at its next update.
struct PendingPhrases {
    std::vector<std::string> userPhrases;     ///< user-added phrases ("u")
    std::vector<std::string> newWords;        ///< scratch list of the thesaurus update
    std::vector<CNewPhraseEntry> newPhrases;  ///< extracted phrases not in the thesaurus yet ("s")
};

#pragma once

#include "app/ThesaurusUpdateCommand.h"
#include "thesaurus/ThesaurusUpdate.h"
#include "vocabulary/VocabularyFiles.h"

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CProfile;
class IUserPrompts;
struct ThesaurusCaches;

/// What an import stored.
struct VocabularyImport {
    std::size_t concepts = 0;  ///< concepts of the file (schemes not counted)
    std::size_t labels = 0;    ///< their labels and notations
    ThesaurusGrowth growth;    ///< the rows the labels added to the thesaurus
    std::vector<std::string> warnings;
};

/// Imports a vocabulary file: reads it behind a progress window, then, in one transaction, stores
/// its concepts in the vocabulary tables (made when missing; concepts of the same URI replaced)
/// with their labels keyed by the dictionary (ConceptKey), and adds the labels of `language` to
/// the thesaurus, recalculating every weight. When the file
/// cannot be read or the update fails, the user is shown why, no table changes and nothing is
/// returned.
std::optional<VocabularyImport> ImportVocabulary(const std::filesystem::path& file, VocabularyFormat format,
                                                 std::string_view language, const IDictionary& dictionary,
                                                 ThesaurusCaches& thesaurus,
                                                 const WordWeightRule& rule, const std::string& connectionString,
                                                 IUserPrompts& prompts, int waitSeconds = kUpdateWaitSeconds);

/// What an export needs besides the file.
struct VocabularyExport {
    VocabularyWriting writing;
    /// The vocabulary base (VocabularyBase): a vocabulary without a concept scheme is written with
    /// one at the base followed by "scheme", which the concepts that name none are in.
    std::string base;
};

/// Writes the stored vocabulary to the file; returns the number of concepts written, or nothing
/// after telling the user why it could not.
std::optional<std::size_t> ExportVocabulary(const std::filesystem::path& file, VocabularyFormat format,
                                            const VocabularyExport& options, const std::string& connectionString,
                                            IUserPrompts& prompts);

/// The warnings of an import, for a message box: the first twenty, and how many more there are.
std::string VocabularyWarningsText(const std::vector<std::string>& warnings);

/// "Imported 40,000 concepts (150,000 labels): 120 phrases, 310 words added to the thesaurus".
std::string VocabularyImportStatus(const VocabularyImport& import);

/// Where the URIs the thesaurus gives go: the profile's [Vocabulary] BaseUri, by default
/// "urn:x-brindlemark:thesaurus:". Under it are the scheme written for a vocabulary without one
/// (the base and "scheme") and the concepts the review adds (the base, "concept/" and the phrase).
std::string VocabularyBase(const CProfile& profile);

/// Makes the concept of `phrase` a narrower concept of the concept of `broader`, each found by the
/// keys of its labels (ConceptKey), in one transaction; a phrase or term that is no concept yet
/// becomes one as the user's (ReviewedConcept), in the first concept scheme. False, the user told
/// why, when the database holds no vocabulary or fails, or when the two are one concept.
bool AddNarrowerConcept(const std::string& phrase, const std::string& broader, const ReviewedConceptNaming& naming,
                        const std::string& connectionString, IUserPrompts& prompts);

/// The language of the labels an import adds to the thesaurus by default, and that keyphrases
/// standing for concepts show: the profile's [Vocabulary] Language, by default "en".
std::string VocabularyLanguage(const CProfile& profile);

/// How the thesaurus update names the concepts it adds: under VocabularyBase, in VocabularyLanguage,
/// their labels keyed by the dictionary.
ReviewedConceptNaming ReviewedConceptNamingOf(const CProfile& profile, const IDictionary& dictionary);

/// The day of the time, in UTC, as dct:modified and skos:changeNote write it: "2026-12-16".
std::string DayOf(std::time_t time);

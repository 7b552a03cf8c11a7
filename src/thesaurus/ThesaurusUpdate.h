#pragma once

#include <string>
#include <utility>
#include <vector>

class CProfile;
class IProgress;
class IUserPrompts;
struct ExtractionSettings;
struct PendingPhrases;
struct ThesaurusCaches;

/// Recomputes the initial weight of every word and phrase of the thesaurus caches from the phrase
/// vocabulary alone, with the three word-weight settings:
/// - a word weighs B when it is a phrase by itself, plus A divided (or multiplied) by the number of
///   longer phrases it is a word of, halved when it is both;
/// - a phrase weighs the sum of its words.
/// Phrase texts are left in lower case (when there is a word to test them against).
/// Each word and phrase is one step of the progress window, which cannot cancel it.
void RecalculateWeights(ThesaurusCaches& thesaurus, const ExtractionSettings& settings, IProgress& progress);

/// How long an update waits for another one to end, unless the profile says otherwise.
inline constexpr int kUpdateWaitSeconds = 120;

/// The profile's "UpdateWaitSeconds" of section "Thesaurus", or kUpdateWaitSeconds.
int ReadUpdateWaitSeconds(const CProfile& profile);

/// Recalculates every weight of the thesaurus as it is now and rewrites both tables, behind a
/// progress window, in one transaction that keeps other writers out: an update waits for another
/// up to `waitSeconds`, saying so, and may be cancelled meanwhile. The tables are read again inside
/// the transaction, so nothing another writer added is lost; the caches then hold the committed
/// rows. Tables whose weights do not change are not written. On a failure the tables and the caches
/// keep their rows, the user is shown why, and false is returned. Caches that were not read whole
/// (`complete` false) are refused with a message before anything changes.
bool RecalculateAndRewrite(ThesaurusCaches& thesaurus, const ExtractionSettings& settings,
                           const std::string& connectionString, IUserPrompts& prompts,
                           int waitSeconds = kUpdateWaitSeconds);

/// The update command: in the same transaction as RecalculateAndRewrite, adds the pending phrases
/// to the thesaurus as it is now (extracted ones as "s" unless it holds them already, the user's as
/// "u") with their words that are not keywords yet, recalculates and rewrites, then empties the
/// pending lists and returns true: the document has changed. The phrases count as confirmed
/// keyphrases of their documents for the ranking model, so that the review loop trains the learned
/// ranking. When the update fails or is refused the caches and the pending lists are as they were.
bool RunThesaurusUpdate(ThesaurusCaches& thesaurus, PendingPhrases& pending, const ExtractionSettings& settings,
                        const std::string& connectionString, IUserPrompts& prompts,
                        int waitSeconds = kUpdateWaitSeconds);

/// Rows no update writes: a keyword stored again (compared ignoring case), an extracted phrase
/// stored again, and words of phrases that are no keyword. Each list names the rows in table order.
struct ThesaurusProblems {
    std::vector<std::string> duplicateKeywords;
    std::vector<std::string> duplicatePhrases;
    std::vector<std::string> missingWords;
    bool None() const { return duplicateKeywords.empty() && duplicatePhrases.empty() && missingWords.empty(); }
};

ThesaurusProblems FindProblems(const ThesaurusCaches& rows);

/// Keeps the first row of each keyword and of each extracted phrase, adds the missing words, then
/// recalculates and rewrites, all in one transaction as RecalculateAndRewrite.
bool RepairThesaurus(ThesaurusCaches& thesaurus, const ExtractionSettings& settings,
                     const std::string& connectionString, IUserPrompts& prompts,
                     int waitSeconds = kUpdateWaitSeconds);

/// Confirming the extraction settings: stores all twelve, and when a word-weight setting changed,
/// recalculates and rewrites at once (unchanged word-weight settings write nothing). True when any
/// setting differs: the document has changed.
bool ApplyExtractionSettings(ExtractionSettings& settings, ThesaurusCaches& thesaurus, const ExtractionSettings& edited,
                             const std::string& connectionString, IUserPrompts& prompts,
                             int waitSeconds = kUpdateWaitSeconds);

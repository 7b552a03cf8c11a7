#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class COdbcConnection;
class CProfile;
class IProgress;
class IUserPrompts;
struct ThesaurusCaches;

/// The three settings the initial weights follow.
struct WordWeightRule {
    int wordInPhraseWeightIndex = 1;  ///< 0-9: weight 1..10 of a word met inside phrases
    int wordAloneWeightIndex = 9;     ///< 0-9: weight 1..10 of a word that is a phrase by itself
    int frequencyOperation = 0;       ///< 0: the in-phrase weight divided, 1: multiplied by the phrase count
};

/// A phrase an update adds: an extracted one ("s") only when the thesaurus lacks it, the user's
/// ("u") always.
struct PhraseAddition {
    std::string text;
    std::string type;
};

/// What an update adds to the thesaurus, and what the ranking model counts of it: the phrase key
/// of each added phrase with the number of documents it was confirmed a keyphrase of.
struct ThesaurusAdditions {
    std::vector<PhraseAddition> phrases;
    std::vector<std::string> words;  ///< keywords unless the thesaurus holds them already
    std::vector<std::pair<std::string, int>> confirmedKeys;
};

/// Recomputes the initial weight of every word and phrase of the thesaurus caches from the phrase
/// vocabulary alone, with the three word-weight settings:
/// - a word weighs B when it is a phrase by itself, plus A divided (or multiplied) by the number of
///   longer phrases it is a word of, halved when it is both;
/// - a phrase weighs the sum of its words.
/// Phrase texts are left in lower case (when there is a word to test them against).
/// Each word and phrase is one step of the progress window, which cannot cancel it.
void RecalculateWeights(ThesaurusCaches& thesaurus, const WordWeightRule& rule, IProgress& progress);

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
bool RecalculateAndRewrite(ThesaurusCaches& thesaurus, const WordWeightRule& rule,
                           const std::string& connectionString, IUserPrompts& prompts,
                           int waitSeconds = kUpdateWaitSeconds);

/// The rows an update added to each table.
struct ThesaurusGrowth {
    std::size_t phrases = 0;
    std::size_t words = 0;
};

/// In the same transaction as RecalculateAndRewrite, adds the phrases and words to the thesaurus
/// as it is now, with the words of the phrases that are not keywords yet, recalculates and
/// rewrites; the confirmed keys count for the ranking model when the database holds one. Returns
/// the rows it added; when the update fails or is refused the caches are as they were and nothing
/// is returned.
std::optional<ThesaurusGrowth> AddToThesaurus(ThesaurusCaches& thesaurus, const ThesaurusAdditions& additions, const WordWeightRule& rule,
                    const std::string& connectionString, IUserPrompts& prompts, int waitSeconds = kUpdateWaitSeconds);

/// As AddToThesaurus, with `alongside` writing other tables of the database in the same
/// transaction before it commits: when either fails, no table changes.
std::optional<ThesaurusGrowth> AddToThesaurusWith(ThesaurusCaches& thesaurus, const ThesaurusAdditions& additions,
                                                  const std::function<void(COdbcConnection&)>& alongside,
                                                  const WordWeightRule& rule, const std::string& connectionString,
                                                  IUserPrompts& prompts, int waitSeconds = kUpdateWaitSeconds);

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
bool RepairThesaurus(ThesaurusCaches& thesaurus, const WordWeightRule& rule,
                     const std::string& connectionString, IUserPrompts& prompts,
                     int waitSeconds = kUpdateWaitSeconds);

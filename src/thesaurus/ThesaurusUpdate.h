#pragma once

#include <string>
#include <utility>
#include <vector>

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

/// Recalculates the weights behind a progress window and rewrites both tables from the caches in
/// one transaction. When the database holds a ranking model, the `confirmed` keyphrases (with the
/// number of documents each is a keyphrase of) count as keyphrases for it in the same transaction.
/// On a database failure the tables keep their rows, the caches return to what they held before,
/// the user is shown the database's text, and false is returned.
/// Caches that were not read whole (`complete` false) are refused with a message before anything
/// changes: rewriting from them would delete the rows they miss.
bool RecalculateAndRewrite(ThesaurusCaches& thesaurus, const ExtractionSettings& settings,
                           const std::string& connectionString, IUserPrompts& prompts,
                           const std::vector<std::pair<std::string, int>>& confirmed = {});

/// The update command: adds the pending phrases (extracted ones as "s", the user's as "u") and
/// their new words to the caches, recalculates and rewrites, then empties the pending lists and
/// returns true: the document has changed. The phrases written count as confirmed keyphrases of
/// their documents for the ranking model, so that the review loop trains the learned ranking. When
/// the rewrite fails or is refused the caches and the pending lists are as they were.
bool RunThesaurusUpdate(ThesaurusCaches& thesaurus, PendingPhrases& pending, const ExtractionSettings& settings,
                        const std::string& connectionString, IUserPrompts& prompts);

/// Confirming the extraction settings: stores all twelve, and when a word-weight setting changed,
/// recalculates and rewrites at once (unchanged word-weight settings write nothing). True when any
/// setting differs: the document has changed.
bool ApplyExtractionSettings(ExtractionSettings& settings, ThesaurusCaches& thesaurus, const ExtractionSettings& edited,
                             const std::string& connectionString, IUserPrompts& prompts);

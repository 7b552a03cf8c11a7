#pragma once

#include "thesaurus/ThesaurusUpdate.h"
#include "vocabulary/Vocabulary.h"

#include <string>

class CKorvelDoc;
class IDictionary;
class IUserPrompts;
struct ExtractionSettings;
struct PendingPhrases;
struct ThesaurusCaches;

/// The word-weight settings of the extraction settings.
WordWeightRule WeightRuleOf(const ExtractionSettings& settings);

/// How the thesaurus update names the concepts it gives the phrases it adds, when the database
/// holds a vocabulary.
struct ReviewedConceptNaming {
    std::string base = "urn:x-brindlemark:thesaurus:";  ///< URIs: the base, "concept/", the phrase percent-encoded
    std::string language = "en";                         ///< of their preferred labels
    std::string day = {};                                ///< the day they were added; empty for today
    const IDictionary* dictionary = nullptr;  ///< keys their labels; needed when the database holds a vocabulary
};

/// The concept a reviewed phrase becomes: its URI from `naming` and the phrase, so that the same
/// phrase always gets the same URI; the phrase its preferred label in naming's language; added on
/// naming's day.
Concept ReviewedConcept(const std::string& phrase, ConceptOrigin origin, const ReviewedConceptNaming& naming);

/// The update command: adds the pending phrases to the thesaurus as it is now (extracted ones as
/// "s" unless it holds them already, the user's as "u") with their words that are not keywords yet,
/// recalculates and rewrites (AddToThesaurus), then empties the pending lists and returns true: the
/// document has changed. The phrases count as confirmed keyphrases of their documents for the
/// ranking model, so that the review loop trains the learned ranking. When the database holds a
/// vocabulary, each phrase that is no concept's label yet becomes a concept in the same transaction: its URI
/// from `naming` and its text, so the same phrase always gets the same URI, its origin the phrase's
/// type, in the first concept scheme. When the update fails or is refused the caches and the
/// pending lists are as they were.
bool RunThesaurusUpdate(ThesaurusCaches& thesaurus, PendingPhrases& pending, const ExtractionSettings& settings,
                        const std::string& connectionString, IUserPrompts& prompts,
                        int waitSeconds = kUpdateWaitSeconds, const ReviewedConceptNaming& naming = {});

/// Confirming the extraction settings: stores all twelve, and when a word-weight setting changed,
/// recalculates and rewrites at once (unchanged word-weight settings write nothing). True when any
/// setting differs: the document has changed.
bool ApplyExtractionSettings(ExtractionSettings& settings, ThesaurusCaches& thesaurus, const ExtractionSettings& edited,
                             const std::string& connectionString, IUserPrompts& prompts,
                             int waitSeconds = kUpdateWaitSeconds);

/// Closing the program while phrases wait for the thesaurus update: asks "N phrases wait for the
/// thesaurus update." with Update now, Discard and Cancel. True when the program may close: none
/// waited, the user let them go, or the update wrote them; false when the user cancelled or the
/// update failed (its message shown, the phrases still waiting).
bool SettlePendingPhrases(CKorvelDoc& document, const std::string& connectionString, IUserPrompts& prompts,
                          int waitSeconds = kUpdateWaitSeconds, const ReviewedConceptNaming& naming = {});

/*
 * Turns the phrases waiting in a document into thesaurus rows and, where the database holds a
 * vocabulary, into concepts of it. The pending lists are first copied into one set of additions
 * with confirmation counts, and a separate probe of the database decides whether concepts go
 * along. Rows and concepts are then handed over in a single call, and the pending lists are
 * emptied after it succeeds, so a failed update can be tried again. The same weight rule serves
 * this update and the recalculation that follows changed settings. Closing the program runs
 * through the same update, whose result decides whether it may close.
 */
#include "app/ThesaurusUpdateCommand.h"

#include "app/KorvelDoc.h"
#include "app/StatusTexts.h"
#include "app/VocabularyCommands.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/PhraseKey.h"
#include "extraction/RankingModel.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "platform/Ports.h"
#include "text/CaseInsensitiveMap.h"
#include "text/Characters.h"
#include "vocabulary/VocabularyStore.h"

#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

// The three settings read here are the ones ApplyExtractionSettings compares to decide on a
// recalculation; a setting added to the rule has to be added to that test too.
WordWeightRule WeightRuleOf(const ExtractionSettings& settings)
{
    return {settings.wordInPhraseWeightIndex, settings.wordAloneWeightIndex, settings.frequencyOperation};
}

namespace {

enum class StoredVocabulary { None, Keyed, Unkeyed };

/// Whether the database holds a vocabulary, and whether its labels are keyed; asked outside the
/// update's transaction, which a failed probe would end on PostgreSQL. A database that cannot be
/// reached is left to the update to report.
StoredVocabulary VocabularyBeside(const std::string& connectionString)
{
    try {
        COdbcConnection probe(connectionString);
        // The key column is asked about only once the tables are known to exist.
        if (!HasVocabularyTables(probe)) return StoredVocabulary::None;
        return HasLabelKeys(probe) ? StoredVocabulary::Keyed : StoredVocabulary::Unkeyed;
    } catch (const DatabaseError&) {
        return StoredVocabulary::None;
    }
}

/// The concepts the phrases an update adds become.
std::vector<Concept> ReviewedConcepts(const std::vector<PhraseAddition>& phrases, const ReviewedConceptNaming& naming)
{
    std::vector<Concept> concepts;
    // Type "u" makes a concept the user's; whatever else the type says, the concept is the
    // system's.
    for (const PhraseAddition& phrase : phrases)
        concepts.push_back(
            ReviewedConcept(phrase.text, phrase.type == "u" ? ConceptOrigin::User : ConceptOrigin::System, naming));
    return concepts;
}

/// The documents each confirmed keyphrase was confirmed in, by phrase key, and those each of
/// their words was within one of them, by WordStatisticsKey: a word in two keyphrases of a
/// document counts once there. A phrase the user added counts as one document of its own.
std::vector<std::pair<std::string, int>> ConfirmedKeyCounts(const PendingPhrases& pending)
{
    std::map<std::string, CCaseInsensitiveMap<bool>> pathsOf;  // a document extracted twice lists its path twice
    for (const CNewPhraseEntry& phrase : pending.newPhrases) {
        // Phrase and word counts share one map. If "grid computing" is confirmed in a.txt and
        // "volunteer grid computing" in a.txt and b.txt, each phrase key has its own paths, 1 and
        // 2, while the word "grid" collects a.txt and b.txt and counts 2, not 3. A phrase without
        // paths leaves no entry.
        const std::string key = PhraseKey(phrase.text);
        for (const std::string& path : phrase.paths) {
            pathsOf[key].TryEmplace(path, true);
            ForEachWord(key, [&](std::string_view word) { pathsOf[WordStatisticsKey(word)].TryEmplace(path, true); });
        }
    }
    std::map<std::string, int> counts;
    for (const auto& [key, paths] : pathsOf) counts[key] = static_cast<int>(paths.Size());
    // Runs after the path counts are in place and adds to them: a phrase confirmed in two
    // documents that the user also added ends at 3.
    for (const std::string& phrase : pending.userPhrases) {
        const std::string key = PhraseKey(phrase);
        ++counts[key];
        // A word repeated inside the phrase counts once. The set holds views rather than copies,
        // so the key must stay unchanged while it is in use.
        std::set<std::string_view> words;
        ForEachWord(key, [&](std::string_view word) {
            if (words.insert(word).second) ++counts[WordStatisticsKey(word)];
        });
    }
    return {counts.begin(), counts.end()};
}

}  // namespace

Concept ReviewedConcept(const std::string& phrase, ConceptOrigin origin, const ReviewedConceptNaming& naming)
{
    Concept entry;
    // Lower case comes before the encoding, so "Grid Computing" and "grid computing" share one
    // URI, while the label below keeps the phrase as written.
    entry.uri = naming.base + "concept/" + PercentEncoded(ToLowerCopy(phrase));
    entry.origin = origin;
    entry.added = naming.day.empty() ? DayOf(std::time(nullptr)) : naming.day;
    entry.labels = {{LabelRole::Preferred, naming.language, phrase, ""}};
    return entry;
}

bool RunThesaurusUpdate(ThesaurusCaches& thesaurus, PendingPhrases& pending, const ExtractionSettings& settings,
                        const std::string& connectionString, IUserPrompts& prompts, int waitSeconds,
                        const ReviewedConceptNaming& naming)
{
    // Works on copies: the pending lists stay untouched until the update has succeeded. Extracted
    // phrases go in before the user's, and the concepts made from them later keep that order.
    ThesaurusAdditions additions;
    additions.words = pending.newWords;
    for (const CNewPhraseEntry& phrase : pending.newPhrases) additions.phrases.push_back({phrase.text, "s"});
    for (const std::string& phrase : pending.userPhrases) additions.phrases.push_back({phrase, "u"});
    additions.confirmedKeys = ConfirmedKeyCounts(pending);
    // Stays empty when the database holds no vocabulary, and the update then adds thesaurus rows
    // alone.
    std::function<void(COdbcConnection&)> addConcepts;
    const StoredVocabulary vocabulary = VocabularyBeside(connectionString);
    // Without the key column new labels could not be stored with their keys, so the update is
    // refused before anything is changed.
    if (vocabulary == StoredVocabulary::Unkeyed) {
        prompts.ShowMessage(std::string(kUnkeyedVocabulary));
        return false;
    }
    if (vocabulary == StoredVocabulary::Keyed) {
        // The default naming has no dictionary, so a caller relying on it gets through only while
        // there is no vocabulary. This is a caller's mistake, not a database failure, hence an
        // exception instead of a message.
        if (!naming.dictionary) throw std::logic_error("the labels of reviewed concepts need a dictionary to key them");
        // The closure owns its concepts but refers to the dictionary, which must live until the
        // update returns. It is mutable because the scheme is filled in on the update's own
        // connection.
        addConcepts = [concepts = ReviewedConcepts(additions.phrases, naming),
                       &dictionary = *naming.dictionary](COdbcConnection& database) mutable {
            // Assigning the relations instead of appending leaves one scheme per concept. Where
            // the vocabulary has no scheme, the concepts go in without one.
            if (const std::string scheme = FirstSchemeUri(database); !scheme.empty())
                for (Concept& entry : concepts) entry.relations = {{RelationKind::InScheme, scheme}};
            AddConcepts(database, concepts, dictionary);
        };
    }
    const auto growth = AddToThesaurusWith(thesaurus, additions, addConcepts, WeightRuleOf(settings), connectionString,
                                           prompts, waitSeconds);
    if (!growth) return false;
    prompts.SetStatusText(ThesaurusUpdateStatus(*growth));
    // Reached only after success; emptying the lists earlier would lose the phrases when an update
    // fails.
    pending.newPhrases.clear();
    pending.newWords.clear();
    pending.userPhrases.clear();
    return true;
}

bool ApplyExtractionSettings(ExtractionSettings& settings, ThesaurusCaches& thesaurus, const ExtractionSettings& edited,
                             const std::string& connectionString, IUserPrompts& prompts, int waitSeconds)
{
    // The old values are kept because the settings are overwritten before the comparison, and the
    // recalculation reads its rule from the new ones.
    const ExtractionSettings before = settings;
    settings = edited;
    if (edited.wordInPhraseWeightIndex != before.wordInPhraseWeightIndex ||
        edited.wordAloneWeightIndex != before.wordAloneWeightIndex ||
        edited.frequencyOperation != before.frequencyOperation)
        RecalculateAndRewrite(thesaurus, WeightRuleOf(settings), connectionString, prompts, waitSeconds);
    return edited != before;
}

bool SettlePendingPhrases(CKorvelDoc& document, const std::string& connectionString, IUserPrompts& prompts,
                          int waitSeconds, const ReviewedConceptNaming& naming)
{
    const std::size_t waiting = document.pending.newPhrases.size() + document.pending.userPhrases.size();
    // Pending words are not counted: with no phrase waiting, the program closes without a
    // question.
    if (waiting == 0) return true;
    const std::string question = waiting == 1 ? "1 phrase waits for the thesaurus update."
                                              : std::to_string(waiting) + " phrases wait for the thesaurus update.";
    switch (prompts.AskWithAnswers(question, "Update now", "Discard")) {
        case MessageResult::Yes:
            if (!RunThesaurusUpdate(document.thesaurus, document.pending, document.settings, connectionString, prompts,
                                    waitSeconds, naming))
                return false;
            // The update emptied the pending lists, so the document now differs from what was last
            // saved.
            document.modified = true;
            return true;
        case MessageResult::No:
            return true;
        // Any answer besides the two buttons, such as Cancel, keeps the program open with the
        // phrases still waiting.
        default:
            return false;
    }
}

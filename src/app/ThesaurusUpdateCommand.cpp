#include "app/ThesaurusUpdateCommand.h"

#include "app/KorvelDoc.h"
#include "app/StatusTexts.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "extraction/PhraseKey.h"
#include "platform/Ports.h"
#include "text/CaseInsensitiveMap.h"

WordWeightRule WeightRuleOf(const ExtractionSettings& settings)
{
    return {settings.wordInPhraseWeightIndex, settings.wordAloneWeightIndex, settings.frequencyOperation};
}

bool RunThesaurusUpdate(ThesaurusCaches& thesaurus, PendingPhrases& pending, const ExtractionSettings& settings,
                        const std::string& connectionString, IUserPrompts& prompts, int waitSeconds)
{
    ThesaurusAdditions additions;
    additions.words = pending.newWords;
    for (const CNewPhraseEntry& phrase : pending.newPhrases) {
        additions.phrases.push_back({phrase.text, "s"});
        CCaseInsensitiveMap<bool> paths;  // a document extracted twice lists its path twice
        for (const std::string& path : phrase.paths) paths.TryEmplace(path, true);
        additions.confirmedKeys.emplace_back(PhraseKey(phrase.text), static_cast<int>(paths.Size()));
    }
    for (const std::string& phrase : pending.userPhrases) {
        additions.phrases.push_back({phrase, "u"});
        additions.confirmedKeys.emplace_back(PhraseKey(phrase), 1);
    }
    const auto growth =
        AddToThesaurus(thesaurus, additions, WeightRuleOf(settings), connectionString, prompts, waitSeconds);
    if (!growth) return false;
    prompts.SetStatusText(ThesaurusUpdateStatus(*growth));
    pending.newPhrases.clear();
    pending.newWords.clear();
    pending.userPhrases.clear();
    return true;
}

bool ApplyExtractionSettings(ExtractionSettings& settings, ThesaurusCaches& thesaurus, const ExtractionSettings& edited,
                             const std::string& connectionString, IUserPrompts& prompts, int waitSeconds)
{
    const ExtractionSettings before = settings;
    settings = edited;
    if (edited.wordInPhraseWeightIndex != before.wordInPhraseWeightIndex ||
        edited.wordAloneWeightIndex != before.wordAloneWeightIndex ||
        edited.frequencyOperation != before.frequencyOperation)
        RecalculateAndRewrite(thesaurus, WeightRuleOf(settings), connectionString, prompts, waitSeconds);
    return edited != before;
}

bool SettlePendingPhrases(CKorvelDoc& document, const std::string& connectionString, IUserPrompts& prompts,
                          int waitSeconds)
{
    const std::size_t waiting = document.pending.newPhrases.size() + document.pending.userPhrases.size();
    if (waiting == 0) return true;
    const std::string question = waiting == 1 ? "1 phrase waits for the thesaurus update."
                                              : std::to_string(waiting) + " phrases wait for the thesaurus update.";
    switch (prompts.AskWithAnswers(question, "Update now", "Discard")) {
        case MessageResult::Yes:
            if (!RunThesaurusUpdate(document.thesaurus, document.pending, document.settings, connectionString, prompts,
                                    waitSeconds))
                return false;
            document.modified = true;
            return true;
        case MessageResult::No:
            return true;
        default:
            return false;
    }
}

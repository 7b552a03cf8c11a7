#include "thesaurus/ThesaurusUpdate.h"

#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "platform/Ports.h"
#include "text/Characters.h"
#include "text/CaseInsensitiveMap.h"
#include "thesaurus/RankingModelStore.h"
#include "thesaurus/ThesaurusRows.h"

namespace {

constexpr std::string_view kIncompleteThesaurus =
    "The thesaurus database was not read completely when the program started, so its tables cannot be rewritten "
    "now: the rows that were not read would be lost.\n\nCheck the data source DB_Personalization and start the "
    "program again.";

/// The words of a phrase split at every blank; two blanks in a row give an empty word.
std::vector<std::string_view> SplitAtBlanks(std::string_view phrase)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0;;) {
        const auto blank = phrase.find(' ', start);
        words.push_back(phrase.substr(start, blank - start));
        if (blank == std::string_view::npos) return words;
        start = blank + 1;
    }
}

/// Whether the phrase begins with the keyword and a blank, ends with a blank and the keyword, or
/// holds it between two blanks (all ignoring case).
bool HasWordInside(std::string_view phrase, std::string_view keyword)
{
    const std::string lowerPhrase = ToLowerCopy(phrase);
    const std::string lowerKeyword = ToLowerCopy(keyword);
    return lowerPhrase.starts_with(lowerKeyword + " ") || lowerPhrase.ends_with(" " + lowerKeyword) ||
           lowerPhrase.find(" " + lowerKeyword + " ") != std::string::npos;
}

/// For every word, how many phrases of more than one word hold it. A word without blanks is a
/// word of such a phrase exactly when it begins it, ends it or stands between two of its blanks,
/// so counting the distinct words of each phrase answers every keyword at once instead of testing
/// each keyword against each phrase.
CCaseInsensitiveMap<int> CountPhrasesOfEachWord(const std::vector<CThesaurusPhrase>& phrases)
{
    CCaseInsensitiveMap<int> counts;
    for (const CThesaurusPhrase& phrase : phrases) {
        const std::vector<std::string_view> words = SplitAtBlanks(phrase.keyphrase);
        if (words.size() < 2) continue;
        CCaseInsensitiveMap<bool> seen;
        for (std::string_view word : words)
            if (!seen.Contains(word)) {
                seen.TryEmplace(word, true);
                ++counts.TryEmplace(word, 0);
            }
    }
    return counts;
}

double WordWeight(double alone, int phraseCount, const ExtractionSettings& settings)
{
    const double inPhrase = settings.wordInPhraseWeightIndex + 1;
    double part = 0;
    if (phraseCount > 0) part = settings.frequencyOperation == 0 ? inPhrase / phraseCount : inPhrase * phraseCount;
    const double weight = alone + part;
    return alone > 0 && part > 0 ? weight / 2 : weight;
}

void Step(IProgress& progress)
{
    progress.Advance();
    progress.PumpMessages(true);
}

/// Empties both tables and writes the caches into them, all in one transaction, in which the
/// confirmed keyphrases also count for the ranking model when the database holds one.
void RewriteTables(const ThesaurusCaches& thesaurus, const std::string& connectionString,
                   const std::vector<std::pair<std::string, int>>& confirmed)
{
    COdbcConnection database(connectionString);
    const bool countForModel = !confirmed.empty() && HasRankingModel(database);
    database.BeginTransaction();
    database.Execute("delete from keyword_table");
    database.Execute("delete from keyphrase_table");
    COdbcStatement word = database.Prepare("insert into keyword_table(keyword, weight) values (?, ?)");
    for (const CThesaurusWord& row : thesaurus.keywords) {
        word.SetText(1, row.keyword);
        word.SetDouble(2, row.weight);
        word.Execute();
    }
    COdbcStatement phrase = database.Prepare("insert into keyphrase_table(keyphrase, weight, type) values (?, ?, ?)");
    for (const CThesaurusPhrase& row : thesaurus.keyphrases) {
        phrase.SetText(1, row.keyphrase);
        phrase.SetDouble(2, row.weight);
        phrase.SetText(3, row.type);
        phrase.Execute();
    }
    if (countForModel) CountConfirmedKeyphrases(database, confirmed);
    database.Commit();
}

}  // namespace

void RecalculateWeights(ThesaurusCaches& thesaurus, const ExtractionSettings& settings, IProgress& progress)
{
    std::vector<CThesaurusWord>& words = thesaurus.keywords;
    std::vector<CThesaurusPhrase>& phrases = thesaurus.keyphrases;
    if (!words.empty())
        for (CThesaurusPhrase& phrase : phrases) phrase.keyphrase = ToLowerCopy(phrase.keyphrase);

    CCaseInsensitiveMap<bool> wholePhrases;
    wholePhrases.Reserve(phrases.size());
    for (const CThesaurusPhrase& phrase : phrases) wholePhrases.TryEmplace(phrase.keyphrase, true);
    const CCaseInsensitiveMap<int> phrasesOfWord = CountPhrasesOfEachWord(phrases);

    const double alone = settings.wordAloneWeightIndex + 1;
    for (CThesaurusWord& word : words) {
        int count = 0;
        if (word.keyword.find(' ') == std::string::npos) {
            const int* found = phrasesOfWord.Find(word.keyword);
            count = found ? *found : 0;
        } else {
            // A keyword with a blank in it can only be met by testing each phrase.
            for (const CThesaurusPhrase& phrase : phrases) count += HasWordInside(phrase.keyphrase, word.keyword);
        }
        word.weight = WordWeight(wholePhrases.Contains(word.keyword) ? alone : 0, count, settings);
        Step(progress);
    }

    CCaseInsensitiveMap<double> weightOf;  // the first word of a keyword counts
    weightOf.Reserve(words.size());
    for (const CThesaurusWord& word : words) weightOf.TryEmplace(word.keyword, word.weight);
    for (CThesaurusPhrase& phrase : phrases) {
        phrase.weight = 0;
        for (std::string_view word : SplitAtBlanks(phrase.keyphrase))
            if (const double* weight = weightOf.Find(word)) phrase.weight += *weight;
        Step(progress);
    }
}

bool RecalculateAndRewrite(ThesaurusCaches& thesaurus, const ExtractionSettings& settings,
                           const std::string& connectionString, IUserPrompts& prompts,
                           const std::vector<std::pair<std::string, int>>& confirmed)
{
    if (!thesaurus.complete) {
        prompts.ShowMessage(kIncompleteThesaurus);
        return false;
    }
    const std::vector<CThesaurusWord> wordsBefore = thesaurus.keywords;
    const std::vector<CThesaurusPhrase> phrasesBefore = thesaurus.keyphrases;
    auto progress = prompts.OpenProgress("Calculate Initial Weights for Words & Phrases of Thesaurus DB.");
    progress->BeginModal("Progress", false);
    progress->SetBounds(0, static_cast<int>(thesaurus.keywords.size() + thesaurus.keyphrases.size()), 1);
    progress->ShowMessage("Please wait...\n\n");
    RecalculateWeights(thesaurus, settings, *progress);
    try {
        RewriteTables(thesaurus, connectionString, confirmed);
    } catch (const DatabaseError& error) {
        progress.reset();
        thesaurus.keywords = wordsBefore;
        thesaurus.keyphrases = phrasesBefore;
        prompts.ShowMessage(error.what());
        return false;
    }
    return true;
}

bool RunThesaurusUpdate(ThesaurusCaches& thesaurus, PendingPhrases& pending, const ExtractionSettings& settings,
                        const std::string& connectionString, IUserPrompts& prompts)
{
    const std::vector<CThesaurusWord> wordsBefore = thesaurus.keywords;
    const std::vector<CThesaurusPhrase> phrasesBefore = thesaurus.keyphrases;
    const std::vector<std::string> newWordsBefore = pending.newWords;

    std::vector<std::pair<std::string, std::string>> added;  // phrase, type
    std::vector<std::pair<std::string, int>> confirmed;      // phrase, documents it is a keyphrase of
    for (const CNewPhraseEntry& phrase : pending.newPhrases) {
        added.emplace_back(phrase.text, "s");
        CCaseInsensitiveMap<bool> paths;  // a document extracted twice lists its path twice
        for (const std::string& path : phrase.paths) paths.TryEmplace(path, true);
        confirmed.emplace_back(phrase.text, static_cast<int>(paths.Size()));
    }
    for (const std::string& phrase : pending.userPhrases) {
        added.emplace_back(phrase, "u");
        confirmed.emplace_back(phrase, 1);
    }

    CCaseInsensitiveMap<bool> newWords;
    for (const std::string& word : pending.newWords) newWords.TryEmplace(word, true);
    for (const auto& [text, type] : added) {
        thesaurus.keyphrases.push_back({type, 0, text});
        for (std::string_view word : SplitAtBlanks(text)) {
            if (newWords.Contains(word)) continue;
            newWords.TryEmplace(word, true);
            pending.newWords.emplace_back(word);
        }
    }
    CCaseInsensitiveMap<bool> known;
    for (const CThesaurusWord& word : thesaurus.keywords) known.TryEmplace(word.keyword, true);
    for (const std::string& word : pending.newWords) {
        if (known.Contains(word)) continue;
        known.TryEmplace(word, true);
        thesaurus.keywords.push_back({0, word});
    }

    if (!RecalculateAndRewrite(thesaurus, settings, connectionString, prompts, confirmed)) {
        thesaurus.keywords = wordsBefore;
        thesaurus.keyphrases = phrasesBefore;
        pending.newWords = newWordsBefore;
        return false;
    }
    pending.newPhrases.clear();
    pending.newWords.clear();
    pending.userPhrases.clear();
    return true;
}

bool ApplyExtractionSettings(ExtractionSettings& settings, ThesaurusCaches& thesaurus, const ExtractionSettings& edited,
                             const std::string& connectionString, IUserPrompts& prompts)
{
    const ExtractionSettings before = settings;
    settings = edited;
    if (edited.wordInPhraseWeightIndex != before.wordInPhraseWeightIndex ||
        edited.wordAloneWeightIndex != before.wordAloneWeightIndex ||
        edited.frequencyOperation != before.frequencyOperation)
        RecalculateAndRewrite(thesaurus, settings, connectionString, prompts);
    return edited != before;
}

#include "thesaurus/ThesaurusUpdate.h"

#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "platform/Ports.h"
#include "platform/Profile.h"
#include "text/CaseInsensitiveMap.h"
#include "text/Characters.h"
#include "thesaurus/BatchedInsert.h"
#include "thesaurus/RankingModelStore.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusRows.h"
#include "thesaurus/ThesaurusTransaction.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>

namespace {

constexpr std::string_view kIncompleteThesaurus =
    "The thesaurus database was not read completely when the program started, so its tables cannot be rewritten "
    "now: the rows that were not read would be lost.\n\nCheck the data source DB_Personalization and start the "
    "program again.";

/// Calls `visit` with each word of a phrase split at every blank; two blanks in a row give an
/// empty word.
template <typename Visit>
void ForEachWord(std::string_view phrase, Visit visit)
{
    for (std::size_t start = 0;;) {
        const auto blank = phrase.find(' ', start);
        visit(phrase.substr(start, blank - start));
        if (blank == std::string_view::npos) return;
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
    std::vector<std::string_view> words;  // of one phrase at a time
    for (const CThesaurusPhrase& phrase : phrases) {
        words.clear();
        ForEachWord(phrase.keyphrase, [&](std::string_view word) { words.push_back(word); });
        if (words.size() < 2) continue;
        for (auto word = words.begin(); word != words.end(); ++word) {
            // A phrase has a handful of words: looking back is cheaper than a set of them.
            const auto same = [&](std::string_view earlier) { return EqualsIgnoreCase(earlier, *word); };
            if (std::none_of(words.begin(), word, same)) ++counts.TryEmplace(*word, 0);
        }
    }
    return counts;
}

double WordWeight(double alone, int phraseCount, const WordWeightRule& rule)
{
    const double inPhrase = rule.wordInPhraseWeightIndex + 1;
    double part = 0;
    if (phraseCount > 0) part = rule.frequencyOperation == 0 ? inPhrase / phraseCount : inPhrase * phraseCount;
    const double weight = alone + part;
    return alone > 0 && part > 0 ? weight / 2 : weight;
}

void Step(IProgress& progress)
{
    progress.Advance();
    progress.PumpMessages(true);
}

/// Inserts the rows of both caches from the given row of each on.
void InsertRows(COdbcConnection& database, const ThesaurusCaches& thesaurus, std::size_t firstWord,
                std::size_t firstPhrase)
{
    WriteInBatches(database, "insert into keyword_table(keyword, weight)", "(?, ?)", "",
                   std::span(thesaurus.keywords).subspan(firstWord),
                   [](COdbcStatement& insert, int first, const CThesaurusWord& row) {
                       insert.SetText(first, row.keyword);
                       insert.SetDouble(first + 1, row.weight);
                   });
    WriteInBatches(database, "insert into keyphrase_table(keyphrase, weight, type)", "(?, ?, ?)", "",
                   std::span(thesaurus.keyphrases).subspan(firstPhrase),
                   [](COdbcStatement& insert, int first, const CThesaurusPhrase& row) {
                       insert.SetText(first, row.keyphrase);
                       insert.SetDouble(first + 1, row.weight);
                       insert.SetText(first + 2, row.type);
                   });
}

/// Replaces the rows of both tables with the caches'.
void RewriteTables(CThesaurusTransaction& transaction, const ThesaurusCaches& thesaurus)
{
    transaction.RefillTables([&](COdbcConnection& database) { InsertRows(database, thesaurus, 0, 0); });
}

/// Weights equal as stored: the SQLite driver keeps 15 significant digits of a double.
bool SameWeight(double stored, double calculated)
{
    return std::abs(stored - calculated) <= 1e-12 * std::max(1.0, std::abs(calculated));
}

bool SameText(const CThesaurusWord& a, const CThesaurusWord& b) { return a.keyword == b.keyword; }
bool SameText(const CThesaurusPhrase& a, const CThesaurusPhrase& b)
{
    return a.keyphrase == b.keyphrase && a.type == b.type;
}

/// The rows of `now` whose weight differs from the row at their place in `before`, when `now`
/// is `before` with the same texts in the same order and perhaps rows after them; else nothing.
template <typename Row>
std::optional<std::vector<Row>> ChangedWeights(const std::vector<Row>& before, const std::vector<Row>& now)
{
    if (now.size() < before.size()) return std::nullopt;
    std::vector<Row> changed;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!SameText(before[i], now[i])) return std::nullopt;
        if (!SameWeight(before[i].weight, now[i].weight)) changed.push_back(now[i]);
    }
    return changed;
}

/// Sets the weights of the rows with the given texts. Rows whose texts compare equal in the table
/// weigh the same: their weights come from the same words.
template <typename Row>
void UpdateWeights(COdbcConnection& database, std::string_view table, std::string_view column,
                   std::string Row::*text, const std::vector<Row>& rows)
{
    const std::string head = "update " + std::string(table) +
                             " set weight = cast(changed.column2 as double precision) from (";
    const std::string tail =
        ") as changed where " + std::string(table) + "." + std::string(column) + " = changed.column1";
    WriteInBatches(database, head, "(?, ?)", tail, std::span(rows),
                   [text](COdbcStatement& statement, int first, const Row& row) {
                       statement.SetText(first, row.*text);
                       statement.SetDouble(first + 1, row.weight);
                   });
}

/// Brings the tables from the rows read to the rows recalculated. When the recalculated rows keep
/// the texts and order of the rows read and a quarter of them at most changed weight, the weights
/// that changed are updated and the rows after them inserted: an update after one document
/// changes a few rows of a large thesaurus, and an update that changes nothing writes nothing.
/// Otherwise both tables are replaced.
void WriteChanges(CThesaurusTransaction& transaction, const ThesaurusCaches& read, const ThesaurusCaches& now)
{
    const auto words = ChangedWeights(read.keywords, now.keywords);
    const auto phrases = ChangedWeights(read.keyphrases, now.keyphrases);
    const std::size_t rowsRead = read.keywords.size() + read.keyphrases.size();
    if (!words || !phrases || (words->size() + phrases->size()) * 4 > rowsRead) {
        RewriteTables(transaction, now);
        return;
    }
    COdbcConnection& database = transaction.Database();
    UpdateWeights(database, "keyword_table", "keyword", &CThesaurusWord::keyword, *words);
    UpdateWeights(database, "keyphrase_table", "keyphrase", &CThesaurusPhrase::keyphrase, *phrases);
    InsertRows(database, now, read.keywords.size(), read.keyphrases.size());
}

/// Adds the phrases and the words that are not keywords yet to the rows as they are now.
void MergeAdditions(ThesaurusCaches& rows, const std::vector<PhraseAddition>& phrases,
                    const std::vector<std::string>& words)
{
    CCaseInsensitiveMap<bool> knownPhrases;
    for (const CThesaurusPhrase& phrase : rows.keyphrases) knownPhrases.TryEmplace(phrase.keyphrase, true);
    CCaseInsensitiveMap<bool> knownWords;
    for (const CThesaurusWord& word : rows.keywords) knownWords.TryEmplace(word.keyword, true);
    const auto addWord = [&](std::string_view word) {
        if (knownWords.Contains(word)) return;
        knownWords.TryEmplace(word, true);
        rows.keywords.push_back({0, std::string(word)});
    };
    for (const std::string& word : words) addWord(word);
    for (const PhraseAddition& phrase : phrases) {
        if (phrase.type == "s" && knownPhrases.Contains(phrase.text)) continue;
        knownPhrases.TryEmplace(phrase.text, true);
        rows.keyphrases.push_back({phrase.type, 0, phrase.text});
        ForEachWord(phrase.text, addWord);
    }
}

/// Behind the progress window and inside one transaction that keeps other writers out: reads both
/// tables as they are now, lets `change` change the rows, recalculates every weight and rewrites
/// the tables when anything changed; the confirmed keyphrases count for the ranking model when the
/// database holds one. The caches then hold the committed rows, and the rows the change added are
/// returned. On a failure the tables and the caches keep their rows, the user is shown why, and
/// nothing is returned.
std::optional<ThesaurusGrowth> ChangeAndRewrite(ThesaurusCaches& thesaurus, const std::function<void(ThesaurusCaches&)>& change,
                      const std::vector<std::pair<std::string, int>>& confirmed, const WordWeightRule& rule,
                      const std::string& connectionString, IUserPrompts& prompts, int waitSeconds,
                      const std::function<void(COdbcConnection&)>& alongside = {})
{
    if (!thesaurus.complete) {
        prompts.ShowMessage(kIncompleteThesaurus);
        return std::nullopt;
    }
    ThesaurusGrowth growth;
    auto progress = prompts.OpenProgress("Calculate Initial Weights for Words & Phrases of Thesaurus DB.");
    progress->BeginModal("Progress", false);
    try {
        // Asked outside the transaction: on PostgreSQL a failed probe of a missing table would
        // abort it.
        const bool countForModel = !confirmed.empty() && [&] {
            COdbcConnection probe(connectionString);
            return HasRankingModel(probe);
        }();
        CThesaurusTransaction transaction(connectionString, *progress, waitSeconds);
        ThesaurusCaches read;
        ReadThesaurusTables(transaction.Database(), read.keywords, read.keyphrases);
        read.complete = true;
        ThesaurusCaches merged = read;
        change(merged);
        growth = {merged.keyphrases.size() - std::min(merged.keyphrases.size(), read.keyphrases.size()),
                  merged.keywords.size() - std::min(merged.keywords.size(), read.keywords.size())};
        progress->SetBounds(0, static_cast<int>(merged.keywords.size() + merged.keyphrases.size()), 1);
        progress->ShowMessage("Please wait...\n\n");
        RecalculateWeights(merged, rule, *progress);
        WriteChanges(transaction, read, merged);
        if (countForModel) CountConfirmedKeyphrases(transaction.Database(), confirmed);
        if (alongside) alongside(transaction.Database());
        transaction.Commit();
        thesaurus = std::move(merged);
    } catch (const DatabaseError& error) {
        progress.reset();
        prompts.ShowMessage(error.what());
        return std::nullopt;
    }
    return growth;
}

}  // namespace

void RecalculateWeights(ThesaurusCaches& thesaurus, const WordWeightRule& rule, IProgress& progress)
{
    std::vector<CThesaurusWord>& words = thesaurus.keywords;
    std::vector<CThesaurusPhrase>& phrases = thesaurus.keyphrases;
    if (!words.empty())
        for (CThesaurusPhrase& phrase : phrases) phrase.keyphrase = ToLowerCopy(phrase.keyphrase);

    CCaseInsensitiveMap<bool> wholePhrases;
    wholePhrases.Reserve(phrases.size());
    for (const CThesaurusPhrase& phrase : phrases) wholePhrases.TryEmplace(phrase.keyphrase, true);
    const CCaseInsensitiveMap<int> phrasesOfWord = CountPhrasesOfEachWord(phrases);

    const double alone = rule.wordAloneWeightIndex + 1;
    for (CThesaurusWord& word : words) {
        int count = 0;
        if (word.keyword.find(' ') == std::string::npos) {
            const int* found = phrasesOfWord.Find(word.keyword);
            count = found ? *found : 0;
        } else {
            // A keyword with a blank in it can only be met by testing each phrase.
            for (const CThesaurusPhrase& phrase : phrases) count += HasWordInside(phrase.keyphrase, word.keyword);
        }
        word.weight = WordWeight(wholePhrases.Contains(word.keyword) ? alone : 0, count, rule);
        Step(progress);
    }

    CCaseInsensitiveMap<double> weightOf;  // the first word of a keyword counts
    weightOf.Reserve(words.size());
    for (const CThesaurusWord& word : words) weightOf.TryEmplace(word.keyword, word.weight);
    for (CThesaurusPhrase& phrase : phrases) {
        phrase.weight = 0;
        ForEachWord(phrase.keyphrase, [&](std::string_view word) {
            if (const double* weight = weightOf.Find(word)) phrase.weight += *weight;
        });
        Step(progress);
    }
}

bool RecalculateAndRewrite(ThesaurusCaches& thesaurus, const WordWeightRule& rule,
                           const std::string& connectionString, IUserPrompts& prompts, int waitSeconds)
{
    return ChangeAndRewrite(thesaurus, [](ThesaurusCaches&) {}, {}, rule, connectionString, prompts, waitSeconds)
        .has_value();
}

std::optional<ThesaurusGrowth> AddToThesaurus(ThesaurusCaches& thesaurus, const ThesaurusAdditions& additions,
                                              const WordWeightRule& rule, const std::string& connectionString,
                                              IUserPrompts& prompts, int waitSeconds)
{
    return AddToThesaurusWith(thesaurus, additions, {}, rule, connectionString, prompts, waitSeconds);
}

std::optional<ThesaurusGrowth> AddToThesaurusWith(ThesaurusCaches& thesaurus, const ThesaurusAdditions& additions,
                                                  const std::function<void(COdbcConnection&)>& alongside,
                                                  const WordWeightRule& rule, const std::string& connectionString,
                                                  IUserPrompts& prompts, int waitSeconds)
{
    const auto merge = [&](ThesaurusCaches& rows) { MergeAdditions(rows, additions.phrases, additions.words); };
    return ChangeAndRewrite(thesaurus, merge, additions.confirmedKeys, rule, connectionString, prompts, waitSeconds,
                            alongside);
}

ThesaurusProblems FindProblems(const ThesaurusCaches& rows)
{
    ThesaurusProblems problems;
    CCaseInsensitiveMap<bool> keywords;
    for (const CThesaurusWord& word : rows.keywords) {
        if (keywords.Contains(word.keyword)) problems.duplicateKeywords.push_back(word.keyword);
        keywords.TryEmplace(word.keyword, true);
    }
    CCaseInsensitiveMap<bool> phrases;
    CCaseInsensitiveMap<bool> missing;
    for (const CThesaurusPhrase& phrase : rows.keyphrases) {
        if (phrase.type != "u" && phrases.Contains(phrase.keyphrase)) problems.duplicatePhrases.push_back(phrase.keyphrase);
        phrases.TryEmplace(phrase.keyphrase, true);
        ForEachWord(phrase.keyphrase, [&](std::string_view word) {
            if (!word.empty() && !keywords.Contains(word) && !missing.Contains(word)) {
                missing.TryEmplace(word, true);
                problems.missingWords.emplace_back(word);
            }
        });
    }
    return problems;
}

bool RepairThesaurus(ThesaurusCaches& thesaurus, const WordWeightRule& rule,
                     const std::string& connectionString, IUserPrompts& prompts, int waitSeconds)
{
    const auto repair = [](ThesaurusCaches& rows) {
        const ThesaurusProblems problems = FindProblems(rows);
        CCaseInsensitiveMap<bool> seenWords;
        std::erase_if(rows.keywords, [&](const CThesaurusWord& word) {
            if (seenWords.Contains(word.keyword)) return true;
            seenWords.TryEmplace(word.keyword, true);
            return false;
        });
        CCaseInsensitiveMap<bool> seenPhrases;
        std::erase_if(rows.keyphrases, [&](const CThesaurusPhrase& phrase) {
            const bool again = seenPhrases.Contains(phrase.keyphrase);
            seenPhrases.TryEmplace(phrase.keyphrase, true);
            return again && phrase.type != "u";
        });
        for (const std::string& word : problems.missingWords) rows.keywords.push_back({0, word});
    };
    return ChangeAndRewrite(thesaurus, repair, {}, rule, connectionString, prompts, waitSeconds).has_value();
}

int ReadUpdateWaitSeconds(const CProfile& profile)
{
    const int seconds = profile.GetInt("Thesaurus", "UpdateWaitSeconds", kUpdateWaitSeconds);
    return seconds >= 0 ? seconds : kUpdateWaitSeconds;
}

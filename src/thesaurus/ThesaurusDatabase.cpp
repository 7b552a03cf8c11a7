#include "thesaurus/ThesaurusDatabase.h"

#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "text/Ascii.h"
#include "text/CaseInsensitiveMap.h"
#include "thesaurus/RankingModelStore.h"

void ReadThesaurusTables(const std::string& connectionString, std::vector<CThesaurusWord>& words,
                         std::vector<CThesaurusPhrase>& phrases)
{
    COdbcConnection database(connectionString);
    {
        CRecord_word word(database);
        for (word.Open("select * from keyword_table"); !word.IsEOF(); word.MoveNext())
            words.push_back({word.weight, word.keyword});
    }
    CRecord_phrase phrase(database);
    for (phrase.Open("select * from keyphrase_table"); !phrase.IsEOF(); phrase.MoveNext())
        phrases.push_back({phrase.type, phrase.weight, phrase.keyphrase});
}

bool LoadThesaurusCaches(const std::string& connectionString, std::vector<CThesaurusWord>& words,
                         std::vector<CThesaurusPhrase>& phrases)
{
    try {
        ReadThesaurusTables(connectionString, words, phrases);
        return true;
    } catch (const DatabaseError&) {
        // A document without thesaurus knowledge still works.
    } catch (const std::bad_alloc&) {
    }
    return false;
}

std::vector<std::string> KnownPhrases(const std::string& connectionString, const std::vector<std::string>& phrases)
{
    std::vector<std::string> known;
    if (phrases.empty()) return known;
    COdbcConnection database(connectionString);
    COdbcStatement lookup = database.Prepare("select * from keyphrase_table where keyphrase=?");
    for (const std::string& phrase : phrases) {
        lookup.SetText(1, phrase);
        lookup.Execute();
        if (lookup.Fetch()) known.push_back(ToLowerCopy(phrase));
    }
    return known;
}

namespace {

/// Weights by text ignoring case; the first row of a text wins.
using WeightIndex = CCaseInsensitiveMap<double>;

std::optional<double> Find(const WeightIndex& index, std::string_view text)
{
    const double* weight = index.Find(text);
    return weight ? std::optional<double>(*weight) : std::nullopt;
}

}  // namespace

struct COdbcThesaurusLookup::Tables {
    WeightIndex phrases;
    WeightIndex words;
};

COdbcThesaurusLookup::COdbcThesaurusLookup(std::string connectionString)
    : connectionString_(std::move(connectionString))
{
}

COdbcThesaurusLookup::~COdbcThesaurusLookup() = default;

const COdbcThesaurusLookup::Tables& COdbcThesaurusLookup::Load()
{
    if (tables_) return *tables_;
    auto tables = std::make_unique<Tables>();
    COdbcConnection database(connectionString_);
    {
        CRecord_phrase phrase(database);
        for (phrase.Open("select * from keyphrase_table"); !phrase.IsEOF(); phrase.MoveNext())
            tables->phrases.TryEmplace(phrase.keyphrase, phrase.weight);
    }
    CRecord_word word(database);
    for (word.Open("select * from keyword_table"); !word.IsEOF(); word.MoveNext())
        tables->words.TryEmplace(word.keyword, word.weight);
    tables_ = std::move(tables);
    return *tables_;
}

void COdbcThesaurusLookup::UseRows(const std::vector<CThesaurusWord>& words,
                                   const std::vector<CThesaurusPhrase>& phrases)
{
    auto tables = std::make_unique<Tables>();
    tables->phrases.Reserve(phrases.size());
    for (const CThesaurusPhrase& phrase : phrases) tables->phrases.TryEmplace(phrase.keyphrase, phrase.weight);
    tables->words.Reserve(words.size());
    for (const CThesaurusWord& word : words) tables->words.TryEmplace(word.keyword, word.weight);
    tables_ = std::move(tables);
}

std::optional<double> COdbcThesaurusLookup::PhraseWeight(std::string_view phrase)
{
    return Find(Load().phrases, phrase);
}

std::optional<double> COdbcThesaurusLookup::WordWeight(std::string_view word)
{
    return Find(Load().words, word);
}

const CRankingModel* COdbcThesaurusLookup::RankingModel()
{
    if (!model_) model_ = LoadRankingModel(connectionString_);
    return *model_ ? &**model_ : nullptr;
}

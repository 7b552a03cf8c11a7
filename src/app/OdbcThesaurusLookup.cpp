/*
 * Answers one command's questions about weights, the ranking model and the vocabulary, reading
 * each source at its first use. The weight lookups all go through Load, which fills the Tables
 * index from two queries unless UseRows has already supplied the rows. The model and the
 * vocabulary flag are kept in optionals whose emptiness means not asked yet. Concepts are not
 * kept: each call asks the finder again, on a connection opened once.
 */
#include "app/OdbcThesaurusLookup.h"

#include "app/RankingModelStorage.h"
#include "extraction/RankingModelFile.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "text/CaseInsensitiveMap.h"
#include "thesaurus/Recordsets.h"
#include "vocabulary/VocabularyStore.h"

/// Both tables' weights by text ignoring case, in one index: a text in both tables is stored once
/// and weighed with one probe. The first row of a text in each table wins.
struct COdbcThesaurusLookup::Tables {
    // An empty member means that table has no row for the text, which keeps a stored weight of 0
    // apart from no weight at all.
    struct Weights {
        std::optional<double> phrase;
        std::optional<double> word;
    };
    CCaseInsensitiveMap<Weights> weights;

    void AddPhrase(std::string_view text, double weight)
    {
        Weights& stored = weights.TryEmplace(text, {});
        // TryEmplace hands back the entry already there, if any. Phrase rows "Data Base" 0.4 and
        // then "data base" 0.7 thus leave 0.4, and a word row of that text fills the other member.
        if (!stored.phrase) stored.phrase = weight;
    }
    void AddWord(std::string_view text, double weight)
    {
        Weights& stored = weights.TryEmplace(text, {});
        if (!stored.word) stored.word = weight;
    }
    const Weights* Find(std::string_view text) const { return weights.Find(text); }
};

COdbcThesaurusLookup::COdbcThesaurusLookup(std::string connectionString, std::filesystem::path shippedModelFile)
    : connectionString_(std::move(connectionString)), shippedModelFile_(std::move(shippedModelFile))
{
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
COdbcThesaurusLookup::~COdbcThesaurusLookup() = default;

const COdbcThesaurusLookup::Tables& COdbcThesaurusLookup::Load()
{
    if (tables_) return *tables_;
    // Filled aside and moved into tables_ last: if a query throws, tables_ stays null and the next
    // lookup reads afresh instead of answering from half the rows.
    auto tables = std::make_unique<Tables>();
    COdbcConnection database(connectionString_);
    {
        CRecord_phrase phrase(database);
        for (phrase.Open("select * from keyphrase_table"); !phrase.IsEOF(); phrase.MoveNext())
            tables->AddPhrase(phrase.keyphrase, phrase.weight);
    }
    CRecord_word word(database);
    for (word.Open("select * from keyword_table"); !word.IsEOF(); word.MoveNext())
        tables->AddWord(word.keyword, word.weight);
    tables_ = std::move(tables);
    return *tables_;
}

void COdbcThesaurusLookup::UseRows(const std::vector<CThesaurusWord>& words,
                                   const std::vector<CThesaurusPhrase>& phrases)
{
    auto tables = std::make_unique<Tables>();
    // This is the most entries there can be; a text in both tables takes just one.
    tables->weights.Reserve(phrases.size() + words.size());
    for (const CThesaurusPhrase& phrase : phrases) tables->AddPhrase(phrase.keyphrase, phrase.weight);
    for (const CThesaurusWord& word : words) tables->AddWord(word.keyword, word.weight);
    tables_ = std::move(tables);
}

std::optional<double> COdbcThesaurusLookup::PhraseWeight(std::string_view phrase)
{
    const Tables::Weights* weights = Load().Find(phrase);
    return weights ? weights->phrase : std::nullopt;
}

std::optional<double> COdbcThesaurusLookup::WordWeight(std::string_view word)
{
    const Tables::Weights* weights = Load().Find(word);
    return weights ? weights->word : std::nullopt;
}

std::optional<double> COdbcThesaurusLookup::SubPhraseWeight(std::string_view text)
{
    const Tables::Weights* weights = Load().Find(text);
    if (!weights) return std::nullopt;
    // The phrase table goes first: weights of 0.6 as a phrase and 0.3 as a word give 0.6. At least
    // one is set, since entries are made only by AddPhrase and AddWord.
    return weights->phrase ? weights->phrase : weights->word;
}

const CRankingModel* COdbcThesaurusLookup::RankingModel()
{
    if (!model_) {
        // A model trained on the user's own documents (and grown by their review) knows them
        // better than the one trained on public sets.
        model_ = LoadRankingModel(connectionString_);
        if (!*model_ && !shippedModelFile_.empty()) model_ = ReadRankingModelFile(shippedModelFile_);
    }
    // The outer optional is filled by now; the inner one may be empty, which gives null. The
    // pointer leads into this object and must not outlive it.
    return *model_ ? &**model_ : nullptr;
}

bool COdbcThesaurusLookup::HoldsVocabulary()
{
    if (!holdsVocabulary_) {
        COdbcConnection database(connectionString_);
        const bool holds = StoredConceptCount(database) > 0;
        if (holds && !HasLabelKeys(database))
            throw DatabaseError(std::string(kUnkeyedVocabulary), "42S22");
        // Stored only after the label key check, so a vocabulary without keys throws at each call
        // rather than being remembered as usable.
        holdsVocabulary_ = holds;
    }
    return *holdsVocabulary_;
}

std::unordered_map<std::string, ConceptRef> COdbcThesaurusLookup::ConceptsOf(const std::vector<std::string>& keys,
                                                                             std::string_view language)
{
    if (!concepts_) {
        conceptDatabase_ = std::make_unique<COdbcConnection>(connectionString_);
        // concepts_ is declared after conceptDatabase_, so the finder is destroyed before the
        // connection it was built on.
        concepts_ = std::make_unique<CConceptFinder>(*conceptDatabase_);
    }
    return concepts_->Find(keys, language);
}

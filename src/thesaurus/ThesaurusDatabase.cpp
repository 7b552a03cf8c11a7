#include "thesaurus/ThesaurusDatabase.h"

#include "platform/Errors.h"

void LoadThesaurusCaches(const std::string& connectionString, std::vector<CThesaurusWord>& words,
                         std::vector<CThesaurusPhrase>& phrases)
{
    try {
        COdbcConnection database(connectionString);
        {
            CRecord_word word(database);
            for (word.Open("select * from keyword_table"); !word.IsEOF(); word.MoveNext())
                words.push_back({word.weight, word.keyword});
        }
        CRecord_phrase phrase(database);
        for (phrase.Open("select * from keyphrase_table"); !phrase.IsEOF(); phrase.MoveNext())
            phrases.push_back({phrase.type, phrase.weight, phrase.keyphrase});
    } catch (const DatabaseError&) {
        // A document without thesaurus knowledge still works.
    } catch (const std::bad_alloc&) {
    }
}

struct COdbcThesaurusLookup::Pass {
    explicit Pass(const std::string& connectionString) : database(connectionString), phrase(database), word(database)
    {
        phrase.parameter = "0";
        word.parameter = "0";
        phrase.Open("select * from keyphrase_table where keyphrase=?");
        word.Open("select * from keyword_table where keyword=?");
    }

    COdbcConnection database;
    CRecord_phrase phrase;
    CRecord_word word;
};

COdbcThesaurusLookup::COdbcThesaurusLookup(std::string connectionString)
    : connectionString_(std::move(connectionString))
{
}

COdbcThesaurusLookup::~COdbcThesaurusLookup() = default;

COdbcThesaurusLookup::Pass& COdbcThesaurusLookup::Open()
{
    if (!pass_) pass_ = std::make_unique<Pass>(connectionString_);
    return *pass_;
}

std::optional<double> COdbcThesaurusLookup::PhraseWeight(std::string_view phrase)
{
    CRecord_phrase& rows = Open().phrase;
    rows.parameter = phrase;
    rows.Requery();
    return rows.IsEOF() ? std::nullopt : std::optional<double>(rows.weight);
}

std::optional<double> COdbcThesaurusLookup::WordWeight(std::string_view word)
{
    CRecord_word& rows = Open().word;
    rows.parameter = word;
    rows.Requery();
    return rows.IsEOF() ? std::nullopt : std::optional<double>(rows.weight);
}

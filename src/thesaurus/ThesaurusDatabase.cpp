/*
 * Reads the thesaurus tables into the program's caches and looks up which phrases the database
 * knows. The overload taking a connection string opens a connection and hands it to the other,
 * which does the reading; LoadThesaurusCaches wraps the pair and turns failures into false.
 */
#include "thesaurus/ThesaurusDatabase.h"

#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "text/Characters.h"

void ReadThesaurusTables(const std::string& connectionString, std::vector<CThesaurusWord>& words,
                         std::vector<CThesaurusPhrase>& phrases)
{
    COdbcConnection database(connectionString);
    ReadThesaurusTables(database, words, phrases);
}

void ReadThesaurusTables(COdbcConnection& database, std::vector<CThesaurusWord>& words,
                         std::vector<CThesaurusPhrase>& phrases)
{
    {
        // The inner scope ends the keyword statement before the phrase query starts on the same
        // connection.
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
    // An empty list needs no connection, so it cannot fail on a missing data source.
    if (phrases.empty()) return known;
    COdbcConnection database(connectionString);
    COdbcStatement lookup = database.Prepare("select * from keyphrase_table where keyphrase=?");
    for (const std::string& phrase : phrases) {
        lookup.SetText(1, phrase);
        lookup.Execute();
        // One matching row is enough, however many the table holds; a phrase listed twice is
        // returned twice.
        if (lookup.Fetch()) known.push_back(ToLowerCopy(phrase));
    }
    return known;
}

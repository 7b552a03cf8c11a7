#pragma once

// The vocabulary's three tables, beside the thesaurus tables in the same database:
//   concept_table(uri, kind, origin, added): kind 'c' a concept, 's' a concept scheme; origin and
//       added as ConceptOrigin and Concept::added;
//   concept_label_table(uri, role, language, datatype, label, label_key): role as LabelRole; label_key
//       the ConceptKey of a concept's preferred, alternative or hidden label, empty for the others;
//   concept_relation_table(uri, relation, target): relation as RelationKind.
// Only importing a vocabulary creates them.

#include "platform/Odbc.h"
#include "thesaurus/ThesaurusUpdate.h"
#include "vocabulary/Vocabulary.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IDictionary;

/// Creates the three tables and their indexes when they are missing.
void CreateVocabularyTables(COdbcConnection& database);

/// Whether the database holds the vocabulary tables. Asked outside a transaction: on PostgreSQL
/// a failed probe would end one.
bool HasVocabularyTables(COdbcConnection& database);

/// What the user is told when the vocabulary tables predate the labels' keys.
inline constexpr std::string_view kUnkeyedVocabulary =
    "The thesaurus's vocabulary was stored before its labels were keyed for matching: import the vocabulary again.";

/// Whether the label table keeps its labels' keys. Tables made before it did lack the column; asked
/// outside a transaction, as HasVocabularyTables.
bool HasLabelKeys(COdbcConnection& database);
/// Gives a label table made before labels were keyed the key column, empty for every row, inside
/// the transaction of the import that then writes every row again with its key.
void AddLabelKeyColumn(COdbcConnection& database);
/// The least URI of the concepts a preferred, alternative or hidden label of which has the key;
/// empty when there is none.
std::string ConceptUriOfKey(COdbcConnection& database, std::string_view key);
/// How many concepts (not schemes) the tables hold; 0 without the tables. Asked outside a
/// transaction, as HasVocabularyTables.
std::size_t StoredConceptCount(COdbcConnection& database);
/// The stored vocabulary: entries in URI order, each one's labels and relations sorted.
CVocabulary ReadVocabularyTables(COdbcConnection& database);

/// Finds the concepts of phrases by the keys of their labels, on one connection, with the lookup
/// statements prepared once for every call.
class CConceptFinder {
public:
    explicit CConceptFinder(COdbcConnection& database);
    ~CConceptFinder();

    /// The concepts that have a preferred, alternative or hidden label of each key (a ConceptKey),
    /// shown as ShownAs does for `language`; keys no label has are left out. Where concepts share
    /// a key, the one of the least URI stands for it.
    std::unordered_map<std::string, ConceptRef> Find(const std::vector<std::string>& keys, std::string_view language);

private:
    COdbcStatement byKey_;        ///< the URIs of label keys
    COdbcStatement shownLabels_;  ///< the preferred labels and notations of URIs
};

/// Replaces every row of the three tables with the vocabulary's, its labels keyed by the dictionary.
void WriteVocabularyTables(COdbcConnection& database, const CVocabulary& vocabulary, const IDictionary& dictionary);

/// Adds the concepts whose URIs the concept table lacks and none of whose labels is a stored
/// concept's already (by ConceptKey), with their labels and relations; the stored concepts stay as
/// they are. Returns how many were added.
std::size_t AddConcepts(COdbcConnection& database, const std::vector<Concept>& concepts, const IDictionary& dictionary);

/// Stores that `narrower` has `broader` as a broader concept, unless that is stored already.
void AddBroader(COdbcConnection& database, std::string_view narrower, std::string_view broader);
/// The URI of the first concept scheme stored, or empty.
std::string FirstSchemeUri(COdbcConnection& database);

/// Puts each entry of `incoming` in place of the stored entry of its URI, or adds it; the stored
/// entries it does not name stay.
void MergeVocabulary(CVocabulary& stored, const CVocabulary& incoming);

/// What the labels of one language add to the thesaurus: each concept's preferred and alternative
/// labels in the language (those without a language tag when it has none in it), in lower case
/// with single blanks, a one-word label as a keyword and a longer one as an extracted phrase. Hidden labels stay out: they are spellings
/// to be recognised, never to be shown as keyphrases.
ThesaurusAdditions LabelAdditions(const CVocabulary& vocabulary, std::string_view language);

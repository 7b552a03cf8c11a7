#pragma once

// The vocabulary's three tables, beside the thesaurus tables in the same database:
//   concept_table(uri, kind, origin, added): kind 'c' a concept, 's' a concept scheme; origin and
//       added as ConceptOrigin and Concept::added;
//   concept_label_table(uri, role, language, datatype, label): role as LabelRole;
//   concept_relation_table(uri, relation, target): relation as RelationKind.
// Only importing a vocabulary creates them.

#include "thesaurus/ThesaurusUpdate.h"
#include "vocabulary/Vocabulary.h"

#include <string_view>

class COdbcConnection;

/// Creates the three tables and their indexes when they are missing.
void CreateVocabularyTables(COdbcConnection& database);

/// Whether the database holds the vocabulary tables. Asked outside a transaction: on PostgreSQL
/// a failed probe would end one.
bool HasVocabularyTables(COdbcConnection& database);

/// The stored vocabulary: entries in URI order, each one's labels and relations sorted.
CVocabulary ReadVocabularyTables(COdbcConnection& database);

/// The stored concepts (no schemes) with their preferred, alternative and hidden labels and their
/// notations alone (no datatypes), as the extraction matches phrases against them; empty when the
/// database holds no vocabulary.
CVocabulary ReadConceptLabels(COdbcConnection& database);

/// Replaces every row of the three tables with the vocabulary's.
void WriteVocabularyTables(COdbcConnection& database, const CVocabulary& vocabulary);

/// Adds the concepts whose URIs the concept table lacks, with their labels and relations; the
/// concepts of URIs it holds stay as they are. Returns how many were added.
std::size_t AddConcepts(COdbcConnection& database, const std::vector<Concept>& concepts);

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

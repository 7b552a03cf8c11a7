#include "vocabulary/VocabularyStore.h"

#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "text/Characters.h"
#include "thesaurus/BatchedInsert.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

/// One row of the label or relation table, with the URI of its entry.
template <typename Row>
struct OwnedRow {
    const std::string* uri;
    const Row* row;
};

template <typename Row>
std::vector<OwnedRow<Row>> RowsOf(const CVocabulary& vocabulary, std::vector<Row> Concept::*member)
{
    std::vector<OwnedRow<Row>> rows;
    for (const Concept& entry : vocabulary.Entries())
        for (const Row& row : entry.*member) rows.push_back({&entry.uri, &row});
    return rows;
}

/// A label's text with its runs of white space made single blanks, and none at either end.
std::string SingleSpaced(std::string_view text)
{
    std::string spaced;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            blank = !spaced.empty();
            continue;
        }
        if (blank) spaced += ' ';
        blank = false;
        spaced += c;
    }
    return spaced;
}

/// Inserts the rows of the vocabulary's entries into the three tables.
void InsertRows(COdbcConnection& database, const CVocabulary& vocabulary)
{
    const auto letter = [](auto code) { return std::string(1, static_cast<char>(code)); };
    WriteInBatches(database, "insert into concept_table(uri, kind, origin, added)", "(?, ?, ?, ?)", "",
                   std::span(vocabulary.Entries()), [&](COdbcStatement& insert, int first, const Concept& entry) {
                       insert.SetText(first, entry.uri);
                       insert.SetText(first + 1, entry.isScheme ? "s" : "c");
                       insert.SetText(first + 2, letter(entry.origin));
                       insert.SetText(first + 3, entry.added);
                   });
    const auto labels = RowsOf(vocabulary, &Concept::labels);
    WriteInBatches(database, "insert into concept_label_table(uri, role, language, datatype, label)", "(?, ?, ?, ?, ?)",
                   "", std::span(labels), [&](COdbcStatement& insert, int first, const OwnedRow<ConceptLabel>& label) {
                       insert.SetText(first, *label.uri);
                       insert.SetText(first + 1, letter(label.row->role));
                       insert.SetText(first + 2, label.row->language);
                       insert.SetText(first + 3, label.row->datatype);
                       insert.SetText(first + 4, label.row->text);
                   });
    const auto relations = RowsOf(vocabulary, &Concept::relations);
    WriteInBatches(database, "insert into concept_relation_table(uri, relation, target)", "(?, ?, ?)", "",
                   std::span(relations), [&](COdbcStatement& insert, int first, const OwnedRow<Relation>& relation) {
                       insert.SetText(first, *relation.uri);
                       insert.SetText(first + 1, letter(relation.row->kind));
                       insert.SetText(first + 2, relation.row->target);
                   });
}

}  // namespace

void CreateVocabularyTables(COdbcConnection& database)
{
    database.Execute(
        "create table if not exists concept_table(uri text primary key, kind char(1) not null, "
        "origin char(1) not null, added varchar(10) not null)");
    database.Execute(
        "create table if not exists concept_label_table(uri text not null, role char(1) not null, "
        "language text not null, datatype text not null, label text not null)");
    database.Execute(
        "create table if not exists concept_relation_table(uri text not null, relation char(1) not null, "
        "target text not null)");
    database.Execute("create index if not exists concept_label_table_uri on concept_label_table(uri)");
    database.Execute("create index if not exists concept_relation_table_uri on concept_relation_table(uri)");
}

bool HasVocabularyTables(COdbcConnection& database)
{
    try {
        COdbcStatement probe = database.Prepare("select count(*) from concept_table");
        probe.Execute();
        return probe.Fetch();
    } catch (const DatabaseError&) {
        return false;
    }
}

CVocabulary ReadVocabularyTables(COdbcConnection& database)
{
    CVocabulary vocabulary;
    COdbcStatement entries = database.Prepare("select uri, kind, origin, added from concept_table");
    entries.Execute();
    while (entries.Fetch()) {
        Concept& entry = vocabulary.Entry(entries.Text(1));
        entry.isScheme = entries.Text(2) == "s";
        entry.origin = static_cast<ConceptOrigin>(entries.Text(3).c_str()[0]);
        entry.added = entries.Text(4);
    }
    // Rows of an entry the concept table lacks cannot be told apart from the entries' own: they
    // are left where they are.
    COdbcStatement labels = database.Prepare("select uri, role, language, datatype, label from concept_label_table");
    labels.Execute();
    while (labels.Fetch())
        if (Concept* entry = vocabulary.Find(labels.Text(1)))
            entry->labels.push_back(
                {static_cast<LabelRole>(labels.Text(2).c_str()[0]), labels.Text(3), labels.Text(5), labels.Text(4)});
    COdbcStatement relations = database.Prepare("select uri, relation, target from concept_relation_table");
    relations.Execute();
    while (relations.Fetch())
        if (Concept* entry = vocabulary.Find(relations.Text(1)))
            entry->relations.push_back({static_cast<RelationKind>(relations.Text(2).c_str()[0]), relations.Text(3)});
    // Sorted here rather than by the database, whose order of texts depends on its collation.
    vocabulary.SortByUri();
    for (Concept& entry : vocabulary.Entries()) {
        std::sort(entry.labels.begin(), entry.labels.end());
        std::sort(entry.relations.begin(), entry.relations.end());
    }
    return vocabulary;
}

CVocabulary ReadConceptLabels(COdbcConnection& database)
{
    CVocabulary vocabulary;
    if (!HasVocabularyTables(database)) return vocabulary;
    // The schemes are few: leaving their labels out here is cheaper than a join, which made the
    // database look each label's entry up. Nor is a sort asked for: each concept's labels are
    // sorted once read.
    std::set<std::string, std::less<>> schemes;
    COdbcStatement schemeRows = database.Prepare("select uri from concept_table where kind = 's'");
    schemeRows.Execute();
    while (schemeRows.Fetch()) schemes.insert(schemeRows.Text(1));
    COdbcStatement labels = database.Prepare(
        "select uri, role, language, label from concept_label_table where role in ('p', 'a', 'h', 'n')");
    labels.Execute();
    while (labels.Fetch()) {
        std::string uri = labels.Text(1);
        if (schemes.contains(uri)) continue;
        vocabulary.Entry(uri).labels.push_back(
            {static_cast<LabelRole>(labels.Text(2).c_str()[0]), labels.Text(3), labels.Text(4), {}});
    }
    for (Concept& entry : vocabulary.Entries()) std::sort(entry.labels.begin(), entry.labels.end());
    return vocabulary;
}

void WriteVocabularyTables(COdbcConnection& database, const CVocabulary& vocabulary)
{
    database.Execute("delete from concept_relation_table");
    database.Execute("delete from concept_label_table");
    database.Execute("delete from concept_table");
    InsertRows(database, vocabulary);
}

std::size_t AddConcepts(COdbcConnection& database, const std::vector<Concept>& concepts)
{
    CVocabulary added;
    COdbcStatement stored = database.Prepare("select count(*) from concept_table where uri = ?");
    for (const Concept& entry : concepts) {
        stored.SetText(1, entry.uri);
        stored.Execute();
        if (stored.Fetch() && stored.Double(1) > 0) continue;
        if (!added.Find(entry.uri)) added.Entry(entry.uri) = entry;
    }
    InsertRows(database, added);
    return added.Size();
}

std::string FirstSchemeUri(COdbcConnection& database)
{
    COdbcStatement schemes = database.Prepare("select uri from concept_table where kind = 's'");
    schemes.Execute();
    std::optional<std::string> first;  // in byte order, the same on every database
    while (schemes.Fetch()) {
        std::string uri = schemes.Text(1);
        if (!first || uri < *first) first = std::move(uri);
    }
    return first.value_or("");
}

void MergeVocabulary(CVocabulary& stored, const CVocabulary& incoming)
{
    for (const Concept& entry : incoming.Entries()) stored.Entry(entry.uri) = entry;
}

ThesaurusAdditions LabelAdditions(const CVocabulary& vocabulary, std::string_view language)
{
    ThesaurusAdditions additions;
    std::set<std::string> seen;
    const auto shown = [](const ConceptLabel& label) {
        return label.role == LabelRole::Preferred || label.role == LabelRole::Alternative;
    };
    for (const Concept& entry : vocabulary.Entries()) {
        if (entry.isScheme) continue;
        const bool hasLanguage = std::any_of(entry.labels.begin(), entry.labels.end(), [&](const ConceptLabel& label) {
            return shown(label) && label.language == language;
        });
        const std::string_view wanted = hasLanguage ? language : std::string_view();
        for (const ConceptLabel& label : entry.labels) {
            if (!shown(label) || label.language != wanted) continue;
            std::string text = ToLowerCopy(SingleSpaced(label.text));
            if (text.empty() || !seen.insert(text).second) continue;
            if (text.find(' ') == std::string::npos)
                additions.words.push_back(std::move(text));
            else
                additions.phrases.push_back({std::move(text), "s"});
        }
    }
    return additions;
}

/*
 * Keeps a vocabulary in three database tables, one row per entry, label and relation, with labels
 * and relations tied to their entry by its URI. Each label row also holds a key made with the
 * dictionary, by which a phrase finds the concepts it names. Replacing the vocabulary and adding
 * single concepts both go through InsertRows, so keys are made in one way. The tables and the key
 * column have to exist before anything is written or looked up by key. Wherever order matters,
 * results are sorted or compared here in byte order and not by the database.
 */
#include "vocabulary/VocabularyStore.h"

#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "text/Characters.h"
#include "thesaurus/BatchedInsert.h"
#include "vocabulary/ConceptKey.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace {

/// One row of the label or relation table, with the URI of its entry.
template <typename Row>
struct OwnedRow {
    // Both pointers lead into the vocabulary the row was taken from, which must stay alive and
    // unchanged while the rows are used.
    const Concept* entry;
    const Row* row;
};

// `member` chooses the list to flatten, &Concept::labels or &Concept::relations. The rows come in
// the order of the entries, and an entry with an empty list gives none.
template <typename Row>
std::vector<OwnedRow<Row>> RowsOf(const CVocabulary& vocabulary, std::vector<Row> Concept::*member)
{
    std::vector<OwnedRow<Row>> rows;
    for (const Concept& entry : vocabulary.Entries())
        for (const Row& row : entry.*member) rows.push_back({&entry, &row});
    return rows;
}

/// A label's text with its runs of white space made single blanks, and none at either end.
std::string SingleSpaced(std::string_view text)
{
    std::string spaced;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // The blank is only noted here and written before the next other character. So "
            // solar \t power " becomes "solar power": leading blanks are dropped while `spaced` is
            // empty, and a trailing one is never written.
            blank = !spaced.empty();
            continue;
        }
        if (blank) spaced += ' ';
        blank = false;
        spaced += c;
    }
    return spaced;
}

/// The key under which a phrase meets the label: only a concept's preferred, alternative and
/// hidden labels have one.
std::string LabelKey(const IDictionary& dictionary, const Concept& entry, const ConceptLabel& label)
{
    // Notations, titles and every label of a scheme get an empty key, which the column can hold
    // though it is not null. Lookups by key therefore have to leave the empty key out.
    const bool named = label.role == LabelRole::Preferred || label.role == LabelRole::Alternative ||
                       label.role == LabelRole::Hidden;
    return named && !entry.isScheme ? ConceptKey(dictionary, label.text) : std::string();
}

/// Inserts the rows of the vocabulary's entries into the three tables.
void InsertRows(COdbcConnection& database, const CVocabulary& vocabulary, const IDictionary& dictionary)
{
    // The enumerators' values are the stored letters themselves, so LabelRole::Preferred becomes
    // "p". Changing a value would make rows already stored unreadable.
    const auto letter = [](auto code) { return std::string(1, static_cast<char>(code)); };
    // `first` is the number of the row's first marker. The offsets added to it must follow the
    // order of the columns in the insert, here and in the two statements below.
    WriteInBatches(database, "insert into concept_table(uri, kind, origin, added)", "(?, ?, ?, ?)", "",
                   std::span(vocabulary.Entries()), [&](COdbcStatement& insert, int first, const Concept& entry) {
                       insert.SetText(first, entry.uri);
                       insert.SetText(first + 1, entry.isScheme ? "s" : "c");
                       insert.SetText(first + 2, letter(entry.origin));
                       insert.SetText(first + 3, entry.added);
                   });
    const auto labels = RowsOf(vocabulary, &Concept::labels);
    WriteInBatches(database, "insert into concept_label_table(uri, role, language, datatype, label, label_key)",
                   "(?, ?, ?, ?, ?, ?)", "", std::span(labels),
                   [&](COdbcStatement& insert, int first, const OwnedRow<ConceptLabel>& label) {
                       insert.SetText(first, label.entry->uri);
                       insert.SetText(first + 1, letter(label.row->role));
                       insert.SetText(first + 2, label.row->language);
                       insert.SetText(first + 3, label.row->datatype);
                       insert.SetText(first + 4, label.row->text);
                       insert.SetText(first + 5, LabelKey(dictionary, *label.entry, *label.row));
                   });
    const auto relations = RowsOf(vocabulary, &Concept::relations);
    WriteInBatches(database, "insert into concept_relation_table(uri, relation, target)", "(?, ?, ?)", "",
                   std::span(relations), [&](COdbcStatement& insert, int first, const OwnedRow<Relation>& relation) {
                       insert.SetText(first, relation.entry->uri);
                       insert.SetText(first + 1, letter(relation.row->kind));
                       insert.SetText(first + 2, relation.row->target);
                   });
}

}  // namespace

// Can be run again, as whatever exists is left alone. That includes a label table without
// label_key: it needs AddLabelKeyColumn first, because the index on that column cannot be made
// without it. Only concept_table has a unique key; the other two accept repeated rows.
void CreateVocabularyTables(COdbcConnection& database)
{
    database.Execute(
        "create table if not exists concept_table(uri text primary key, kind char(1) not null, "
        "origin char(1) not null, added varchar(10) not null)");
    database.Execute(
        "create table if not exists concept_label_table(uri text not null, role char(1) not null, "
        "language text not null, datatype text not null, label text not null, label_key text not null)");
    database.Execute(
        "create table if not exists concept_relation_table(uri text not null, relation char(1) not null, "
        "target text not null)");
    database.Execute("create index if not exists concept_label_table_uri on concept_label_table(uri)");
    database.Execute("create index if not exists concept_label_table_key on concept_label_table(label_key)");
    database.Execute("create index if not exists concept_relation_table_uri on concept_relation_table(uri)");
}

// Asks concept_table alone, and takes any DatabaseError as a sign that the tables are not there.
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

// Tells whether the column exists, not whether keys are filled in: the count always gives one row,
// even when it is 0, and only a failing statement makes the answer false. A database without the
// label table also gives false.
bool HasLabelKeys(COdbcConnection& database)
{
    try {
        COdbcStatement probe = database.Prepare("select count(*) from concept_label_table where label_key = ''");
        probe.Execute();
        return probe.Fetch();
    } catch (const DatabaseError&) {
        return false;
    }
}

// Rows already there get the empty key and so are found by no phrase until they are written again
// with their keys. The column is added without a check, so a second call fails; HasLabelKeys tells
// beforehand.
void AddLabelKeyColumn(COdbcConnection& database)
{
    database.Execute("alter table concept_label_table add column label_key text not null default ''");
    database.Execute("create index if not exists concept_label_table_key on concept_label_table(label_key)");
}

// Takes the least URI among all labels with the key, hidden ones included, whether or not the
// concept has a preferred label to show. The result is empty when no label has the key, and for an
// empty key, which is shared by all labels without one.
std::string ConceptUriOfKey(COdbcConnection& database, std::string_view key)
{
    COdbcStatement uris = database.Prepare("select uri from concept_label_table where label_key = ?");
    uris.SetText(1, key);
    uris.Execute();
    std::optional<std::string> least;  // in byte order, the same on every database
    while (uris.Fetch()) {
        std::string uri = uris.Text(1);
        if (!least || uri < *least) least = std::move(uri);
    }
    return key.empty() ? std::string() : least.value_or("");
}

// Schemes are not counted. Without the tables the answer is 0 rather than an error.
std::size_t StoredConceptCount(COdbcConnection& database)
{
    if (!HasVocabularyTables(database)) return 0;
    COdbcStatement count = database.Prepare("select count(*) from concept_table where kind = 'c'");
    count.Execute();
    return count.Fetch() ? static_cast<std::size_t>(count.Double(1)) : 0;
}

// Entries are read first, because label and relation rows are attached only to an entry already
// found. Stored label keys are not read, since writing makes them anew.
CVocabulary ReadVocabularyTables(COdbcConnection& database)
{
    CVocabulary vocabulary;
    COdbcStatement entries = database.Prepare("select uri, kind, origin, added from concept_table");
    entries.Execute();
    while (entries.Fetch()) {
        // The reference points into the vocabulary's vector and holds only until another entry
        // joins, so it is fetched anew for each row.
        Concept& entry = vocabulary.Entry(entries.Text(1));
        entry.isScheme = entries.Text(2) == "s";
        // An empty text gives the terminating zero here, not a read past its end. The letter is
        // cast without a check against the known origins.
        entry.origin = static_cast<ConceptOrigin>(entries.Text(3).c_str()[0]);
        entry.added = entries.Text(4);
    }
    // Rows of an entry the concept table lacks cannot be told apart from the entries' own: they
    // are left where they are.
    COdbcStatement labels = database.Prepare("select uri, role, language, datatype, label from concept_label_table");
    labels.Execute();
    // The select names datatype before label, while ConceptLabel has text before datatype; hence
    // column 5 comes before column 4.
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
    // Labels sort by role letter, then language, text and datatype, so among labels of one role
    // those without a language come first. First and Find depend on this order for a steady
    // answer.
    for (Concept& entry : vocabulary.Entries()) {
        std::sort(entry.labels.begin(), entry.labels.end());
        std::sort(entry.relations.begin(), entry.relations.end());
    }
    return vocabulary;
}

namespace {

/// Values a lookup statement takes at once; fewer are padded with repeats of the first, which
/// change nothing in an "in" list, so that one prepared statement serves every lookup.
constexpr std::size_t kLookupBatch = 100;

/// "head ?, ?, ... ?)" with kLookupBatch markers, prepared.
COdbcStatement PrepareLookup(COdbcConnection& database, std::string_view head)
{
    // `head` must end with the open "in (", which is closed after the last marker.
    std::string sql(head);
    for (std::size_t i = 0; i < kLookupBatch; ++i) sql += i == 0 ? "?" : ", ?";
    return database.Prepare(sql + ")");
}

/// Runs the lookup for the values, kLookupBatch at a time, handing each row to `row`.
template <typename Row>
void LookUp(COdbcStatement& lookup, const std::vector<std::string>& values, Row row)
{
    // With 250 values the statement runs three times, from 0, 100 and 200; the last run has 50
    // values, and markers 51 to 100 repeat values[200]. No values means no run. A value that
    // occurs in two batches hands its rows over twice, so callers either pass distinct values or
    // collect rows in a set.
    for (std::size_t start = 0; start < values.size(); start += kLookupBatch) {
        const std::size_t count = std::min(kLookupBatch, values.size() - start);
        for (std::size_t i = 0; i < kLookupBatch; ++i)
            lookup.SetText(static_cast<int>(i) + 1, values[start + (i < count ? i : 0)]);
        lookup.Execute();
        while (lookup.Fetch()) row(lookup);
    }
}

}  // namespace

// Both statements are prepared once and serve every Find, so the label table must already have its
// key column. Only preferred labels and notations are fetched, which is what a ConceptRef is made
// of.
CConceptFinder::CConceptFinder(COdbcConnection& database)
    : byKey_(PrepareLookup(database, "select label_key, uri from concept_label_table where label_key in (")),
      shownLabels_(PrepareLookup(
          database, "select uri, role, language, label from concept_label_table where role in ('p', 'n') and uri in ("))
{
}

CConceptFinder::~CConceptFinder() = default;

// Goes from keys to the URIs of their labels, from those URIs to the labels that show them, and
// then picks one concept for each key. A key that no showable concept has is missing from the
// result.
std::unordered_map<std::string, ConceptRef> CConceptFinder::Find(const std::vector<std::string>& keys,
                                                                 std::string_view language)
{
    std::vector<std::string> asked;  // an empty key is no label's
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(asked), [](const std::string& key) { return !key.empty(); });
    // The sets drop rows that come twice, as for a key asked twice, and keep the URIs in byte
    // order, which the choice at the end relies on.
    std::map<std::string, std::set<std::string>> urisOfKey;
    LookUp(byKey_, asked, [&](COdbcStatement& rows) { urisOfKey[rows.Text(1)].insert(rows.Text(2)); });
    // Several keys can lead to one URI. Each must be looked up once only, or its labels would be
    // added to the entry twice.
    std::set<std::string> uniqueUris;
    for (const auto& [key, uris] : urisOfKey) uniqueUris.insert(uris.begin(), uris.end());
    // Holds just what showing needs: entries without relations, and with isScheme and origin left
    // at their defaults.
    CVocabulary concepts;
    LookUp(shownLabels_, {uniqueUris.begin(), uniqueUris.end()}, [&](COdbcStatement& rows) {
        concepts.Entry(rows.Text(1)).labels.push_back(
            {static_cast<LabelRole>(rows.Text(2).c_str()[0]), rows.Text(3), rows.Text(4), {}});
    });
    // Sorted so that "the first" label is the same whatever order the database gave.
    for (Concept& entry : concepts.Entries()) std::sort(entry.labels.begin(), entry.labels.end());
    std::unordered_map<std::string, ConceptRef> found;
    // If a key belongs to two URIs and the lesser has no preferred label, ShownAs gives nothing
    // for it and the next one is taken.
    for (const auto& [key, uris] : urisOfKey)
        for (const std::string& uri : uris) {  // the least URI of a concept that can be shown
            const Concept* entry = concepts.Find(uri);  // none for one named by hidden labels alone
            std::optional<ConceptRef> shown = entry ? ShownAs(*entry, language) : std::nullopt;
            if (!shown) continue;
            found.emplace(key, std::move(*shown));
            break;
        }
    return found;
}

// Replaces everything stored, so `vocabulary` must be complete: an entry it lacks is gone
// afterwards. The deletes come first because a URI still stored would clash with the primary key.
// Label keys are made with `dictionary`, and phrases looked up later need keys made the same way.
void WriteVocabularyTables(COdbcConnection& database, const CVocabulary& vocabulary, const IDictionary& dictionary)
{
    database.Execute("delete from concept_relation_table");
    database.Execute("delete from concept_label_table");
    database.Execute("delete from concept_table");
    InsertRows(database, vocabulary, dictionary);
}

// Adds the concepts whose URI is new and whose label keys are all free, and returns how many went
// in. The others are passed over whole; their labels and relations are not merged into the stored
// concept.
std::size_t AddConcepts(COdbcConnection& database, const std::vector<Concept>& concepts, const IDictionary& dictionary)
{
    CVocabulary added;
    COdbcStatement storedUri = database.Prepare("select count(*) from concept_table where uri = ?");
    COdbcStatement storedKey = database.Prepare("select count(*) from concept_label_table where label_key = ?");
    const auto stored = [](COdbcStatement& count, std::string_view value) {
        count.SetText(1, value);
        count.Execute();
        return count.Fetch() && count.Double(1) > 0;
    };
    // Nothing is inserted until the loop ends, so the database cannot yet tell of concepts
    // accepted earlier in it. `added` and `addedKeys` answer for those.
    std::set<std::string> addedKeys;  // one review's "registry" and "registries" are one concept
    for (const Concept& entry : concepts) {
        if (stored(storedUri, entry.uri) || added.Find(entry.uri)) continue;
        std::vector<std::string> keys;
        // All keys of the entry are gathered before any is compared, so two labels of one concept
        // that share a key do not count as a clash.
        for (const ConceptLabel& label : entry.labels)
            if (std::string key = LabelKey(dictionary, entry, label); !key.empty()) keys.push_back(std::move(key));
        // One taken key is enough to pass over the concept, even if its other labels are new.
        // Stored hidden labels count too, since they have keys.
        const bool named = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
            return addedKeys.contains(key) || stored(storedKey, key);
        });
        if (named) continue;
        added.Entry(entry.uri) = entry;
        addedKeys.insert(keys.begin(), keys.end());
    }
    InsertRows(database, added, dictionary);
    return added.Size();
}

// The row belongs to the narrower concept and has the broader one as its target. Neither URI is
// checked against concept_table, and ReadVocabularyTables passes over a row whose narrower concept
// is not stored there.
void AddBroader(COdbcConnection& database, std::string_view narrower, std::string_view broader)
{
    COdbcStatement stored = database.Prepare(
        "select count(*) from concept_relation_table where uri = ? and relation = 'b' and target = ?");
    stored.SetText(1, narrower);
    stored.SetText(2, broader);
    stored.Execute();
    // The table has no unique key, so this check is what keeps a second call from storing the
    // relation twice.
    if (stored.Fetch() && stored.Double(1) > 0) return;
    COdbcStatement insert =
        database.Prepare("insert into concept_relation_table(uri, relation, target) values (?, 'b', ?)");
    insert.SetText(1, narrower);
    insert.SetText(2, broader);
    insert.Execute();
}

// Gives an empty text when no scheme is stored.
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

// An incoming entry replaces the stored one of the same URI entirely, with its labels, relations,
// origin and day, and keeps its place. New ones join at the end, and stored entries that
// `incoming` lacks stay as they were.
void MergeVocabulary(CVocabulary& stored, const CVocabulary& incoming)
{
    for (const Concept& entry : incoming.Entries()) stored.Entry(entry.uri) = entry;
}

// Turns the preferred and alternative labels of concepts into lower-case words and phrases, each
// text once over the whole vocabulary. Schemes, hidden labels and notations give nothing.
ThesaurusAdditions LabelAdditions(const CVocabulary& vocabulary, std::string_view language)
{
    ThesaurusAdditions additions;
    std::set<std::string> seen;
    const auto shown = [](const ConceptLabel& label) {
        return label.role == LabelRole::Preferred || label.role == LabelRole::Alternative;
    };
    for (const Concept& entry : vocabulary.Entries()) {
        if (entry.isScheme) continue;
        // The language is settled for each concept by itself. Asked for "en", a concept with one
        // label in "en" and one without a language gives only the first; one with "de" and one
        // without gives the latter; one with "de" alone gives nothing.
        const bool hasLanguage = std::any_of(entry.labels.begin(), entry.labels.end(), [&](const ConceptLabel& label) {
            return shown(label) && label.language == language;
        });
        const std::string_view wanted = hasLanguage ? language : std::string_view();
        for (const ConceptLabel& label : entry.labels) {
            if (!shown(label) || label.language != wanted) continue;
            // Made uniform before the check for repeats, so "Solar  Power" and "solar power" count
            // as one. The set keeps its own copy, which leaves `text` free to be moved below.
            std::string text = ToLowerCopy(SingleSpaced(label.text));
            if (text.empty() || !seen.insert(text).second) continue;
            // After SingleSpaced a blank can only stand between two words, so its absence means a
            // single word.
            if (text.find(' ') == std::string::npos)
                additions.words.push_back(std::move(text));
            else
                additions.phrases.push_back({std::move(text), "s"});
        }
    }
    return additions;
}

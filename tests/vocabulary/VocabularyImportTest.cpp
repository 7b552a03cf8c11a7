// Importing and exporting vocabularies through the thesaurus database, against the SQLite ODBC
// driver and a PostgreSQL server on loopback, both set up by tests/db/start-databases.sh.

#include <gtest/gtest.h>

#include "app/OdbcThesaurusLookup.h"
#include "app/ThesaurusUpdateCommand.h"
#include "app/VocabularyCommands.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "support/FixedDictionary.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusRows.h"
#include "thesaurus/ThesaurusSchema.h"
#include "vocabulary/VocabularyStore.h"

namespace {

using Strings = std::vector<std::string>;

constexpr std::string_view kPrefixes =
    "@prefix skos: <http://www.w3.org/2004/02/skos/core#> .\n"
    "@prefix dct: <http://purl.org/dc/terms/> .\n"
    "@prefix ex: <http://example.org/v/> .\n";

/// A small vocabulary: a scheme, a top concept with two narrower ones, labels in two languages.
const std::string kVocabulary = std::string(kPrefixes) +
                                "ex:scheme a skos:ConceptScheme ; dct:title \"Computing\"@en ;\n"
                                "  skos:hasTopConcept ex:computing .\n"
                                "ex:computing a skos:Concept ; skos:prefLabel \"computing\"@en, \"laskenta\"@fi ;\n"
                                "  skos:inScheme ex:scheme ; skos:narrower ex:grid .\n"
                                "ex:grid a skos:Concept ; skos:prefLabel \"grid computing\"@en ;\n"
                                "  skos:altLabel \"grids\"@en ; skos:hiddenLabel \"grid computting\"@en ;\n"
                                "  skos:notation \"004.36\" ; skos:inScheme ex:scheme ; skos:related ex:cloud .\n"
                                "ex:cloud a skos:Concept ; skos:prefLabel \"Cloud  Computing\" ;\n"
                                "  skos:broader ex:computing ; skos:inScheme ex:scheme .\n";

// Drops the tables over a connection of its own. "if exists" lets it run after tests that made no
// vocabulary tables.
void DropVocabularyTables(const std::string& connection)
{
    COdbcConnection database(connection);
    for (const char* table : {"concept_table", "concept_label_table", "concept_relation_table"})
        database.Execute(std::string("drop table if exists ") + table);
}

// Runs each test against one data source, whose name is the test parameter. SetUp leaves empty
// thesaurus tables and no vocabulary tables, so a vocabulary is there only once a test imports one
// or makes the tables by hand. The helpers open connections of their own, and ThesaurusRows and
// Tables read back what the database holds, not what the caches claim. Messages gather in prompts_
// until a test clears them, so a test that expects exact messages must clear those of its earlier
// steps.
class VocabularyImport : public ::testing::TestWithParam<std::string> {
protected:
    // Drops before it creates, so tables left by an interrupted run do no harm. The export test
    // calls it a second time to empty the database halfway; the caches in thesaurus_ keep their
    // phrases then.
    void SetUp() override
    {
        // unixODBC finds its system configuration through this variable. FAIL in SetUp also keeps
        // the test body from running, so a run without the databases gives one clear message
        // instead of connection errors.
        if (!std::getenv("ODBCSYSINI")) FAIL() << "run through ctest, which starts the test databases";
        COdbcConnection database(Connection());
        for (const char* table :
             {"keyword_table", "keyphrase_table", "concept_table", "concept_label_table", "concept_relation_table"})
            database.Execute(std::string("drop table if exists ") + table);
        CreateThesaurusTables(database);
        // The tables were just created empty, so at the start of a test the empty caches do hold
        // everything that is stored.
        thesaurus_.complete = true;
        // These nouns let plural and singular meet in the tests below: "grids" is found by the key
        // "grid", and "metadata registries" and "metadata registry" count as one phrase.
        for (const char* noun : {"grid", "computing", "registry"})
            dictionary_.Add(noun, CFixedDictionary::Readings("n"));
    }

    /// The test databases are shared: a vocabulary left behind would turn the next tests' new
    /// phrases into known concepts.
    void TearDown() override { DropVocabularyTables(Connection()); }

    std::string Connection() const { return ConnectionStringFor(GetParam()); }

    // The leading :: names the result type. Inside this class, plain VocabularyImport would mean
    // the fixture itself. The text goes to the same file name at each call, which is why messages
    // about it can be expected to name vocabulary.ttl.
    std::optional<::VocabularyImport> Import(std::string_view turtle, std::string_view language = "en")
    {
        const auto file = folder_.Write("vocabulary.ttl", turtle);
        return ImportVocabulary(file, VocabularyFormat::Turtle, language, dictionary_, thesaurus_, {}, Connection(),
                                prompts_);
    }

    /// Every row of the two thesaurus tables, one line each, sorted.
    Strings ThesaurusRows()
    {
        // Reads into fresh caches, not thesaurus_, so that rows a failed import left only in
        // memory, or only in the database, cannot hide.
        ThesaurusCaches read;
        ReadThesaurusTables(Connection(), read.keywords, read.keyphrases);
        Strings rows;
        for (const CThesaurusWord& word : read.keywords) rows.push_back("keyword " + word.keyword);
        for (const CThesaurusPhrase& phrase : read.keyphrases)
            rows.push_back("phrase " + phrase.type + " " + phrase.keyphrase);
        // Makes the result independent of the order in which either database returns its rows.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    /// Every row of the three vocabulary tables and the two thesaurus tables, one line each.
    Strings Tables()
    {
        COdbcConnection database(Connection());
        Strings rows;
        // Before the first import the vocabulary tables do not exist, and then the result is the
        // thesaurus rows alone.
        if (HasVocabularyTables(database)) {
            const CVocabulary stored = ReadVocabularyTables(database);
            for (const Concept& entry : stored.Entries()) {
                // The enumerators of origins, roles and relation kinds have the stored letters as
                // their values, so a cast is enough to show them: 'i' is an imported concept.
                rows.push_back(entry.uri + (entry.isScheme ? " scheme " : " concept ") +
                               static_cast<char>(entry.origin));
                // An empty language still leaves its two spaces. "  p  Cloud  Computing" is thus a
                // preferred label without a language, whose text has a double space of its own.
                for (const ConceptLabel& label : entry.labels)
                    rows.push_back("  " + std::string(1, static_cast<char>(label.role)) + " " + label.language + " " +
                                   label.text + (label.datatype.empty() ? "" : "^^" + label.datatype));
                for (const Relation& relation : entry.relations)
                    rows.push_back("  " + std::string(1, static_cast<char>(relation.kind)) + " " + relation.target);
            }
        }
        const Strings thesaurus = ThesaurusRows();
        rows.insert(rows.end(), thesaurus.begin(), thesaurus.end());
        return rows;
    }

    CTempFolder folder_;
    CScriptedPrompts prompts_;
    ThesaurusCaches thesaurus_;
    CFixedDictionary dictionary_;
};

// Follows one import through the counts it returns, the stored rows and the caches, then repeats
// it to see that importing is idempotent.
TEST_P(VocabularyImport, StoresTheConceptsAndAddsTheLabelsOfTheLanguageToTheThesaurus)
{
    const auto import = Import(kVocabulary);
    ASSERT_TRUE(import) << (prompts_.messages.empty() ? "" : prompts_.messages[0].text);
    // The scheme is stored as an entry but not counted as a concept.
    EXPECT_EQ(import->concepts, 3u);
    // Two labels of computing, four of grid with its hidden label and its notation, and one of
    // cloud. The scheme's title is not counted.
    EXPECT_EQ(import->labels, 7u);
    // The phrases are "cloud computing" and "grid computing"; the words are cloud, computing, grid
    // and grids. The Finnish "laskenta" adds nothing, as the import is for English.
    EXPECT_EQ(import->growth.phrases, 2u);
    EXPECT_EQ(import->growth.words, 4u) << "computing, grids, and the words of the phrases";
    // Relations are stored in one direction whichever end the file states. The file says that
    // computing has the narrower concept grid, and the row is a "b" (broader) on grid; the
    // scheme's hasTopConcept becomes a "t" on computing. "related" is stated on grid alone but
    // stored on both concepts. The entries come in the order of their URIs, not in that of the
    // file.
    EXPECT_EQ(Tables(), (Strings{
                            "http://example.org/v/cloud concept i",
                            "  p  Cloud  Computing",
                            "  b http://example.org/v/computing",
                            "  r http://example.org/v/grid",
                            "  s http://example.org/v/scheme",
                            "http://example.org/v/computing concept i",
                            "  p en computing",
                            "  p fi laskenta",
                            "  s http://example.org/v/scheme",
                            "  t http://example.org/v/scheme",
                            "http://example.org/v/grid concept i",
                            "  a en grids",
                            "  h en grid computting",
                            "  n  004.36",
                            "  p en grid computing",
                            "  b http://example.org/v/computing",
                            "  r http://example.org/v/cloud",
                            "  s http://example.org/v/scheme",
                            "http://example.org/v/scheme scheme i",
                            "  t en Computing",
                            "keyword cloud",
                            "keyword computing",
                            "keyword grid",
                            "keyword grids",
                            "phrase s cloud computing",
                            "phrase s grid computing",
                        }))
        << "a label without a language counts for English; hidden labels and notations stay out";
    EXPECT_EQ(thesaurus_.keyphrases.size(), 2u) << "the caches hold the committed rows";

    // The same file again changes nothing.
    const Strings before = Tables();
    const auto again = Import(kVocabulary);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->growth.phrases + again->growth.words, 0u);
    EXPECT_EQ(Tables(), before);
}

// The second file describes the grid alone. What it says replaces all that was stored of that
// concept's labels, while concepts it does not mention stay, and the thesaurus only grows.
TEST_P(VocabularyImport, ANewerVersionReplacesItsConceptsAndKeepsTheOthers)
{
    ASSERT_TRUE(Import(kVocabulary));
    const auto newer = Import(std::string(kPrefixes) +
                              "ex:grid a skos:Concept ; skos:prefLabel \"grid computing\"@en ;\n"
                              "  skos:altLabel \"computational grid\"@en ; skos:broader ex:computing .\n");
    ASSERT_TRUE(newer);
    // "computational grid" is the new phrase; "grid computing" was there from the first import and
    // is not counted again.
    EXPECT_EQ(newer->growth.phrases, 1u);
    const Strings tables = Tables();
    const auto grid = std::find(tables.begin(), tables.end(), "http://example.org/v/grid concept i");
    ASSERT_NE(grid, tables.end());
    // Labels are listed before relations, so an old label left behind, such as "grids" or the
    // notation, would push the "b" row out of these four and fail the comparison.
    EXPECT_EQ(Strings(grid, grid + 4), (Strings{"http://example.org/v/grid concept i", "  a en computational grid",
                                                "  p en grid computing", "  b http://example.org/v/computing"}));
    EXPECT_NE(std::find(tables.begin(), tables.end(), "http://example.org/v/cloud concept i"), tables.end());
    EXPECT_NE(std::find(tables.begin(), tables.end(), "phrase s grid computing"), tables.end())
        << "the thesaurus keeps what it had";
}

// Imports once for Finnish, then makes two more imports fail, one on the database and one on the
// file. Each failure must give one message and no result.
TEST_P(VocabularyImport, AnotherLanguageAndAFailedImportLeaveTheOtherTablesAlone)
{
    ASSERT_TRUE(Import(kVocabulary, "fi"));
    const Strings rows = ThesaurusRows();
    EXPECT_EQ(rows, (Strings{"keyword cloud", "keyword computing", "keyword laskenta", "phrase s cloud computing"}))
        << "the Finnish label, and the one without a language, which counts for every language";

    // A concept table of another shape makes the import fail: nothing it did stays.
    {
        COdbcConnection database(Connection());
        // The concept table is swapped for one with a single column while the other tables stay.
        // The import for English that follows would have added "grid computing" to the thesaurus,
        // so unchanged thesaurus rows show that the failure took those additions with it.
        database.Execute("drop table concept_table");
        database.Execute("create table concept_table(uri varchar(100))");
    }
    EXPECT_FALSE(Import(kVocabulary));
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_EQ(ThesaurusRows(), rows) << "the English labels did not enter the thesaurus";

    // A file that is not Turtle is reported with its line.
    prompts_.messages.clear();
    // The quote after prefLabel is never closed, and a Turtle string in single quotation marks of
    // this kind cannot run past the end of its line.
    EXPECT_FALSE(Import(std::string(kPrefixes) + "ex:a a skos:Concept ;\n  skos:prefLabel \"open .\n"));
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_NE(prompts_.messages[0].text.find("vocabulary.ttl:5"), std::string::npos) << prompts_.messages[0].text;
}

// Goes from the database to a file and back. The tables must be equal row for row, which also
// covers labels without a language, notations and both ends of "related".
TEST_P(VocabularyImport, ExportedTurtleImportsIntoTheSameTables)
{
    ASSERT_TRUE(Import(kVocabulary));
    const Strings imported = Tables();
    const auto file = folder_.Path() / "out.ttl";
    const VocabularyExport options{{"en", "2026-12-16"}, "urn:x-test:"};
    const auto written = ExportVocabulary(file, VocabularyFormat::Turtle, options, Connection(), prompts_);
    ASSERT_TRUE(written) << (prompts_.messages.empty() ? "" : prompts_.messages[0].text);
    // As with importing, the count is of concepts, without the scheme.
    EXPECT_EQ(*written, 3u);

    // Empties the tables, so that what is compared below can come only from the exported file.
    // Without this the rows of the first import would still be there and would satisfy the
    // comparison by themselves. The thesaurus rows must come back too, although thesaurus_ already
    // knows the phrases.
    SetUp();
    const auto again =
        ImportVocabulary(file, VocabularyFormat::Turtle, "en", dictionary_, thesaurus_, {}, Connection(), prompts_);
    ASSERT_TRUE(again) << (prompts_.messages.empty() ? "" : prompts_.messages[0].text);
    EXPECT_EQ(Tables(), imported);
}

// Runs one update before a vocabulary exists and two after, then looks at which phrases became
// concepts and with what URI, origin, label and scheme.
TEST_P(VocabularyImport, TheUpdateGivesTheReviewedPhrasesConceptsOnceTheDatabaseHoldsAVocabulary)
{
    PendingPhrases pending;
    pending.newPhrases = {{{"doc.txt"}, "volunteer computing"}};
    const ExtractionSettings settings;
    const ReviewedConceptNaming naming{"http://example.org/new/", "en", "2026-12-16", &dictionary_};
    // With no vocabulary stored, the update succeeds but makes no concept, and the later ones do
    // not make up for it: "volunteer computing" is not among the seven entries at the end.
    ASSERT_TRUE(RunThesaurusUpdate(thesaurus_, pending, settings, Connection(), prompts_, 10, naming));
    {
        COdbcConnection database(Connection());
        EXPECT_FALSE(HasVocabularyTables(database)) << "only an import makes the vocabulary tables";
    }

    ASSERT_TRUE(Import(kVocabulary));
    // The two forms of "metadata registry" come from different lists, one found in a document and
    // one given by the user, and must still meet as one concept.
    pending.newPhrases = {{{"doc.txt"}, "Volunteer Grid Computing"}, {{"doc.txt"}, "metadata registries"}};
    pending.userPhrases = {"grid middleware", "metadata registry"};
    ASSERT_TRUE(RunThesaurusUpdate(thesaurus_, pending, settings, Connection(), prompts_, 10, naming));
    // "grid middleware" comes a second time and must not become a second concept. "Grid" has the
    // key of the imported label "grids", so it is known already.
    pending.userPhrases = {"grid middleware", "Grid"};
    ASSERT_TRUE(RunThesaurusUpdate(thesaurus_, pending, settings, Connection(), prompts_, 10, naming));

    COdbcConnection database(Connection());
    const CVocabulary stored = ReadVocabularyTables(database);
    // The URI is the given base, "concept/" and the phrase in lower case with its spaces
    // percent-encoded. The label below keeps the capitals of the phrase as it was found.
    const Concept* grid = stored.Find("http://example.org/new/concept/volunteer%20grid%20computing");
    ASSERT_NE(grid, nullptr);
    // Phrases from newPhrases get the origin System, those from userPhrases the origin User.
    EXPECT_EQ(grid->origin, ConceptOrigin::System);
    EXPECT_EQ(grid->added, "2026-12-16");
    EXPECT_EQ(grid->labels, (std::vector<ConceptLabel>{{LabelRole::Preferred, "en", "Volunteer Grid Computing", ""}}));
    // A new concept joins the scheme that the imported vocabulary has, and gets no other relation
    // from the update.
    EXPECT_EQ(grid->relations, (std::vector<Relation>{{RelationKind::InScheme, "http://example.org/v/scheme"}}));
    const Concept* middleware = stored.Find("http://example.org/new/concept/grid%20middleware");
    ASSERT_NE(middleware, nullptr);
    EXPECT_EQ(middleware->origin, ConceptOrigin::User);
    // Three imported concepts and their scheme make four entries; "volunteer grid computing", the
    // metadata registry and "grid middleware" make seven.
    EXPECT_EQ(stored.Size(), 7u) << "a phrase added twice is one concept, two forms of one in one update are "
                                    "one (\"metadata registries\", \"metadata registry\"), and one that meets a concept's "
                                    "label (\"Grid\" meets \"grids\") is none";
}

// AddNarrowerConcept takes the narrower phrase first and the broader second. It finds concepts for
// both by their labels, makes one for a narrower phrase that has none, and returns false with a
// message when it cannot relate them.
TEST_P(VocabularyImport, AKeyphraseDroppedOnATermBecomesItsNarrowerConcept)
{
    const ReviewedConceptNaming naming{"http://example.org/new/", "en", "2026-12-16", &dictionary_};
    EXPECT_FALSE(AddNarrowerConcept("grid middleware", "grid computing", naming, Connection(), prompts_));
    EXPECT_EQ(prompts_.MessageTexts(),
              Strings{"The thesaurus holds no vocabulary to give \"grid middleware\" a broader concept: import one first."});
    // The messages are compared as a whole again below, so the one just checked has to go.
    prompts_.messages.clear();

    ASSERT_TRUE(Import(kVocabulary));
    // Both names are matched by key and not by exact text: "Cloud Computing" finds the label with
    // two spaces, and "grids" finds the grid by an alternative label.
    EXPECT_TRUE(AddNarrowerConcept("Cloud Computing", "grids", naming, Connection(), prompts_));
    EXPECT_TRUE(AddNarrowerConcept("grid middleware", "grid computing", naming, Connection(), prompts_));
    EXPECT_TRUE(AddNarrowerConcept("grid middleware", "grid computing", naming, Connection(), prompts_));
    // "grid" meets the alternative label "grids" and "grid computting" is the hidden label of the
    // same concept. Relating them would make the concept broader than itself, so the call is
    // refused.
    EXPECT_FALSE(AddNarrowerConcept("grid", "grid computting", naming, Connection(), prompts_));
    EXPECT_FALSE(AddNarrowerConcept("Grids", "grids", naming, Connection(), prompts_));
    EXPECT_EQ(prompts_.MessageTexts(), (Strings{"\"grid\" and \"grid computting\" are one concept.",
                                                "\"Grids\" and \"grids\" are one concept."}));

    COdbcConnection database(Connection());
    const CVocabulary stored = ReadVocabularyTables(database);
    // The new broader concept is added beside the one from the file, and the cloud stays related
    // to the grid as well.
    EXPECT_EQ(stored.Find("http://example.org/v/cloud")->relations,
              (std::vector<Relation>{{RelationKind::Broader, "http://example.org/v/computing"},
                                     {RelationKind::Broader, "http://example.org/v/grid"},
                                     {RelationKind::Related, "http://example.org/v/grid"},
                                     {RelationKind::InScheme, "http://example.org/v/scheme"}}));
    const Concept* middleware = stored.Find("http://example.org/new/concept/grid%20middleware");
    ASSERT_NE(middleware, nullptr) << "a phrase that is no concept becomes the user's";
    EXPECT_EQ(middleware->origin, ConceptOrigin::User);
    EXPECT_EQ(middleware->relations,
              (std::vector<Relation>{{RelationKind::Broader, "http://example.org/v/grid"},
                                     {RelationKind::InScheme, "http://example.org/v/scheme"}}))
        << "dropped twice, it is stored once";
}

// Makes the vocabulary tables by hand, without a column for label keys, and fills them with one
// concept. Looking up and both ways of adding must refuse with the same message, and a normal
// import must make the tables usable.
TEST_P(VocabularyImport, TablesStoredBeforeLabelsWereKeyedAskForAnImportThatKeysThem)
{
    {
        COdbcConnection database(Connection());
        database.Execute("create table concept_table(uri text primary key, kind char(1) not null, "
                         "origin char(1) not null, added varchar(10) not null)");
        database.Execute("create table concept_label_table(uri text not null, role char(1) not null, "
                         "language text not null, datatype text not null, label text not null)");
        database.Execute("create table concept_relation_table(uri text not null, relation char(1) not null, "
                         "target text not null)");
        database.Execute("insert into concept_table values ('http://example.org/v/grid', 'c', 'i', '')");
        database.Execute("insert into concept_label_table values ('http://example.org/v/grid', 'p', 'en', '', "
                         "'grid computing')");
    }
    // Built outside the try block, because connecting must succeed; it is the question whether
    // there is a vocabulary that throws.
    COdbcThesaurusLookup before(Connection());
    try {
        before.HoldsVocabulary();
        ADD_FAILURE() << "an unkeyed vocabulary cannot be matched";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.what(), kUnkeyedVocabulary);
    }
    const ReviewedConceptNaming naming{"http://example.org/new/", "en", "2026-12-16", &dictionary_};
    EXPECT_FALSE(AddNarrowerConcept("grid middleware", "grid computing", naming, Connection(), prompts_));
    PendingPhrases pending;
    pending.userPhrases = {"grid middleware"};
    EXPECT_FALSE(RunThesaurusUpdate(thesaurus_, pending, ExtractionSettings{}, Connection(), prompts_, 10, naming));
    // One message from AddNarrowerConcept and one from the update, in the same words.
    EXPECT_EQ(prompts_.MessageTexts(), Strings(2, std::string(kUnkeyedVocabulary)))
        << "neither writes labels without keys beside them";
    prompts_.messages.clear();

    ASSERT_TRUE(Import(kVocabulary)) << (prompts_.messages.empty() ? "" : prompts_.messages[0].text);
    COdbcThesaurusLookup after(Connection());
    ASSERT_TRUE(after.HoldsVocabulary());
    // "grid" is found through the label "grids", which works only with the keys the import has now
    // stored. If it were not found, at() would throw and fail the test.
    EXPECT_EQ(after.ConceptsOf({"grid"}, "en").at("grid").uri, "http://example.org/v/grid");
}

// Looks up keys of each kind of label in one call, among many that match nothing, and checks both
// the concept found and the label and notation given with it.
TEST_P(VocabularyImport, APhraseKeyMeetsTheConceptOfAnyOfItsLabels)
{
    ASSERT_TRUE(Import(kVocabulary));
    const ConceptRef grid{"http://example.org/v/grid", "grid computing", "004.36"};
    const ConceptRef cloud{"http://example.org/v/cloud", "Cloud  Computing", ""};
    const ConceptRef computing{"http://example.org/v/computing", "computing", ""};
    // A null pointer marks a key that must not be found.
    const std::pair<const char*, const ConceptRef*> cases[] = {
        {"grid computing", &grid},      // preferred label
        {"grid", &grid},                // alternative label "grids", in its base form
        {"grid computting", &grid},     // hidden label
        {"cloud computing", &cloud},    // a label without a language, white space made single
        {"computing", &computing},      // not the scheme's title "Computing"
        {"004.36", nullptr},            // a notation is no label
        {"grid computers", nullptr},
    };
    std::vector<std::string> keys;
    // The keys that matter stand behind 150 unknown ones, so they are not simply the first that
    // are asked for.
    for (int i = 0; i < 150; ++i) keys.push_back("unknown " + std::to_string(i));  // lookups go in batches
    keys.push_back("");  // no label's, though notations and scheme titles have no key
    for (const auto& [key, expected] : cases) keys.push_back(key);
    COdbcConnection database(Connection());
    CConceptFinder finder(database);
    const auto found = finder.Find(keys, "en");
    for (const auto& [key, expected] : cases) {
        // The trailing underscore is needed because "concept" is a keyword since C++20.
        const auto concept_ = found.find(key);
        if (!expected) {
            EXPECT_EQ(concept_, found.end()) << key;
            continue;
        }
        ASSERT_NE(concept_, found.end()) << key;
        EXPECT_EQ(concept_->second, *expected) << key;
    }
    EXPECT_FALSE(found.contains(""));
    // The key matches the English label, but the answer shows the Finnish one: the language
    // chooses what is shown, not what is matched.
    EXPECT_EQ(finder.Find({"computing"}, "fi").at("computing").label, "laskenta")
        << "the label shown is of the language asked for";
}

// Each test runs once for each data source. The test's suffix is what follows the first
// underscore, so "KorvelTest_SQLite" gives "SQLite". A name without an underscore would be used
// whole, as npos + 1 is 0.
INSTANTIATE_TEST_SUITE_P(Drivers, VocabularyImport, ::testing::Values("KorvelTest_SQLite", "KorvelTest_PG"),
                         [](const auto& info) { return info.param.substr(info.param.find('_') + 1); });

}  // namespace

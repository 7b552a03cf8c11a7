// korvel vocabulary and the vocabulary's concepts in korvel extract, against the SQLite test data
// source (started by the ctest database fixture).

#include "platform/Files.h"
#include "platform/Odbc.h"
#include "support/RunKorvel.h"
#include "support/TempFolder.h"
#include "thesaurus/Recordsets.h"

#include <gtest/gtest.h>

namespace {

// The spaces at both ends let it stand between any two arguments.
const std::string kDataSource = " --dsn KorvelTest_SQLite ";

// Gives each test a freshly initialised thesaurus in the shared test database, plus a small
// vocabulary and two documents in a temporary folder. The labels and texts are matched to each
// other, so changing either shifts the counts and phrases expected below.
class KorvelVocabulary : public ::testing::Test {
protected:
    void SetUp() override
    {
        COdbcConnection database(ConnectionStringFor("KorvelTest_SQLite"));
        // The import test expects exact numbers of added phrases and words, which rows left by an
        // earlier test would lower. "if exists" covers a first run and the tables TearDown has
        // already dropped.
        for (const char* table : {"keyword_table", "keyphrase_table", "concept_table", "concept_label_table",
                                  "concept_relation_table"})
            database.Execute(std::string("drop table if exists ") + table);
        // A failed assertion here makes GoogleTest skip the test body, so no test works on missing
        // tables.
        ASSERT_EQ(RunKorvel("thesaurus init" + kDataSource).exitCode, 0);
        vocabulary_ = folder_.Write("library.ttl",
                                    "@prefix skos: <http://www.w3.org/2004/02/skos/core#> .\n"
                                    "<urn:kp> a skos:Concept ; skos:prefLabel \"keyphrase extraction\"@en ;\n"
                                    "  skos:altLabel \"keyphrase identification\"@en .\n"
                                    "<urn:dl> a skos:Concept ; skos:prefLabel \"digital library\"@en ;\n"
                                    "  skos:notation \"025.04\" .\n");
        // The texts avoid the preferred labels: "digital libraries" is a plural and "keyphrase
        // identification" an alternative label. "Graph centrality methods" is in both documents
        // but not in the vocabulary, which makes it the phrase to suggest.
        folder_.Write("docs/a.txt",
                      "Keyphrase identification helps digital libraries. Digital libraries hold papers about "
                      "graph centrality methods. Graph centrality methods order the words.");
        folder_.Write("docs/b.txt",
                      "Graph centrality methods need no training. Keyphrase identification by graph centrality "
                      "methods is fast.");
    }

    /// The test database is shared: a vocabulary left behind would turn the next tests' new phrases
    /// into known concepts.
    void TearDown() override
    {
        COdbcConnection database(ConnectionStringFor("KorvelTest_SQLite"));
        for (const char* table : {"concept_table", "concept_label_table", "concept_relation_table"})
            database.Execute(std::string("drop table if exists ") + table);
    }

    CTempFolder folder_;
    std::filesystem::path vocabulary_;
};

TEST_F(KorvelVocabulary, ImportExtractSuggestAndExport)
{
    // The import has to run first, since the extract, suggest and export steps below all work on
    // the concepts it stores.
    const KorvelRun import = RunKorvel("vocabulary import" + kDataSource + vocabulary_.string());
    ASSERT_EQ(import.exitCode, 0) << import.err;
    // The notation 025.04 counts as a fourth label but adds no phrase. The five words are
    // keyphrase, extraction, identification, digital and library, each counted once.
    EXPECT_EQ(import.out, "Imported 2 concepts (4 labels): 3 phrases, 5 words added to the thesaurus.\n")
        << "three labels and a notation; the labels' words";

    const std::string docs = (folder_.Path() / "docs").string();
    const KorvelRun json = RunKorvel("extract --json --length any --top 30" + kDataSource + docs);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The text keeps the documents' plural, while the concept attached to it carries the preferred
    // label in the singular.
    EXPECT_NE(json.out.find("{\"text\": \"digital libraries\", \"weight\": "), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"concept\": {\"uri\": \"urn:dl\", \"label\": \"digital library\", \"notation\": "
                            "\"025.04\"}"),
              std::string::npos)
        << json.out;

    const KorvelRun controlled = RunKorvel("extract --vocabulary-only --length any" + kDataSource + docs);
    ASSERT_EQ(controlled.exitCode, 0) << controlled.err;
    EXPECT_NE(controlled.out.find("  digital library  (found: digital libraries)\n"), std::string::npos)
        << controlled.out;
    EXPECT_EQ(controlled.out.find("ranking"), std::string::npos) << "only concepts are kept:\n" << controlled.out;

    // With a minimum of 2, a phrase has to occur in both a.txt and b.txt to be suggested.
    const KorvelRun suggest = RunKorvel("vocabulary suggest --min-documents 2" + kDataSource + docs);
    ASSERT_EQ(suggest.exitCode, 0) << suggest.err;
    EXPECT_TRUE(suggest.out.starts_with("2\t")) << "a keyphrase of both documents first:\n" << suggest.out;
    // Ranked by the learned ranking, which shows a phrase in the form its documents write.
    EXPECT_NE(suggest.out.find("\tgraph centrality methods\tnarrower: digital library <urn:dl>\n"), std::string::npos)
        << "the concept of one of its two documents:\n" << suggest.out;
    // The tab ties the search to the start of a field; without it, the "narrower: digital library"
    // part checked above would match.
    EXPECT_EQ(suggest.out.find("\tdigital"), std::string::npos) << "concepts are no suggestions:\n" << suggest.out;

    const auto out = folder_.Path() / "out.tsv";
    const KorvelRun exported = RunKorvel("vocabulary export" + kDataSource + out.string());
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // No --format is given, so the format follows from the .tsv ending. Alternative labels are not
    // written, the notation column appears only where there is one, and urn:dl comes first
    // although the import file began with urn:kp.
    EXPECT_EQ(ReadWholeFile(out), "<urn:dl>\tdigital library\t025.04\n<urn:kp>\tkeyphrase extraction\n");
}

// A suite of its own without the fixture: these mistakes need no database, and GoogleTest does not
// allow TEST and TEST_F in one suite.
TEST(KorvelVocabularyUsage, MistakesAreUsageErrors)
{
    // None of the named files exist, so each message has to come from checking the arguments, not
    // from opening a file.
    const char* const mistakes[][2] = {
        {"vocabulary", "say what to do: import, export or suggest"},
        {"vocabulary import", "import takes one file"},
        {"vocabulary import a.ttl b.ttl", "import takes one file"},
        {"vocabulary import a.unknown", "cannot tell the format of a.unknown; name it with --format"},
        {"vocabulary export out.ttl --format jsonld", "--format takes turtle, rdfxml, ntriples, annif-tsv or annif-csv"},
        {"vocabulary import a.ttl --base urn:x", "--base goes with export"},
        {"vocabulary suggest", "suggest takes at least one file or folder"},
        {"vocabulary suggest docs --min-documents 0", "--min-documents takes a whole number above 0"},
        {"vocabulary export out.ttl --json", "--json and --min-documents go with suggest"},
    };
    for (const auto& [arguments, message] : mistakes) {
        const KorvelRun run = RunKorvel(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find(message), std::string::npos) << arguments << ": " << run.err;
    }
}

}  // namespace

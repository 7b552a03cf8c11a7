// korvel extract against the SQLite test data source (started by the ctest database fixture).

#include "extraction/KeyphraseFile.h"
#include "platform/Files.h"
#include "platform/Odbc.h"
#include "support/FileSizeLimit.h"
#include "support/RunKorvel.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"
#include "text/TextDecoding.h"
#include "thesaurus/Recordsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>

namespace {

// The spaces at both ends let a test join the command, this and a path by plain concatenation:
// "extract" + kDataSource + Corpus() becomes "extract --dsn KorvelTest_SQLite /.../corpus".
// kWeightRanking has a space in front but none behind, so whatever follows it must bring its own.
const std::string kDataSource = " --dsn KorvelTest_SQLite ";
/// What the tests of the ranking by thesaurus weights pin: the default ranking is the learned one.
const std::string kWeightRanking = " --ranking weight --length 2-5";

/// The document paths of korvel extract's JSON as a JSON parser reads them, one a line; or the
/// parser's complaint.
std::string PathsParsedFrom(const std::string& json)
{
    const CTempFolder io;
    const auto in = io.Write("out.json", json);
    const auto parsed = io.Path() / "parsed";
    // The script stands in single quotes for the shell, so it must use double quotes inside. It
    // writes encoded bytes through sys.stdout.buffer, which keeps the locale's encoding out of the
    // comparison, and 2>&1 sends a traceback into the same file, where the caller can read it.
    const std::string command =
        "python3 -c 'import json, sys; sys.stdout.buffer.write(\"\\n\".join(result[\"path\"] for result in "
        "json.load(open(sys.argv[1], encoding=\"utf-8\"))).encode())' " +
        in.string() + " >" + parsed.string() + " 2>&1";
    // A non-zero status covers a parse error, an entry without "path" and a missing python3 alike.
    // The prefix makes the answer differ from any path list a test expects, so the complaint shows
    // up in the failed comparison.
    if (std::system(command.c_str()) != 0) return "not JSON: " + ReadWholeFile(parsed).value_or("");
    return ReadWholeFile(parsed).value_or("");
}

// Gives each test a folder with a small corpus and an empty thesaurus. The folder belongs to the
// one test, but the data source is the same for all of them, so SetUp has to clear what an earlier
// test stored there.
class KorvelExtract : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the deletes, which need the tables to exist. A failed ASSERT in SetUp
        // makes gtest skip the test body, so no test runs against a half-prepared thesaurus.
        ASSERT_EQ(RunKorvel("thesaurus init" + kDataSource).exitCode, 0);
        COdbcConnection database(ConnectionStringFor("KorvelTest_SQLite"));
        // Empties the two thesaurus tables and nothing else: a trained ranking model would survive
        // this, which is why the test that trains one drops its tables itself.
        database.Execute("delete from keyword_table");
        database.Execute("delete from keyphrase_table");
        // Four of these files count as documents when the folder is walked: one with an upper-case
        // extension, one without any extension and one in a subfolder among them.
        folder.Write("corpus/b.txt", "Data mining systems are useful.");
        folder.Write("corpus/a.HTML", "<body><p>Web crawlers fetch pages.</p>");
        folder.Write("corpus/notes", "Text mining tools.");
        // This file and the next two are there to be passed over by the walk: an image extension,
        // a hidden file, and an earlier run's output folder, whose contents must not be read back
        // as documents.
        folder.Write("corpus/image.png", "not a document");
        folder.Write("corpus/.hidden.txt", "Hidden text files.");
        folder.Write("corpus/keyphrase_outputs/old_keyphrase.txt", "Old keyphrase files.");
        folder.Write("corpus/sub/c.txt", "Neural network models.");
    }

    // Has no slash at the end, so tests append "/b.txt" themselves and can build the expected
    // output paths from the same string.
    std::string Corpus() const { return (folder.Path() / "corpus").string(); }

    CTempFolder folder;
};

// Comparing the whole output pins several rules at once: which files are documents, their order
// (a.HTML, b.txt, notes, sub/c.txt), the singular of the last word ("systems" gives "system"), and
// "(new)" on each phrase, as the thesaurus is empty.
TEST_F(KorvelExtract, WalksFoldersInSortedOrderAndWritesKeyphraseFiles)
{
    const KorvelRun run = RunKorvel("extract" + kWeightRanking + kDataSource + Corpus());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string corpus = Corpus();
    EXPECT_EQ(run.out, corpus + "/a.HTML\n  1.000  Web crawler  (new)\n" +
                           corpus + "/b.txt\n  1.000  Data mining system  (new)\n" +
                           corpus + "/notes\n  1.000  Text mining tool  (new)\n" +
                           corpus + "/sub/c.txt\n  1.000  Neural network model  (new)\n");
    // ReadWholeFile gives an optional, so a missing file fails this comparison instead of crashing
    // the test. The line ends are CRLF, and the extension .txt is dropped from the document's name
    // before "_keyphrase.txt" is added.
    EXPECT_EQ(ReadWholeFile(folder.Path() / "corpus/keyphrase_outputs/b_keyphrase.txt"),
              "ORIGINAL FILE NAME: b.txt\r\n\r\n\r\nKey Phrases: \r\n--------------\r\nData mining system\r\n");
    // Each document's keyphrase file goes into a keyphrase_outputs folder beside that document,
    // not into one under the folder named on the command line.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "corpus/sub/keyphrase_outputs/c_keyphrase.txt"));
}

TEST_F(KorvelExtract, TheSamplesTopFiveReadAsKeyphrasesOutOfTheBox)
{
    const auto samples = folder.Path() / "samples";
    // Works on a copy, because the run writes a keyphrase_outputs folder next to the documents and
    // would otherwise leave it in the source tree.
    std::filesystem::copy(std::filesystem::path(KORVEL_SOURCE_DIR) / "samples", samples);
    // Old outputs must not come along with the copy; remove_all is content if there are none.
    std::filesystem::remove_all(samples / "keyphrase_outputs");
    const KorvelRun run = RunKorvel("extract --top 5" + kDataSource + samples.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each printed keyphrase line is "  WEIGHT  PHRASE  (new)".
    std::vector<std::string> top;
    for (std::size_t start = 0, end; start < run.out.size(); start = end + 1) {
        end = run.out.find('\n', start);
        const std::string line = run.out.substr(start, end - start);
        // Document paths are printed without indentation, so two leading spaces mark a keyphrase
        // line.
        if (!line.starts_with("  ")) continue;
        // The search starts at 2 to step over the indentation. In "  1.000  Web crawler  (new)" it
        // finds the gap at 7, so the phrase starts at 9; rfind gives 20, and 20 - 9 = 11
        // characters are "Web crawler". Without a "(new)" rfind gives npos, and substr then takes
        // the rest of the line.
        const auto phrase = line.find("  ", 2) + 2;
        top.push_back(line.substr(phrase, line.rfind("  (") - phrase));
    }
    // Counts the phrases of all samples together, so adding or removing a sample changes this
    // number. It stops the test here, since the lists below mean little if the output was not
    // split as expected.
    ASSERT_EQ(top.size(), 25u) << run.out;
    // Compares whole phrases and their case. That is why "answer" and "answers" are listed
    // separately below, and why "full-text search engine" can be required while the same words
    // with "answer" behind them are forbidden.
    const auto listed = [&](std::string_view phrase) { return std::find(top.begin(), top.end(), phrase) != top.end(); };
    // A verb glued to the noun before it, a heading run into the sentence under it.
    for (const char* wrong : {"full-text search engine answer", "full-text search engine answers",
                              "Scientific Articles Keyphrases", "Candidate generation split", "keeps noun phrase",
                              "Subject Indexing Library catalogue", "union catalogue map"})
        EXPECT_FALSE(listed(wrong)) << wrong << " in\n" << run.out;
    for (const char* right : {"inverted index", "full-text search engine", "digital library", "union catalogue",
                              "Controlled Vocabularies", "long-run harvest rate"})
        EXPECT_TRUE(listed(right)) << right << " not in\n" << run.out;
}

TEST_F(KorvelExtract, JsonCarriesWeightsFrequenciesAndNewFlags)
{
    // Names the document itself rather than its folder. With one phrase and one document the whole
    // JSON text can be compared, its line breaks included; the weight appears as 1 here, not as
    // the 1.000 of the plain output.
    const KorvelRun run = RunKorvel("extract --json --top 1" + kWeightRanking + kDataSource + Corpus() + "/b.txt");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "[\n {\"path\": \"" + Corpus() +
                           "/b.txt\", \"keyphrases\": [{\"text\": \"Data mining system\", \"weight\": 1, "
                           "\"frequency\": 1, \"new\": true}]}\n]\n");
}

// Pins the two failing exit codes: 2 for a command line that is refused, 1 for a well-formed one
// whose run fails. The rows with the path x name a file this test never makes, so the options have
// to be judged before the path is looked up.
TEST_F(KorvelExtract, BadOptionsAndPathsAreRefused)
{
    // args is a string because some rows are put together at run time from kDataSource and
    // Corpus(); the messages are literals, so a view of them stays valid.
    const struct {
        std::string args;
        int exitCode;
        std::string_view message;
    } cases[] = {
        {"extract", 2, "name at least one file or folder"},
        {"extract --length 1-9 x", 2, "--length takes any, 1, 1-2"},
        {"extract --top 31 x", 2, "--top takes a whole number from 1 to 30"},
        {"extract --top 3 --min-weight 0.5 x", 2, "--top goes alone"},
        {"extract --top-percent 15 x", 2, "--top-percent takes 10, 20 .. 100"},
        {"extract --missing-weight 0.25 x", 2, "--missing-weight takes 0.1, 0.2 .. 2.0"},
        {"extract --level line x", 2, "--level goes with --query"},
        {"extract --method product x", 2, "--method takes addition or multiplication"},
        {"extract --ranking best x", 2, "--ranking takes weight, position or learned"},
        {"extract --top", 2, "option '--top' needs a value"},
        {"extract --frobnicate x", 2, "unknown option '--frobnicate'"},
        {"extract -j 0 x", 2, "-j takes a whole number from 1 to 256"},
        {"extract -j 1.5 x", 2, "-j takes a whole number from 1 to 256"},
        {"extract --pages x --shard 1/2", 2, "--shard goes with PATH..., not with --pages"},
        {"extract" + kDataSource + "/no/such/place", 1, "/no/such/place: no such file or folder"},
        {"extract --dsn KorvelTest_NoSuchSource " + Corpus() + "/b.txt", 1,
         "korvel: Cannot read the thesaurus: Data source KorvelTest_NoSuchSource not found: [unixODBC][Driver "
         "Manager]Data source name not found "
         "and no default driver specified. Set one up (see README, The thesaurus database) or choose another with "
         "--dsn NAME, then run korvel thesaurus init.\n"},
        {"extract --query 'of the'" + kDataSource + Corpus() + "/b.txt", 1,
         "Query does not have noun phrase or single meaningful term"},
    };
    for (const auto& row : cases) {
        // Names the row in any failure below, as all rows share the same expectations.
        SCOPED_TRACE(row.args);
        const KorvelRun run = RunKorvel(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        // Looks for the message as a part of the error output, so a row need quote no more than
        // the words that tell its refusal from the others.
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    }
}

// Covers each way a shard can be wrong: K of zero or above N, N of zero or above 1000000, a sign,
// a fraction, a blank, a missing or an extra part, and a number too long for 64 bits, which must
// be refused and not wrap round to a valid one.
TEST_F(KorvelExtract, ShardsOtherThanKOfNAreRefused)
{
    for (const std::string shard : {"0/4", "5/4", "1/0", "0/0", "x/4", "1/y", "4", "1/2/3", "-1/4", "+1/4", "1.5/4",
                                    "1/4.0", " 1/4", "/4", "2/", "", "1/1000001", "1/99999999999999999999999"}) {
        SCOPED_TRACE(shard);
        // The single quotes keep " 1/4" and the empty shard as one argument each; unquoted, the
        // blank would vanish and the empty one would make --shard swallow the next option.
        const KorvelRun run = RunKorvel("extract --shard '" + shard + "'" + kDataSource + Corpus());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "korvel: --shard takes K/N, whole numbers with 1 <= K <= N <= 1000000, not '" + shard +
                               "'; see 'korvel extract --help'\n");
        EXPECT_EQ(run.out, "");
    }
    // A refused shard must stop the run before any document is worked on, so no keyphrase file may
    // have appeared from any of the runs above.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "corpus/keyphrase_outputs/b_keyphrase.txt"));
}

TEST_F(KorvelExtract, ShardsTogetherWriteWhatOneRunWritesEachDocumentInOneShard)
{
    // Texts sharing phrases, some known to the thesaurus; documents of one folder whose keyphrase files
    // share a name, which a cut into blocks would part ("report" to "report.txt.html"; the last one,
    // named first as well, takes a numbered name); the same document named twice; a subfolder.
    const std::string texts[] = {
        "Data mining systems find association rules.", "Neural network models learn word embeddings.",
        "The search engine ranks web pages by link analysis.", "Text mining tools build concept hierarchies."};
    // The remainders by 4 and by 3 pair the sentences differently: d0 holds the first sentence
    // twice, d3 the fourth and the first, d4 the first and the second. Phrases thus recur within
    // documents and across them.
    for (int i = 0; i < 9; ++i)
        folder.Write("shards/d" + std::to_string(i) + ".txt", texts[i % 4] + " " + texts[i % 3]);
    folder.Write("shards/report", texts[1]);
    folder.Write("shards/report.html", "<body><p>" + texts[2] + "</p>");
    folder.Write("shards/report.txt", texts[3]);
    folder.Write("shards/report.txt.html", texts[0]);
    folder.Write("shards/sub/e.txt", texts[2] + " " + texts[3]);
    const std::string shards = (folder.Path() / "shards").string();
    // Names 16 documents: report.txt.html, then the folder's 14 (nine d files, four report files
    // and sub/e.txt), then d3.txt again. The repeats count towards the 16 that an empty shard
    // reports, but not towards the 14 keyphrase files.
    const std::string documents = " " + shards + "/report.txt.html " + shards + " " + shards + "/d3.txt";
    // Makes "Data mining system" a known phrase. The runs compared below leave out
    // --update-thesaurus, so they all see the same thesaurus; if one of them stored its phrases,
    // the next would no longer print "(new)" for them.
    ASSERT_EQ(RunKorvel("extract --update-thesaurus" + kWeightRanking + kDataSource + Corpus() + "/b.txt").exitCode, 0);

    // What one run, or all shards of one count added up, printed and wrote.
    struct Written {
        std::string out;
        std::string err;
        std::vector<std::pair<std::string, std::string>> keyphraseFiles;  ///< path, bytes; one entry a write
    };
    // Adds the keyphrase files there are now to the record and then deletes their folders. Called
    // after each shard, it makes a file written by two shards appear twice in the list, where the
    // second write would otherwise replace the first unseen.
    const auto collectFiles = [&](Written& written) {
        for (const char* outputs : {"shards/keyphrase_outputs", "shards/sub/keyphrase_outputs"}) {
            // A shard may hold no document of a folder, and then writes no output folder there;
            // directory_iterator would throw on the missing one.
            if (!std::filesystem::exists(folder.Path() / outputs)) continue;
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / outputs))
                written.keyphraseFiles.emplace_back(entry.path(), ReadWholeFile(entry.path()).value_or(""));
            std::filesystem::remove_all(folder.Path() / outputs);
        }
        // A directory is listed in no fixed order, and shards add their files in a different order
        // from one run, so both lists are sorted before they are compared.
        std::sort(written.keyphraseFiles.begin(), written.keyphraseFiles.end());
    };
    Written whole;
    const KorvelRun one = RunKorvel("extract --top 30" + kWeightRanking + kDataSource + documents);
    ASSERT_EQ(one.exitCode, 0) << one.err;
    whole.out = one.out;
    whole.err = one.err;
    collectFiles(whole);
    // This check and the next two make sure the corpus really produces the hard cases: one file
    // per distinct document, a numbered name for a clash, and a phrase the thesaurus knows.
    // Without them the comparisons could pass without testing any of it.
    ASSERT_EQ(whole.keyphraseFiles.size(), 14u);
    ASSERT_NE(whole.err.find("report.txt_2_keyphrase.txt"), std::string::npos) << whole.err;
    ASSERT_NE(whole.out.find("  Data mining system\n"), std::string::npos) << "known to the thesaurus";

    // Runs from one shard, which must equal a run without --shard, to 17, one more than the 16
    // documents, so that at least one shard is empty.
    for (const int count : {1, 2, 3, 4, 6, 17}) {
        SCOPED_TRACE(std::to_string(count) + " shards");
        Written together;
        // The outputs are joined in the order of the shard numbers, so they can equal the single
        // run's only if each shard prints a consecutive stretch of the document list.
        for (int number = 1; number <= count; ++number) {
            const std::string shard = std::to_string(number) + "/" + std::to_string(count);
            const KorvelRun run = RunKorvel("extract --top 30 --shard " + shard + kWeightRanking + kDataSource + documents);
            EXPECT_EQ(run.exitCode, 0) << shard << ": " << run.err;
            together.out += run.out;
            // More shards than documents leave some empty, which they say.
            const std::string empty = "korvel: shard " + shard + " holds none of the 16 documents\n";
            // The notice of an empty shard is dropped because a single run has nothing to match
            // it. It must be the shard's entire error output to be dropped; any other text is kept
            // and compared.
            together.err += run.err == empty ? "" : run.err;
            collectFiles(together);
        }
        EXPECT_EQ(together.out, whole.out) << "each document once, in the order of one run";
        EXPECT_EQ(together.err, whole.err);
        EXPECT_EQ(together.keyphraseFiles, whole.keyphraseFiles) << "each file written once, as one run writes it";
    }
    // An empty shard still prints a complete JSON array, so a reader that merges the shards'
    // outputs needs no special case for it.
    EXPECT_EQ(RunKorvel("extract --json --shard 17/17" + kWeightRanking + kDataSource + documents).out, "[\n]\n");
}

TEST_F(KorvelExtract, AFullDiskIsReportedAndLeavesTheKeyphraseFileThereWas)
{
    // Leaves a keyphrase file from an ordinary run, so that there is something the failing run
    // could damage.
    ASSERT_EQ(RunKorvel("extract" + kDataSource + Corpus() + "/b.txt").exitCode, 0);
    const auto keyphrases = folder.Path() / "corpus/keyphrase_outputs/b_keyphrase.txt";
    const auto before = ReadWholeFile(keyphrases);
    std::string longer;
    // Gives 24 different phrases such as "river database system". With their line ends they come
    // to 587 bytes if all are listed, which is above the limit of 512 even before the file's
    // heading; --top 30 leaves room for all of them.
    for (const char* noun : {"river", "garden", "market", "teacher", "window", "engine", "planet", "forest", "castle",
                             "doctor", "museum", "harbour", "bridge", "island", "village", "factory", "library",
                             "mountain", "ocean", "airport", "kitchen", "station", "theatre", "hospital"})
        longer += "The " + std::string(noun) + " database system works. ";
    folder.Write("corpus/b.txt", longer);

    // Declared outside the block so that the result outlives the limit, which has to be gone
    // before the checks and the last run, whose file needs more than 512 bytes.
    KorvelRun run;
    {
        // Room for the messages, not for the keyphrases.
        const CFileSizeLimit full(512);
        run = RunKorvel("extract --top 30" + kDataSource + Corpus() + "/b.txt");
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "") << "no results are printed as if all went well";
    EXPECT_NE(run.err.find("Cannot write the keyphrase file " + keyphrases.string() + ": File too large"),
              std::string::npos)
        << run.err;
    // The old contents must still be there byte for byte: a failed write may not truncate or
    // replace the file.
    EXPECT_EQ(ReadWholeFile(keyphrases), before);
    EXPECT_FALSE(std::filesystem::exists(keyphrases.string() + ".saving")) << "no half-written file is left beside it";

    // The same command without the limit succeeds, which shows that the limit, and not the
    // document, made the run above fail.
    ASSERT_EQ(RunKorvel("extract --top 30" + kDataSource + Corpus() + "/b.txt").exitCode, 0);
    EXPECT_GT(ReadWholeFile(keyphrases)->size(), 512u) << "the file did need more room";
}

TEST_F(KorvelExtract, UpdateThesaurusGrowsItAndRecalcRewritesTheWeights)
{
    // The first run stores the document's one phrase and its three words; the following commands
    // each read what the one before left in the data source, so their order matters.
    const KorvelRun extract = RunKorvel("extract --update-thesaurus" + kWeightRanking + kDataSource + Corpus() + "/b.txt");
    EXPECT_EQ(extract.exitCode, 0) << extract.err;
    EXPECT_NE(extract.err.find("added 1 new phrases to the thesaurus"), std::string::npos) << extract.err;

    const KorvelRun list = RunKorvel("thesaurus list" + kDataSource);
    EXPECT_EQ(list.exitCode, 0) << list.err;
    // The phrase weighs the sum of its words: 2 + 2 + 2 = 6. Words keep the case of the text
    // ("Data"), while the phrase is stored in lower case.
    EXPECT_EQ(list.out, "keyword_table: 3 rows\n2.0000\tData\n2.0000\tmining\n2.0000\tsystem\n"
                        "keyphrase_table: 1 rows\n6.0000\ts\tdata mining system\n");

    const KorvelRun again = RunKorvel("extract" + kWeightRanking + kDataSource + Corpus() + "/b.txt");
    EXPECT_EQ(again.out, Corpus() + "/b.txt\n  1.000  Data mining system\n") << "now known to the thesaurus";

    // Raises the weight of a word within a phrase to 3, so the listing below must show 3 for each
    // word and 3 + 3 + 3 = 9 for the phrase. The rows are rewritten in place: their number stays
    // the same.
    const KorvelRun recalc = RunKorvel("thesaurus recalc --frequency multiplied --word-in-phrase 3" + kDataSource);
    EXPECT_EQ(recalc.exitCode, 0) << recalc.err;
    EXPECT_EQ(RunKorvel("thesaurus list" + kDataSource).out,
              "keyword_table: 3 rows\n3.0000\tData\n3.0000\tmining\n3.0000\tsystem\n"
              "keyphrase_table: 1 rows\n9.0000\ts\tdata mining system\n");
    // A value of 11 is refused as a bad command line, with exit code 2.
    EXPECT_EQ(RunKorvel("thesaurus recalc --word-alone 11" + kDataSource).exitCode, 2);
}

TEST_F(KorvelExtract, AnyNumberOfThreadsGivesTheSameOutputFilesAndPendingPhrases)
{
    // Documents of every kind, sharing phrases so that one pending phrase gathers several of them,
    // and long enough for the workers to run ahead of the results.
    const std::string sentences[] = {
        "Data mining systems find association rules in large databases. ",
        "Neural network models learn word embeddings from raw text.\r\n",
        "The search engine ranks web pages by link analysis! ",
        "Keyphrase extraction weighs noun phrases against a thesaurus? ",
        "Association rules and word embeddings help information retrieval.\xFF ",
        "Text mining tools build concept hierarchies of document collections. ",
    };
    for (int i = 0; i < 40; ++i) {
        std::string text;
        // Document i gets i % 7 + 1 sentences. As k * 3 steps by half of 6, they alternate between
        // two: document 8 takes number 40 % 6 = 4 and then 43 % 6 = 1. The sentence at 4 ends in a
        // byte that no UTF-8 text contains, so decoding is exercised too.
        for (int k = 0; k <= i % 7; ++k) text += sentences[(i * 5 + k * 3) % 6];
        // Adding 100 gives all names three digits, so that sorting by name is the same as sorting
        // by number.
        const std::string name = "many/d" + std::to_string(100 + i);
        // Every fifth document is HTML. Of the rest, 3, 14 and 36 are empty text files; 25 also
        // leaves 3 when divided by 11 but is HTML already.
        if (i % 5 == 0)
            folder.Write(name + ".html", "<html><body><p>" + text + "</p><br>" + text + "</body>");
        else
            folder.Write(name + ".txt", i % 11 == 3 ? std::string() : text);
    }
    const std::string many = (folder.Path() / "many").string();

    // All that a run leaves behind, gathered so that runs with different thread counts can be
    // compared piece by piece.
    struct Outcome {
        std::string out;
        std::string thesaurus;  ///< the pending phrases, as the update wrote them
        std::vector<std::pair<std::string, std::string>> keyphraseFiles;
    };
    // Runs the extraction from the same starting point each time. The run adds to the thesaurus,
    // so without emptying and refilling the tables the second call would find the first one's
    // phrases known and print no "(new)" for them.
    const auto extract = [&](const std::string& threads) {
        COdbcConnection database(ConnectionStringFor("KorvelTest_SQLite"));
        database.Execute("delete from keyword_table");
        database.Execute("delete from keyphrase_table");
        // A thesaurus that knows some of the phrases, so that known and new ones mix.
        EXPECT_EQ(RunKorvel("extract --update-thesaurus" + kWeightRanking + kDataSource + Corpus() + "/b.txt").exitCode, 0);
        Outcome outcome;
        const KorvelRun run = RunKorvel("extract --update-thesaurus --top 30 -j " + threads + kWeightRanking + kDataSource + many);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Messages are compared along with the results, so workers that finish out of order may
        // not change the order of either.
        outcome.out = run.out + run.err;
        // Must be read before the next call empties the tables.
        outcome.thesaurus = RunKorvel("thesaurus list" + kDataSource).out;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "many/keyphrase_outputs"))
            outcome.keyphraseFiles.emplace_back(entry.path().filename(), ReadWholeFile(entry.path()).value_or(""));
        std::sort(outcome.keyphraseFiles.begin(), outcome.keyphraseFiles.end());
        // Otherwise a file that the next run failed to write would still be there from this one
        // and hide the loss.
        std::filesystem::remove_all(folder.Path() / "many/keyphrase_outputs");
        return outcome;
    };
    const Outcome one = extract("1");
    // Forty files for forty documents: the empty ones get a keyphrase file as well.
    ASSERT_EQ(one.keyphraseFiles.size(), 40u);
    EXPECT_NE(one.out.find("(new)"), std::string::npos);
    EXPECT_NE(one.out.find("  Data mining system\n"), std::string::npos) << "known to the thesaurus";
    for (const std::string threads : {"4", "2"}) {
        SCOPED_TRACE("-j " + threads);
        // This many hides the folder path of the same name, but within the loop alone; the lambda
        // keeps its reference to the path.
        const Outcome many = extract(threads);
        EXPECT_EQ(many.out, one.out);
        EXPECT_EQ(many.thesaurus, one.thesaurus);
        EXPECT_EQ(many.keyphraseFiles, one.keyphraseFiles);
    }
}

// The first document in sorted order gets the short name report_keyphrase.txt; the later ones keep
// their extension in the file name. Which one comes first must depend on the order of the
// documents, not on which worker finishes first.
TEST_F(KorvelExtract, DocumentsSharingAKeyphraseFileNameKeepTheirOwnWithAnyNumberOfThreads)
{
    folder.Write("same/report.txt", "Data mining systems are useful.");
    folder.Write("same/report.html", "<body><p>Web crawlers fetch pages.</p>");
    folder.Write("same/report", "Neural network models.");
    const std::string same = (folder.Path() / "same").string();
    const std::string outputs = same + "/keyphrase_outputs/";
    // The folder gives report, report.html, report.txt in that order.
    const struct {
        std::string_view file;
        std::string_view firstLine;
    } files[] = {
        {"report_keyphrase.txt", "ORIGINAL FILE NAME: report\r\n"},
        {"report.html_keyphrase.txt", "ORIGINAL FILE NAME: report.html\r\n"},
        {"report.txt_keyphrase.txt", "ORIGINAL FILE NAME: report.txt\r\n"},
    };
    // Holds the run with one thread, which the loop makes first, as the measure for the others.
    KorvelRun first;
    for (const std::string threads : {"1", "2", "4"}) {
        SCOPED_TRACE("-j " + threads);
        // Each round starts without outputs, so the files and their number below come from this
        // run alone.
        std::filesystem::remove_all(outputs);
        const KorvelRun run = RunKorvel("extract -j " + threads + kDataSource + same);
        EXPECT_EQ(run.exitCode, 0) << "no document failed";
        EXPECT_NE(run.err.find("korvel: The keyphrase file " + outputs +
                               "report_keyphrase.txt holds the keyphrases of " + same + "/report; those of " + same +
                               "/report.txt are written to " + outputs + "report.txt_keyphrase.txt\n"),
                  std::string::npos)
            << run.err;
        for (const auto& file : files)
            EXPECT_TRUE(ReadWholeFile(outputs + std::string(file.file)).value_or("").starts_with(file.firstLine))
                << file.file;
        // Exactly three entries: no document is missing and no stray or temporary file is left
        // over. The {} is the end iterator.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outputs), {}), 3);
        if (threads == "1") first = run;
        EXPECT_EQ(run.out, first.out);
        EXPECT_EQ(run.err, first.err);
    }
}

TEST_F(KorvelExtract, DocumentsThatFailAreCountedAndTheOthersStillExtracted)
{
    // A file where the keyphrase_outputs folder should be: the keyphrase file's folder is no folder.
    folder.Write("blocked/keyphrase_outputs", "in the way");
    const std::string blocked = folder.Write("blocked/a.txt", "Web crawlers fetch pages.").string();
    // The failing document comes first, so the run has to go on after a failure to reach b.txt.
    const std::string documents = " " + blocked + " " + Corpus() + "/b.txt";
    for (const std::string json : {"", " --json"}) {
        SCOPED_TRACE(json);
        const KorvelRun run = RunKorvel("extract" + json + kWeightRanking + kDataSource + documents);
        EXPECT_EQ(run.exitCode, 1);
        // The whole error output is compared: one message for the failed document, then the count
        // over all of them.
        EXPECT_EQ(run.err, "korvel: Cannot write the keyphrase file " + KeyphraseFilePath(blocked) +
                               ": Not a directory\nkorvel: 1 of 2 documents failed\n");
        if (json.empty())
            EXPECT_EQ(run.out, Corpus() + "/b.txt\n  1.000  Data mining system  (new)\n");
        else
            EXPECT_EQ(PathsParsedFrom(run.out), Corpus() + "/b.txt");
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "corpus/keyphrase_outputs/b_keyphrase.txt"));
}

TEST_F(KorvelExtract, JsonIsValidWhateverTheDocumentsAreCalled)
{
    // A quote, a backslash, a tab, a control character and a letter beyond ASCII.
    const std::string odd = "odd/quote\" back\\slash\ttab\x01 caf\xC3\xA9.txt";
    // The name has no line feed among its odd characters, because PathsParsedFrom puts one path on
    // each line.
    folder.Write(odd, "Data mining systems are useful.");
    // Reached through its folder, a file called -j is a document like any other, not an option.
    folder.Write("odd/-j", "Neural network models.");
    const KorvelRun run = RunKorvel("extract --json" + kDataSource + (folder.Path() / "odd").string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // '-' sorts before 'o' and 'q', so -j comes first. The parser has undone the escapes, so the
    // paths are compared as they are on disk.
    EXPECT_EQ(PathsParsedFrom(run.out), (folder.Path() / "odd/-j").string() + "\n" + (folder.Path() / odd).string())
        << run.out;

    // Lets the document be named as the bare "-j", which as an argument looks just like the option
    // for the number of threads. The output still gives its full path.
    const CWorkingFolder inFolder(folder.Path() / "odd");
    const KorvelRun dashed = RunKorvel("extract --json" + kDataSource + "-- -j");
    EXPECT_EQ(dashed.exitCode, 0) << dashed.err;
    EXPECT_EQ(PathsParsedFrom(dashed.out), (folder.Path() / "odd/-j").string()) << "after '--', -j is a document";
}

TEST_F(KorvelExtract, DocumentsInEveryEncodingGiveWholeWordsInUtf8AndOtherFilesArePassedOver)
{
    const std::string sentence = "The naïve Bayes classifier sorts documents by the system’s “training data”.";
    std::string utf16 = "\xFF\xFE";
    // Builds little-endian UTF-16 to go with the mark FF FE: each character is below 256 and so
    // becomes its own byte followed by a zero, 'A' for instance 41 00. The braces make a string of
    // exactly these two characters.
    for (const char c : std::string("A na\xEFve Bayes classifier.")) utf16 += std::string{c, '\0'};
    const std::string words = (folder.Path() / "words").string();
    folder.Write("words/utf8.txt", sentence);
    folder.Write("words/bom.txt", "\xEF\xBB\xBF" + sentence);
    folder.Write("words/utf16.txt", utf16);
    // The bytes 96, 92, 93 and 94 are a dash, an apostrophe and quotation marks in Windows-1252
    // but control codes in ISO 8859-1, so mistaking one for the other would spoil the text around
    // the words.
    folder.Write("words/cp1252.txt", "A na\xEFve Bayes classifier \x96 the system\x92s \x93training data\x94.");
    // Has one accented letter as an entity and another as a raw byte in the declared charset; both
    // must come out as UTF-8.
    folder.Write("words/page.html", "<meta charset=\"iso-8859-1\"><body><p>A na&iuml;ve Bayes classifier &amp; "
                                    "caf\xE9 tables.</p>");
    // Starts like a PDF but breaks off before its trailer, so it is recognised by its contents and
    // then fails to open.
    const std::string pdf = folder.Write("report.pdf", "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n1 0 obj").string();
    const std::string random = folder.Write("random", std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x0E\x0F", 10)).string();

    const KorvelRun run = RunKorvel("extract --json --update-thesaurus" + kDataSource + words + " " + pdf + " " + random);
    // The two unreadable files set the exit code to 1, yet the five readable ones are still
    // extracted and stored, as the checks below show.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("Can't open :" + pdf + ": the PDF is damaged (Couldn't find trailer dictionary)"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Can't open :" + random + ": not a text or HTML document"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("2 of 7 documents failed"), std::string::npos) << run.err;
    EXPECT_EQ(PathsParsedFrom(run.out).find("not JSON"), std::string::npos) << run.out;
    EXPECT_TRUE(IsValidUtf8(run.out));
    // The same phrase must come out of all five files, whatever bytes stood for its accented
    // letter.
    for (const char* name : {"utf8.txt", "bom.txt", "utf16.txt", "cp1252.txt", "page.html"}) {
        const std::string file = KeyphraseFilePath(words + "/" + name);
        const std::string keyphrases = ReadWholeFile(file).value_or("");
        EXPECT_TRUE(IsValidUtf8(keyphrases)) << name;
        EXPECT_NE(keyphrases.find("naïve Bayes classifier"), std::string::npos) << name << "\n" << keyphrases;
    }
    EXPECT_NE(ReadWholeFile(KeyphraseFilePath(words + "/page.html")).value_or("").find("café table"),
              std::string::npos);

    // The stored phrase is in lower case, and its accented letter must have come through that
    // conversion and the database whole.
    const std::string thesaurus = RunKorvel("thesaurus list" + kDataSource).out;
    EXPECT_TRUE(IsValidUtf8(thesaurus));
    EXPECT_NE(thesaurus.find("naïve bayes classifier"), std::string::npos) << thesaurus;
    EXPECT_NE(thesaurus.find("naïve"), std::string::npos);
}

TEST_F(KorvelExtract, AnUpdateWaitsForAnotherWriterUpToTheProfilesTimeOut)
{
    // Another program in the middle of writing to the thesaurus, past the one second the profile allows.
    folder.Write("config/brindlemark/profile.ini", "[Thesaurus]\nUpdateWaitSeconds=1\n");
    // A variable assignment put in front of the command, so that korvel reads the profile from the
    // test's folder and not the user's own.
    const std::string profile = "XDG_CONFIG_HOME=" + (folder.Path() / "config").string() + " ";
    COdbcConnection other(ConnectionStringFor("KorvelTest_SQLite"));
    other.BeginTransaction();
    // SQLite lets one connection write at a time. The insert, not yet committed, holds that right,
    // so the update that follows cannot begin.
    other.Execute("insert into keyword_table values ('held', 1)");
    const KorvelRun run = RunKorvel("thesaurus recalc" + kDataSource, "", profile);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "korvel: Waiting for another update of the thesaurus ...\n"
              "korvel: Another update of the thesaurus did not end within 1 second. Nothing was written; try the "
              "update again once it has ended.\n");
    // Ends the other writer's transaction and takes its row back, so that the second half can
    // insert the same word again.
    other.Rollback();

    // The other writer ends while the update waits: the update goes on.
    folder.Write("config/brindlemark/profile.ini", "[Thesaurus]\nUpdateWaitSeconds=60\n");
    other.BeginTransaction();
    other.Execute("insert into keyword_table values ('held', 1)");
    // Commits from a second thread, since this one is blocked in RunKorvel until the update ends.
    // Nothing else touches the connection between here and the join.
    std::thread otherEnds([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        other.Commit();
    });
    const KorvelRun waited = RunKorvel("thesaurus recalc" + kDataSource, "", profile);
    // Has to come before the thread object goes out of scope, as destroying a thread that was not
    // joined ends the program.
    otherEnds.join();
    EXPECT_EQ(waited.exitCode, 0) << waited.err;
    // The message proves that the update really met the other writer and did not simply start
    // after the commit.
    EXPECT_EQ(waited.err, "korvel: Waiting for another update of the thesaurus ...\n");
    EXPECT_NE(RunKorvel("thesaurus list" + kDataSource).out.find("\theld\n"), std::string::npos)
        << "what the other writer added is kept";
}

TEST_F(KorvelExtract, ThesaurusCheckReportsRowsNoUpdateWritesAndRepairMendsThem)
{
    // An empty thesaurus has nothing to report.
    EXPECT_EQ(RunKorvel("thesaurus check" + kDataSource).exitCode, 0);
    {
        COdbcConnection database(ConnectionStringFor("KorvelTest_SQLite"));
        // The pairs differ in case alone, and the second of each is the one reported as stored
        // again. "data" in the phrases is covered by the keyword Data, whatever its case; "set"
        // has no keyword at all, which gives the third finding. The block closes this connection
        // before korvel opens its own.
        database.Execute("insert into keyword_table values ('Data', 0), ('DATA', 0)");
        database.Execute("insert into keyphrase_table values ('data set', 0, 's'), ('Data Set', 0, 's')");
    }
    const KorvelRun check = RunKorvel("thesaurus check" + kDataSource);
    // Findings give exit code 1, so a script can tell them from a clean check without reading the
    // output.
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out,
              "keywords stored again: 1\n\tDATA\nextracted phrases stored again: 1\n\tData Set\n"
              "words of phrases that are no keyword: 1\n\tset\n");
    const KorvelRun repair = RunKorvel("thesaurus check --repair" + kDataSource);
    EXPECT_EQ(repair.exitCode, 0) << repair.err;
    // A second check finds nothing, so the repair mended all three kinds of finding.
    EXPECT_EQ(RunKorvel("thesaurus check" + kDataSource).exitCode, 0);
    // The option belongs to check; recalc refuses it as an unknown one would be.
    EXPECT_EQ(RunKorvel("thesaurus recalc --repair" + kDataSource).exitCode, 2);
}

TEST_F(KorvelExtract, PagesOfAWebSearchAreIndexedIntoTheTermList)
{
    // The page number in the results is the one in the file name: H0.html and H2.html become pages
    // 0 and 2, and the gap between them does not end the search.
    folder.Write("pages/H0.html", "<html><body><p>Neural networks learn. Data mining systems find rules.</p></body>");
    folder.Write("pages/H2.html", "<html><body><p>Data mining systems find patterns.</p></body>");
    folder.Write("pages/notes.txt", "Not a result page.");
    const std::string pages = (folder.Path() / "pages").string();
    const KorvelRun run = RunKorvel("extract --pages " + pages + kDataSource);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Each term is followed by page:count pairs. "Data mining system" leads the list although
    // "Neural networks" stands first in H0.html.
    EXPECT_EQ(run.out, "Data mining system\t0:1 2:1\nNeural network\t0:1\n") << "H1.html is missing and passed over";

    const KorvelRun json = RunKorvel("extract --json --pages " + pages + kDataSource);
    EXPECT_EQ(json.out, "[\n {\"term\": \"Data mining system\", \"pages\": [{\"page\": 0, \"count\": 1}, "
                        "{\"page\": 2, \"count\": 1}]},\n {\"term\": \"Neural network\", \"pages\": [{\"page\": 0, "
                        "\"count\": 1}]}\n]\n");

    // Pages and document paths exclude each other, which is a bad command line (2); a folder
    // without result pages is a failed run (1).
    EXPECT_EQ(RunKorvel("extract --pages " + pages + kDataSource + Corpus()).exitCode, 2);
    const KorvelRun empty = RunKorvel("extract --pages " + Corpus() + kDataSource);
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("no result pages (H0.html, H1.html, ...) in " + Corpus()), std::string::npos) << empty.err;
}

TEST_F(KorvelExtract, LearnedRankingUsesTheShippedModelUntilTrainedAndThenRanksByWhatWasGold)
{
    // Takes the data source back to the state before any training. The fixture does not do this,
    // so the test calls it first, against leftovers, and last, so that later tests rank by the
    // shipped model again.
    const auto drop = [] {
        COdbcConnection database(ConnectionStringFor("KorvelTest_SQLite"));
        database.Execute("drop table if exists ranking_model");
        database.Execute("drop table if exists phrase_statistics");
        database.Execute("drop table if exists ranking_tree_nodes");
    };
    drop();
    const KorvelRun untrained = RunKorvel("extract" + kDataSource + Corpus() + "/b.txt");
    EXPECT_EQ(untrained.exitCode, 0) << untrained.err;
    EXPECT_NE(untrained.out.find("  1.000  "), std::string::npos) << "ranked by the shipped model: " << untrained.out;

    // Training documents where "search engine" is gold and "web page" never is.
    for (int d = 0; d < 6; ++d) {
        const std::string name = "train/d" + std::to_string(d);
        folder.Write(name + ".txt", "The web page is long. The search engine is fast.");
        // The second key never occurs in the text: training has to cope with gold phrases that the
        // document does not contain.
        folder.Write("keys/d" + std::to_string(d) + ".key", "search engine\nabsent phrase\n");
    }
    folder.Write("train/unlabelled.txt", "No key file for this one.");
    const std::string train = (folder.Path() / "train").string() + " " + (folder.Path() / "keys").string();
    // The arguments go in pairs, a folder of documents and then the folder of their keys, matched
    // by name: d0.txt goes with d0.key.
    const KorvelRun trained = RunKorvel("train" + kDataSource + train);
    EXPECT_EQ(trained.exitCode, 0) << trained.err;
    EXPECT_EQ(trained.out, "Trained the ranking on 6 documents (1 without a key file passed over) and stored it in "
                           "data source KorvelTest_SQLite.\n");

    // The same sets give the same model file, byte for byte; a set of news beside them counts.
    folder.Write("news/n.txt", "Search engine news. The web page.");
    folder.Write("news-keys/n.key", "search engine\n");
    // Two pairs in one command. Their documents are counted together: six from the first and one
    // from the second give the 7 below.
    const std::string sets = train + " " + (folder.Path() / "news").string() + " " +
                             (folder.Path() / "news-keys").string();
    for (const char* file : {"first.kvr", "second.kvr"}) {
        const std::string out = (folder.Path() / file).string();
        const KorvelRun toFile = RunKorvel("train --model-file " + out + kDataSource + sets);
        EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
        EXPECT_EQ(toFile.out, "Trained the ranking on 7 documents (1 without a key file passed over) and wrote it to " +
                                  out + ".\n");
    }
    EXPECT_EQ(ReadWholeFile(folder.Path() / "first.kvr"), ReadWholeFile(folder.Path() / "second.kvr"));

    folder.Write("test/doc.txt", "Web pages and web pages. The search engine is fast.");
    const KorvelRun byWeight = RunKorvel("extract --ranking weight" + kDataSource + (folder.Path() / "test").string());
    // Everything up to the first line feed is the document's path and is cut off. "Web pages"
    // occurs twice and "search engine" once, which gives the second phrase half the weight of the
    // first.
    EXPECT_EQ(byWeight.out.substr(byWeight.out.find('\n') + 1), "  1.000  Web page  (new)\n  0.500  search engine  (new)\n");
    const KorvelRun learned = RunKorvel("extract" + kDataSource + (folder.Path() / "test").string());
    EXPECT_EQ(learned.exitCode, 0) << learned.err;
    // The trained model turns that order round. The 25 characters are the length of the expected
    // text: 2 + 5 + 2 for the weight and its gaps, 13 for "search engine" and 3 for the start of
    // what follows.
    EXPECT_EQ(learned.out.substr(learned.out.find('\n') + 1).substr(0, 25), "  1.000  search engine  (");

    drop();
}

}  // namespace

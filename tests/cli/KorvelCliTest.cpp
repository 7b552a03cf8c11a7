/*
 * Runs the korvel program through RunKorvel, as a command line with optional standard input, and
 * checks its exit code, output and error text. The exit codes follow one pattern here: 0 for
 * success, 1 when a file, folder or database cannot be used, 2 when the command line itself is
 * wrong. Inputs are mostly made in a temporary folder per test; project files come straight from
 * WriteProjectFile, so those tests also tie the program to the library's format. Commands that
 * take two folders pair up files by name, such as a.txt with a.key.
 */
#include "app/KorvelDoc.h"
#include "app/ProjectFile.h"
#include "platform/Files.h"
#include "support/FileSizeLimit.h"
#include "support/FixedDictionary.h"
#include "support/RunKorvel.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

TEST(KorvelCli, PhrasesPrintsCandidatesWithBasesAndTags)
{
    const CTempFolder folder;
    const auto file = folder.Write("doc.txt", "Data mining systems are useful.\r\nDr. Smith agreed.");
    const KorvelRun run = RunKorvel("phrases " + file.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Data mining system\tData mining system\tNoun Noun N(Plural)");
    EXPECT_EQ(run.err, "");

    // The input here is the first sentence alone, so the whole output has to equal the first line
    // of the run above.
    EXPECT_EQ(RunKorvel("phrases", "Data mining systems are useful.").out, run.out.substr(0, run.out.find('\n') + 1))
        << "standard input is read when no file is named";
}

TEST(KorvelCli, EvalScoresPredictionFilesAndKeyphraseFiles)
{
    const CTempFolder folder;
    // a: 2 of 3 gold in its 4 predictions ("Search Engines" stems like "search engine" and is
    // dropped); b: no match; c: a key file without predictions.
    folder.Write("keys/a.key", "search engine\nneural network | neural nets\ndata mining\n");
    // A key file has one gold keyphrase per line, and forms separated by a bar count as one
    // keyphrase: a.key holds three, not four.
    folder.Write("keys/b.key", "web page\n");
    folder.Write("keys/c.key", "text mining\n");
    folder.Write("pred/a.txt", "Search Engine\nSearch Engines\nweb crawler\nneural nets\nquery\n");
    folder.Write("pred/b.txt", "web crawler\n");
    // The same predictions in the layout of a keyphrase output file, whose heading lines must not
    // be taken for phrases. The repeated "Search Engines" is left out here, and the scores must
    // still agree with those from pred.
    folder.Write("docs/keyphrase_outputs/a_keyphrase.txt",
                 "ORIGINAL FILE NAME: a.txt\r\n\r\n\r\nKey Phrases: \r\n--------------\r\nsearch engine\r\nweb crawler\r\n"
                 "neural nets\r\nquery\r\n");
    folder.Write("docs/keyphrase_outputs/b_keyphrase.txt",
                 "ORIGINAL FILE NAME: b.txt\r\n\r\n\r\nKey Phrases: \r\n--------------\r\nweb crawler\r\n");
    const std::string keys = " " + (folder.Path() / "keys").string();

    // P@5 = (2/4 + 0 + 0) / 3, R@5 = (2/3 + 0 + 0) / 3, F1@5 = (4/7) / 3; nothing changes at 10 or
    // M. No document's text is there, so every gold keyphrase counts as present.
    const std::string scores = "@5   P  16.67  R  22.22  F1  19.05\n"
                               "@10  P  16.67  R  22.22  F1  19.05\n"
                               "@M   P  16.67  R  22.22  F1  19.05\n";
    // Precision divides by the predictions there are when they are fewer than the cutoff, hence
    // 2/4 for a at 5. Document c has no predictions, yet it stays in the mean with zeros, so the
    // sums are divided by 3.
    const std::string expected = "documents 3  gold keyphrases 5  missing predictions 1  missing texts 3\n"
                                 "all gold keyphrases:\n" + scores +
                                 "gold keyphrases present in the text: 5\n" + scores;
    const std::string docs = (folder.Path() / "docs").string();
    // The predictions are named once as a folder of their own with the documents given by --docs,
    // and once as the documents folder, in which keyphrase_outputs is found. Both ways must print
    // the same.
    for (const std::string& predictions : {(folder.Path() / "pred").string() + " --docs " + docs, docs}) {
        const KorvelRun run = RunKorvel("eval " + predictions + keys);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected) << predictions;
    }

    const KorvelRun perDoc = RunKorvel("eval --per-doc " + (folder.Path() / "pred").string() + keys);
    // For c precision would be 0/0, and the row shows 0.00 instead. The F1 of a is 2 * 2 / (4 + 3)
    // = 57.14%.
    EXPECT_EQ(perDoc.out.substr(0, perDoc.out.find("\n\n")),
              "document\tgold\tpredicted\tP@5\tR@5\tF1@5\tP@10\tR@10\tF1@10\tP@M\tR@M\tF1@M\n"
              "a\t3\t4\t 50.00\t 66.67\t 57.14\t 50.00\t 66.67\t 57.14\t 50.00\t 66.67\t 57.14\n"
              "b\t1\t1\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\n"
              "c\t1\t0\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00");
    EXPECT_EQ(perDoc.out.substr(perDoc.out.find("\n\n") + 2),
              "documents 3  gold keyphrases 5  missing predictions 1\nall gold keyphrases:\n" + scores)
        << "without documents only the scores against all gold keyphrases are printed";

    const KorvelRun json = RunKorvel("eval --json --per-doc " + (folder.Path() / "pred").string() + keys);
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_TRUE(json.out.starts_with("{\"documents\": 3, \"gold_keyphrases\": 5, \"missing_predictions\": 1, \"P@5\": 16.6"))
        << json.out;
    EXPECT_NE(json.out.find("{\"doc\": \"a\", \"gold\": 3, \"predicted\": 4, \"P@5\": 50, \"R@5\": 66.66"), std::string::npos)
        << json.out;

    // One folder alone is a usage error, while a folder that does not exist is reported by name.
    EXPECT_EQ(RunKorvel("eval " + (folder.Path() / "pred").string()).exitCode, 2);
    EXPECT_NE(RunKorvel("eval " + (folder.Path() / "none").string() + keys).err.find("no folder"), std::string::npos);
    EXPECT_NE(RunKorvel("eval --docs " + (folder.Path() / "none").string() + " " + docs + keys).err.find("no folder"),
              std::string::npos);
}

TEST(KorvelCli, EvalScoresAllAndPresentGoldAtFiveTenAndEveryPrediction)
{
    const CTempFolder folder;
    // a: "data mining" is not in the text; "search engines" stems like "Search Engine" and is dropped,
    // leaving 7 predictions. b: 12 predictions, its matches after the 10th; "topic model" is not in
    // the text. c: 2 predictions; "text mining" is not in the text.
    folder.Write("docs/a.txt", "Search engines index web pages. Neural networks learn.\n");
    folder.Write("docs/b.txt", "Keyphrase extraction ranks candidate phrases.\n");
    folder.Write("docs/c.txt", "Data mining of text.\n");
    folder.Write("keys/a.key", "search engine\nneural network | neural nets\ndata mining\nweb page\n");
    folder.Write("keys/b.key", "keyphrase extraction\ncandidate phrase\ntopic model\n");
    folder.Write("keys/c.key", "text mining\ndata mining\n");
    // Repeats are dropped before the cutoff is applied. For a, the first five are therefore
    // "Search Engine", "index", "neural networks", "learn" and "web crawler", with two matches;
    // "web pages" and "data mining" only count from the cutoff of 10 on.
    const std::map<std::string, std::string> predictions = {
        {"a", "Search Engine\nsearch engines\nindex\nneural networks\nlearn\nweb crawler\nweb pages\ndata mining\n"},
        {"b", "alpha\nbeta\ngamma\ndelta\nepsilon\nzeta\neta\ntheta\niota\nkappa\ncandidate phrases\ntopic models\n"},
        {"c", "data mining\ntext\n"},
    };
    for (const auto& [name, lines] : predictions) {
        folder.Write("pred/" + name + ".txt", lines);
        folder.Write("docs/keyphrase_outputs/" + name + "_keyphrase.txt",
                     "ORIGINAL FILE NAME: " + name + ".txt\n\n\nKey Phrases: \n--------------\n" + lines);
    }
    const std::string docs = (folder.Path() / "docs").string();
    const std::string keys = " " + (folder.Path() / "keys").string();

    // Matches of a, b, c in their first 5 / 10 / all predictions: all gold 2/0/1, 4/0/1, 4/2/1
    // of 4/3/2; present gold 2/0/1, 3/0/1, 3/1/1 of 3/2/1. So at 5, P = (2/5 + 0 + 1/2) / 3 and
    // R = (2/4 + 0 + 1/2) / 3 against all gold; at M, P = (4/7 + 2/12 + 1/2) / 3 and so on.
    const std::string expected = "documents 3  gold keyphrases 9  missing predictions 0  missing texts 0\n"
                                 "all gold keyphrases:\n"
                                 "@5   P  30.00  R  33.33  F1  31.48\n"
                                 "@10  P  35.71  R  50.00  F1  40.91\n"
                                 "@M   P  41.27  R  72.22  F1  49.80\n"
                                 "gold keyphrases present in the text: 6\n"
                                 "@5   P  30.00  R  55.56  F1  38.89\n"
                                 "@10  P  30.95  R  66.67  F1  42.22\n"
                                 "@M   P  33.73  R  83.33  F1  46.98\n";
    // F1 is the mean of the documents' own F1 values, not worked out from the mean P and R. At 5
    // that is (0.4444 + 0 + 0.5) / 3 = 31.48%, where the means of 30.00 and 33.33 would give
    // 31.58.
    for (const std::string& operands : {"--docs " + docs + " " + (folder.Path() / "pred").string(), docs}) {
        const KorvelRun run = RunKorvel("eval " + operands + keys);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected) << operands;
    }

    // With the documents at hand each row goes on with the same nine scores against present gold,
    // behind the number of present gold keyphrases.
    const KorvelRun perDoc = RunKorvel("eval --per-doc " + docs + keys);
    EXPECT_EQ(perDoc.out.substr(0, perDoc.out.find('\n')),
              "document\tgold\tpredicted\tP@5\tR@5\tF1@5\tP@10\tR@10\tF1@10\tP@M\tR@M\tF1@M\tpresent"
              "\tpresent P@5\tpresent R@5\tpresent F1@5\tpresent P@10\tpresent R@10\tpresent F1@10"
              "\tpresent P@M\tpresent R@M\tpresent F1@M");
    // Both matches of b stand at places 11 and 12, so they show only under M: P = 2/12, R = 2/3,
    // F1 = 4/15. Against present gold "topic models" matches nothing but still counts as a
    // prediction, which gives 1/12, 1/2 and 2/14.
    EXPECT_NE(perDoc.out.find("\nb\t3\t12\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t 16.67\t 66.67\t 26.67\t2"
                              "\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t  8.33\t 50.00\t 14.29\n"),
              std::string::npos)
        << perDoc.out;

    // JSON gives percentages without rounding to two places, so the expected parts stop after a
    // few digits. R@M is (4/4 + 2/3 + 1/2) / 3 = 72.2%.
    const KorvelRun json = RunKorvel("eval --json --per-doc " + docs + keys);
    for (const std::string_view part :
         {std::string_view("\"R@M\": 72.2"), std::string_view("\"present\": {\"gold_keyphrases\": 6, \"missing_texts\": 0, "
                                                              "\"P@5\": 30, \"R@5\": 55.5"),
          std::string_view("{\"doc\": \"c\", \"gold\": 2, \"predicted\": 2, "),
          std::string_view("\"present\": {\"gold\": 1, \"P@5\": 50, \"R@5\": 100, ")})
        EXPECT_NE(json.out.find(part), std::string::npos) << part << " in " << json.out;
}

TEST(KorvelCli, TrainRefusesWhatItCannotLearnFrom)
{
    const CTempFolder folder;
    // The folders are paired so that a row can fail for one reason only: docs and keys share no
    // file name, matching-keys fits docs, and damaged fits damaged-keys but holds a PDF that
    // breaks off after its first line.
    folder.Write("docs/a.txt", "Data mining systems.");
    folder.Write("keys/b.key", "data mining\n");
    folder.Write("matching-keys/a.key", "data mining\n");
    folder.Write("damaged/c.pdf", "%PDF-1.4 cut off");
    folder.Write("damaged-keys/c.key", "data mining\n");
    const std::string docs = " " + (folder.Path() / "docs").string();
    const std::string keys = " " + (folder.Path() / "keys").string();
    const std::string matchingKeys = " " + (folder.Path() / "matching-keys").string();
    // Wrong options and operands end with 2 before any learning, while folders, files and a
    // database that cannot serve end with 1.
    const struct {
        std::string args;
        int exitCode;
        std::string_view message;
    } cases[] = {
        {"train" + docs, 2, "name the folder of documents and the folder of key files"},
        {"train --length 7" + docs + keys, 2, "--length takes any, 1, 1-2"},
        {"train --model forest" + docs + keys, 2, "--model takes boosted or logistic"},
        {"train" + docs + " " + (folder.Path() / "none").string(), 1, "no folder"},
        {"train" + docs + keys, 1, "has a key file in"},  // a.txt has no a.key
        // a document that cannot be read is not trained on as one without candidates
        {"train " + (folder.Path() / "damaged").string() + " " + (folder.Path() / "damaged-keys").string(), 1,
         "could be read"},
        // documents are read against the database's thesaurus and vocabulary: it must be there
        {"train --dsn NoSuchThesaurus" + docs + matchingKeys, 1, "NoSuchThesaurus"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.args);
        const KorvelRun run = RunKorvel(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    }
}

TEST(KorvelCli, TagPrintsOneWordALineAndABlankLineBetweenSentences)
{
    const KorvelRun run = RunKorvel("tag --tagger rules", "Systems run. Fine!");
    EXPECT_EQ(run.exitCode, 0);
    // A punctuation mark takes a line like any word, and the blank line follows each sentence,
    // including the last.
    EXPECT_EQ(run.out, "Systems\tN(Plural)\nrun\tVerb\n.\tPUNC.\n\nFine\tAdj\n!\tPUNC.\n\n");
}

TEST(KorvelCli, TagAndPhrasesUseTheTrainedTaggerUnlessTheRulesAreAskedFor)
{
    // The taggers differ on one word. The trained one reads "answers" as a verb, which separates
    // "engine" from "query". The rules read it as a plural noun, so it joins "engine" to form the
    // candidate "engine answers", whose base form is "engine answer".
    const struct {
        std::string args;
        std::string out;
    } cases[] = {
        {"tag", "The\tDet.(N)\nengine\tNoun\nanswers\tVerb\na\tDet.(N)\nquery\tNoun\n.\tPUNC.\n\n"},
        {"tag --tagger trained", "The\tDet.(N)\nengine\tNoun\nanswers\tVerb\na\tDet.(N)\nquery\tNoun\n.\tPUNC.\n\n"},
        {"tag --tagger rules", "The\tDet.(N)\nengine\tNoun\nanswers\tN(Plural)\na\tDet.(N)\nquery\tNoun\n.\tPUNC.\n\n"},
        {"phrases", "engine\tengine\tNoun\nquery\tquery\tNoun\n"},
        {"phrases --tagger rules", "engine answer\tengine answer\tNoun N(Plural)\nquery\tquery\tNoun\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.args);
        const KorvelRun run = RunKorvel(row.args, "The engine answers a query.");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, row.out);
    }
    const KorvelRun wrong = RunKorvel("phrases --tagger perceptron", "Text.");
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("--tagger takes trained or rules"), std::string::npos) << wrong.err;
}

TEST(KorvelCli, BadInputIsReportedAndTheRestStillRead)
{
    const CTempFolder folder;
    const auto good = folder.Write("good.txt", "Data mining.");
    // The length is given because the bytes contain zeros, at which the string would otherwise
    // end.
    const auto binary = folder.Write("image.png", std::string("\x89PNG\0\0\0", 7));
    // The readable file is named last, so its phrases appear only if the program goes on after
    // four refusals. The exit code still has to be 1.
    const KorvelRun run = RunKorvel("phrases " + (folder.Path() / "missing.txt").string() + " " + folder.Path().string() +
                           " " + binary.string() + " /dev/null " + good.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("missing.txt: no such file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": is a folder, not a document"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("image.png: not a text or HTML document"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("/dev/null: not a regular file"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "Data mining\tData mining\tNoun Noun\n");
}

TEST(KorvelCli, TextPrintsWhatEachDocumentYieldsUnderTheProfilesCaps)
{
    const std::filesystem::path fixtures = KORVEL_DOCUMENT_FIXTURES;
    const std::string pdf = (fixtures / "two-columns.pdf").string();
    // The encrypted document stands between two readable ones. The output must begin with the
    // first and end with the last, while the error text holds the one refusal and nothing else.
    const KorvelRun run = RunKorvel("text " + pdf + " " + (fixtures / "encrypted.pdf").string() + " " +
                                    (fixtures / "book.epub").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "korvel: " + (fixtures / "encrypted.pdf").string() +
                           ": the PDF is encrypted and needs a password to be opened\n");
    // "docu-ment" is joined by the dictionary alone: "document" occurs nowhere else.
    EXPECT_TRUE(run.out.starts_with("Reading Two Column Papers\n\nAutomatic keyphrase extraction finds\n"
                                    "the phrases that describe a document\n"))
        << run.out;
    EXPECT_TRUE(run.out.ends_with("Subject headings group related books.\n")) << run.out;
    const std::string phrases = RunKorvel("phrases " + pdf).out;
    // The leading line break ties each phrase to the start of a candidate line. Where a tab
    // follows, the phrase must also be the whole first field; the others may go on.
    for (const char* phrase : {"\nAutomatic keyphrase extraction\t", "\nword co-occurrence statistics",
                               "\nTerm indexing\t", "\nText classification"})
        EXPECT_NE(phrases.find(phrase), std::string::npos) << phrase << "\n" << phrases;

    const CTempFolder config;
    // XDG_CONFIG_HOME points this run at a profile of its own. The cap of one page is below the
    // fixture's two, so the document is refused as a whole and not cut after page one.
    config.Write("brindlemark/profile.ini", "[Documents]\nMaxPages=1\n");
    const KorvelRun capped = RunKorvel("text " + pdf, "", "XDG_CONFIG_HOME=" + config.Path().string() + " ");
    EXPECT_EQ(capped.exitCode, 1);
    EXPECT_NE(capped.err.find("the PDF has 2 pages, more than the 1 the profile allows ([Documents] MaxPages)"),
              std::string::npos)
        << capped.err;
}

TEST(KorvelCli, ABuildFolderTheUserCannotWriteStillGivesItsDictionary)
{
    // Another user's build: korvel and dict/ in a folder only its owner (root here) may write.
    if (geteuid() != 0) GTEST_SKIP() << "runs korvel as the user nobody, which needs root";
    const CTempFolder folder;
    const std::filesystem::path build = folder.Path() / "build";
    std::filesystem::create_directories(build);
    // The program, dict and en are copied side by side, as they lie in the folder they come from,
    // so the copy is a complete build that belongs to root.
    std::filesystem::copy(ProgramDirectory() / "korvel", build / "korvel");
    std::filesystem::copy(ProgramDirectory() / "dict", build / "dict", std::filesystem::copy_options::recursive);
    std::filesystem::copy(ProgramDirectory() / "en", build / "en", std::filesystem::copy_options::recursive);
    const auto document = folder.Write("doc.txt", "Naïve Bayes models.");
    // This folder is handed over to nobody, which gives the program somewhere to write while the
    // build stays closed to it.
    const auto home = folder.Path() / "home";
    std::filesystem::create_directories(home);
    // The capital X in chmod opens folders and files that are already executable, and leaves plain
    // files without execute permission. The shell, still root, opens the output file; only korvel
    // runs as nobody. Error text goes to the same file, so a failure can be shown.
    const std::string command = "chmod -R a+rX " + folder.Path().string() + " && chown nobody " + home.string() +
                                " && HOME=" + home.string() + " runuser -u nobody -- " + (build / "korvel").string() +
                                " phrases " + document.string() + " >" + (home / "out").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadWholeFile(home / "out").value_or("");
    EXPECT_EQ(ReadWholeFile(home / "out").value_or(""), "Naïve Bayes model\tNaïve Bayes model\tAdj N(Plural) N(Plural)\n");
}

TEST(KorvelCli, HelpAndUsageErrors)
{
    // In the row with --threshold 2 the exit code 2 shows that the number is refused as a usage
    // error; the page named after it need not exist. The row without arguments expects the usage
    // as an error, whereas --help is a success.
    const struct {
        std::string args;
        int exitCode;
        std::string_view inOutput;
    } cases[] = {
        {"--help", 0, "Commands:"},
        {"phrases --help", 0, "usage: korvel phrases [--tagger trained|rules] [FILE...]"},
        {"tag -h", 0, "usage: korvel tag [--tagger trained|rules] [FILE...]"},
        {"", 2, "usage: korvel COMMAND"},
        {"frobnicate", 2, "unknown command 'frobnicate'"},
        {"phrases --bogus", 2, "unknown option '--bogus'"},
        {"hierarchy --help", 0, "usage: korvel hierarchy [--threshold T] PATH..."},
        {"hierarchy", 2, "name at least one file or folder"},
        {"hierarchy --threshold 2 x.html", 2, "--threshold takes a number from 0 to 1"},
        {"hierarchy /nonexistent/korvel-docs", 1, "/nonexistent/korvel-docs"},
        {"text --help", 0, "usage: korvel text FILE..."},
        {"text", 2, "name the documents"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.args);
        const KorvelRun run = RunKorvel(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        // The two streams are joined so that a row need not say whether its text is help or an
        // error.
        EXPECT_NE((run.out + run.err).find(row.inOutput), std::string::npos) << run.out << run.err;
    }
}

TEST(KorvelCli, ArgumentsAfterADoubleDashArePathsEvenWhenTheyLookLikeOptions)
{
    const CTempFolder folder;
    folder.Write("-j", "Data mining.");
    folder.Write("--json", "Neural networks.");
    folder.Write("--help.html", "<body><p>Data mining tools.</p><p>Data mining.</p>");
    // The names have to start with a dash to resemble options, so they must be relative, and
    // korvel has to start in this folder. The object is named so that it lives until the end of
    // the test.
    const CWorkingFolder inFolder(folder.Path());
    // Each command reads the same as with the paths spelt "./NAME", which no option resembles.
    const struct {
        std::string args;
        std::string samePaths;
    } cases[] = {
        {"phrases -- -j --json", "phrases ./-j ./--json"},
        {"tag -- --json", "tag ./--json"},
        {"hierarchy --threshold 0.5 -- --help.html -j", "hierarchy --threshold 0.5 ./--help.html ./-j"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.args);
        const KorvelRun run = RunKorvel(row.args);
        const KorvelRun expected = RunKorvel(row.samePaths);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Two empty outputs would be equal too, so the comparison counts only if there is
        // something to compare.
        EXPECT_FALSE(expected.out.empty());
        EXPECT_EQ(run.out, expected.out);
    }
    EXPECT_EQ(RunKorvel("phrases -j").exitCode, 2) << "without '--' it is an option";
    const KorvelRun second = RunKorvel("phrases -- --");
    EXPECT_EQ(second.exitCode, 1) << "only the first '--' ends the options; the second names a file";
    EXPECT_NE(second.err.find("--: no such file"), std::string::npos) << second.err;
}

TEST(KorvelCli, ProjectShowAndCopy)
{
    CKorvelDoc document;
    // The quotation marks are there for the JSON output, which must escape them.
    document.query = "neural \"nets\"";
    document.selectedDocuments = {"/d/a.txt", "/d/b.txt"};
    // Two occurrences in document 1 and none in document 0 keep number and count apart: both
    // outputs must show document 1 with count 2.
    document.termIndex.AddDocumentTerms(CFixedDictionary(), {"neural network", "neural network"}, 1);
    document.termIndex.BuildValueLists();
    ProjectTrees trees;
    trees.conceptHierarchy.Roots() = {{"root", 0, {{"neural network", 3, {}}}}};
    const CTempFolder folder;
    const auto file = folder.Write("p.opj", WriteProjectFile(document, trees));

    const KorvelRun copy = RunKorvel("project copy " + file.string() + " " + (folder.Path() / "q.opj").string());
    EXPECT_EQ(copy.exitCode, 0) << copy.err;
    EXPECT_EQ(ReadWholeFile(folder.Path() / "q.opj"), ReadWholeFile(file));

    const KorvelRun show = RunKorvel("project show " + file.string());
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("Selected documents (2)\n  0  /d/a.txt\n  1  /d/b.txt\n"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("Terms (1)\n  neural network\n    document 1: 2\n"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("Concept hierarchy tree\n  root\n    neural network\n"), std::string::npos) << show.out;

    const KorvelRun json = RunKorvel("project show --json " + file.string());
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"query\": \"neural \\\"nets\\\"\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"occurrences\": [{\"document\": 1, \"count\": 2}]"), std::string::npos) << json.out;

    // Twenty bytes cover the two style bytes, the query's length byte and its 13 characters, 16 in
    // all, and then break off within the eight bytes of counts that follow.
    const auto damaged = folder.Write("bad.opj", ReadWholeFile(file)->substr(0, 20));
    const KorvelRun bad = RunKorvel("project show " + damaged.string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("bad.opj: The project file ends too early"), std::string::npos) << bad.err;
    // With only one path there is nowhere to copy to, which is a usage error.
    EXPECT_EQ(RunKorvel("project copy " + file.string()).exitCode, 2);
}

TEST(KorvelCli, ProjectCopyOntoAFullDiskSaysSoAndLeavesTheFileThereWas)
{
    CKorvelDoc document;
    // A path takes 23 or 24 characters and a length byte, so the forty come to 10 * 24 + 30 * 25 =
    // 990 bytes, well past the limit of 512 set below.
    for (int i = 0; i < 40; ++i) document.selectedDocuments.push_back("/documents/report-" + std::to_string(i) + ".txt");
    const CTempFolder folder;
    const auto in = folder.Write("p.opj", WriteProjectFile(document, {}));
    const auto out = folder.Write("q.opj", "the project there was");
    // Guards the test itself: a project that fitted under the limit would be copied without any
    // error.
    ASSERT_GT(ReadWholeFile(in)->size(), 512u);

    // Declared outside the block because the limit ends with the block, while the result is still
    // needed after it. Both files are written before the limit starts, and it has to reach the
    // program that RunKorvel launches.
    KorvelRun copy;
    {
        const CFileSizeLimit full(512);
        copy = RunKorvel("project copy " + in.string() + " " + out.string());
    }
    EXPECT_EQ(copy.exitCode, 1);
    // The message names the file the user asked for, not the temporary one beside it.
    EXPECT_EQ(copy.err, "korvel: " + out.string() + ": cannot be written: File too large\n");
    EXPECT_EQ(ReadWholeFile(out), "the project there was");
    EXPECT_FALSE(std::filesystem::exists(out.string() + ".saving")) << "no half-written copy is left beside it";
}

TEST(KorvelCli, HierarchyPrintsTheExportedTreeOfThePagesInTheOrderNamed)
{
    const CTempFolder folder;
    const auto a = folder.Write("a.html", "<html><body><p>Data mining is useful. Neural networks are popular.</p>");
    const auto b = folder.Write("b.html", "<html><head><title>Neural networks</title></head><body><p>Data mining is hard.");
    const auto c = folder.Write("c.txt", "Data mining tools and neural networks.");

    // Data mining is in a and b, Neural network in a only (single words are left out, the title is not body).
    const KorvelRun run = RunKorvel("hierarchy " + a.string() + " " + b.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The only document of "Neural network" also holds "Data mining", a share of 1/1, so it goes
    // below. Counting the title of b would give it both documents, the same as "Data mining", and
    // the terms would no longer differ. A level is indented by five blanks.
    EXPECT_EQ(run.out, "Data mining\r\n     Neural network\r\n");

    // A document without a body is read whole; the folder gives a, b, c in that order.
    const KorvelRun whole = RunKorvel("hierarchy " + folder.Path().string());
    EXPECT_EQ(whole.exitCode, 0) << whole.err;
    // c.txt gives "Data mining tool" and "Neural network". The first occurs only there, so it goes
    // below the second, which is in a and c. "Data mining" is in a and b, shares just one of its
    // two documents with "Neural network", and so does not appear in the tree.
    EXPECT_EQ(whole.out, "Neural network\r\n     Data mining tool\r\n");

    // Data mining is in two of Neural network's three documents, which hold half of its four.
    std::string pages;
    // The length of the list so far goes into the file name, and as the list grows with each page,
    // no name is used twice.
    for (const char* text : {"Data mining. Neural networks.", "Data mining. Neural networks.", "Data mining.",
                             "Data mining.", "Neural networks."})
        pages += " " + folder.Write("t" + std::to_string(pages.size()) + ".html", text).string();
    EXPECT_EQ(RunKorvel("hierarchy" + pages).out, "") << "two thirds are not enough at 0.8";
    // The share of 2/3 passes 0.6, whereas the 2/4 in the other direction does not, so only one of
    // the terms can be the parent. The option is also accepted with an equals sign.
    EXPECT_EQ(RunKorvel("hierarchy --threshold=0.6" + pages).out, "Data mining\r\n     Neural network\r\n");
}

}  // namespace

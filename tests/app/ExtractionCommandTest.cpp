/*
 * Drives RunExtractionCommand from selected documents to keyphrase files, results, messages, log
 * lines and status text. The fixture supplies a small dictionary, a fake thesaurus, scripted
 * prompts that record what the user would see, and a fixed clock, so that results can be compared
 * exactly. A test fills in the document, calls Run and then reads the document, the tally, the
 * prompts and the disk. Several tests repeat a run with one and with three analysis threads,
 * because the outcome must not depend on which document is finished first. A last test covers the
 * status texts by themselves.
 */
#include "app/ActionLog.h"
#include "app/ExtractionCommand.h"
#include "app/KorvelDoc.h"
#include "app/StatusTexts.h"
#include "extraction/KeyphraseFile.h"
#include "platform/Files.h"
#include "support/FakeThesaurus.h"
#include "support/FileSizeLimit.h"
#include "support/FixedDictionary.h"
#include "support/LogLines.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WeightRanking.h"
#include "thesaurus/ThesaurusUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

class ExtractionCommand : public ::testing::Test {
protected:
    // The pages of a web search are read from temp below the program folder, so the folder is
    // there before a test runs.
    ExtractionCommand()
    {
        std::filesystem::create_directory(program.Path() / "temp");
        document.settings = WeightRankingSettings();
    }

    // Document, services and tally are shared by all runs of a test. A test that runs twice must
    // reset whatever it doesn't want carried over, such as the recorded messages.
    ExtractionOutcome Run() { return RunExtractionCommand(document, services, tally); }

    std::string Document(const std::string& name, std::string_view content)
    {
        return documents.Write(name, content).string();
    }

    Strings Keyphrases(std::size_t result) const
    {
        Strings texts;
        // at() makes a result that is not there fail with an exception instead of reading past the
        // end.
        for (const CKeyphraseEntry* entry : document.results.files.at(result)->keyphrases) texts.push_back(entry->text);
        return texts;
    }

    Strings LogLines() const { return ::LogLines(log_); }

    /// The keyphrase file a result should have: its document's name, then its keyphrases.
    std::string KeyphraseFileOf(std::size_t result) const
    {
        const std::string& path = document.results.files.at(result)->path;
        std::string file = "ORIGINAL FILE NAME: " + std::filesystem::path(path).filename().string() +
                           "\r\n\r\n\r\nKey Phrases: \r\n--------------\r\n";
        for (const std::string& text : Keyphrases(result)) file += text + "\r\n";
        return file;
    }

    // The order of these members matters: log_ and services are initialised from program and from
    // the fakes, and members are initialised in the order they are declared.
    CTempFolder program;
    CTempFolder documents;
    // The nouns the tests' phrases are made of. Tests add further words to it where they need
    // them.
    CFixedDictionary dictionary{{"data", CFixedDictionary::Readings("n")},
                                {"mining", CFixedDictionary::Readings("n")},
                                {"web", CFixedDictionary::Readings("n")},
                                {"page", CFixedDictionary::Readings("n")}};
    CFakeThesaurus thesaurus;
    CScriptedPrompts prompts;
    CActionLog log_{program.Path()};
    // The clock returns the same second at each call, so the time at the start of a log line can
    // be predicted.
    ExtractionCommandServices services{dictionary, thesaurus,      prompts,
                                       log_,       program.Path(), [] { return std::time_t{1700000000}; }};
    CKorvelDoc document;
    ExtractionTally tally;
};

TEST_F(ExtractionCommand, ExtractsEachDocumentWithTheExtractorItsExtensionAsksFor)
{
    const std::string page = "<html><body><p>Web page data mining.</p>";
    // The last extension decides, whatever its case: a.HTM is read as HTML, while b.html.txt is
    // read as text although it holds the same markup.
    document.selectedDocuments = {Document("a.HTM", page), Document("b.html.txt", page), Document("c", "Data mining.")};
    // User phrases left from earlier work must be gone after the run.
    document.pending.userPhrases = {"stale"};
    EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    ASSERT_EQ(document.results.files.size(), 3u);
    EXPECT_EQ(Keyphrases(0), Strings{"Web page data mining"});
    EXPECT_EQ(Keyphrases(1), Strings{"page data mining"}) << "read as text, the markup glues to \"Web\"";
    EXPECT_EQ(Keyphrases(2), Strings{"Data mining"});
    EXPECT_TRUE(document.pending.userPhrases.empty());
    EXPECT_EQ(prompts.statusTexts, Strings{"Extracting keyphrases from documents......"});
    EXPECT_EQ(prompts.progressEvents.front(), "open Extracting Keyphrases from documents");
    EXPECT_EQ(prompts.progressEvents[4], "message Please wait ... \n\n" + document.selectedDocuments[0]);
    // The same function and the same second as in the run, so the expected prefix doesn't depend
    // on the time zone.
    const std::string time = CActionLog::TimePrefix(1700000000);
    EXPECT_EQ(LogLines(), (Strings{time + "Search Local Document", time + "Index Done"}));
    EXPECT_TRUE(document.modified) << "new results are worth saving";
    EXPECT_EQ(ExtractionStatus(document, tally), "Extracted 3 documents: 3 keyphrases, 3 new");
}

TEST_F(ExtractionCommand, PdfOfficeAndEpubDocumentsAreExtractedAndTheUnreadablePassedOver)
{
    const std::filesystem::path fixtures = KORVEL_DOCUMENT_FIXTURES;
    for (const char* name : {"report.docx", "report.odt", "encrypted.pdf", "two-columns.pdf", "book.epub"}) {
        // Copied first, because keyphrase files go into a keyphrase_outputs folder beside their
        // document and would otherwise land among the fixtures.
        std::filesystem::copy(fixtures / name, documents.Path() / name);
        document.selectedDocuments.push_back((documents.Path() / name).string());
    }
    // With two threads a later document may be ready before an earlier one. Messages and results
    // must still come in the order of selection.
    services.analysisThreads = 2;
    ASSERT_EQ(Run(), ExtractionOutcome::Finished);
    EXPECT_EQ(tally.failedDocuments, Strings{document.selectedDocuments[2]});
    const std::string outputs = (documents.Path() / "keyphrase_outputs").string();
    // report.odt wants the file name that report.docx already holds, which is told first; the
    // encrypted PDF comes next in the selection, and so does its message.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text,
              "The keyphrase file " + outputs + "/report_keyphrase.txt holds the keyphrases of " +
                  document.selectedDocuments[0] + "; those of " + document.selectedDocuments[1] + " are written to " +
                  outputs + "/report.odt_keyphrase.txt");
    EXPECT_EQ(prompts.messages[1].text, "Can't open :" + document.selectedDocuments[2] +
                                            ": the PDF is encrypted and needs a password to be opened");
    // The encrypted PDF leaves no gap, so from there on results and selection are one apart:
    // result 2 is two-columns.pdf, the fourth document selected.
    ASSERT_EQ(document.results.files.size(), 4u);
    EXPECT_EQ(Keyphrases(1), Keyphrases(0)) << "the ODT holds the DOCX's text";
    // A heading is a paragraph of its own: no phrase runs on from it into the text after it.
    EXPECT_EQ(Keyphrases(0), Strings{"Indexing Report"});
    EXPECT_EQ(Keyphrases(2), Strings{"Column Papers"});
    // A document in which nothing is found still counts as a result and still gets its keyphrase
    // file.
    EXPECT_EQ(Keyphrases(3), Strings{});
    EXPECT_EQ(ReadWholeFile(outputs + "/report_keyphrase.txt"), KeyphraseFileOf(0));
    EXPECT_EQ(ReadWholeFile(outputs + "/report.odt_keyphrase.txt"), KeyphraseFileOf(1)) << "the name report.docx holds";
    EXPECT_EQ(ReadWholeFile(outputs + "/two-columns_keyphrase.txt"), KeyphraseFileOf(2));
    EXPECT_EQ(ReadWholeFile(outputs + "/book_keyphrase.txt"), KeyphraseFileOf(3));
}

TEST_F(ExtractionCommand, ALateThesaurusReadIsInPlaceBeforeTheFirstDocumentIsWeighed)
{
    for (const unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        document.selectedDocuments = {Document("a.txt", "Data mining."), Document("b.txt", "Web page.")};
        services.analysisThreads = threads;
        int reads = 0;
        // The callback stands for a thesaurus that is read only once the run has begun. It fills
        // both the document's thesaurus and the fake, and what it supplies must already count for
        // the first document.
        services.readThesaurus = [&](CKorvelDoc& reading) {
            ++reads;
            // On the second pass the results of the first are still in the document when Run is
            // called, so this also shows that they are cleared before the read.
            EXPECT_TRUE(reading.results.files.empty()) << "nothing is weighed before the read";
            reading.thesaurus.keyphrases = {{"s", 1.0, "data mining"}};
            thesaurus.phrases = {{"Web page", 0.5}};
        };
        ASSERT_EQ(Run(), ExtractionOutcome::Finished);
        // One read for the whole run, not one per thread or per document.
        EXPECT_EQ(reads, 1);
        ASSERT_EQ(document.results.files.size(), 2u);
        // The thesaurus holds "data mining" and the document says "Data mining": case doesn't make
        // a phrase new. "Web page" is not among the thesaurus keyphrases and so becomes the one
        // pending phrase.
        EXPECT_FALSE(document.results.files[0]->keyphrases.at(0)->isNew) << "the phrase read late is known";
        EXPECT_TRUE(document.results.files[1]->keyphrases.at(0)->isNew);
        ASSERT_EQ(document.pending.newPhrases.size(), 1u);
        EXPECT_EQ(document.pending.newPhrases[0].text, "Web page");
    }
}

TEST_F(ExtractionCommand, NoDocumentsIsAWarningAndKeepsPendingPhrases)
{
    document.pending.newPhrases = {{{"/x"}, "pending"}};
    document.pending.userPhrases = {"user"};
    EXPECT_EQ(Run(), ExtractionOutcome::NotStarted);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "No document !\n\nYou should select documents first From 'Setting->Select Documents...'");
    EXPECT_EQ(prompts.messages[0].caption, "Warning");
    // A run that doesn't start treats the two kinds of pending phrases differently: the new
    // phrases stay, the user's phrases are cleared.
    EXPECT_EQ(document.pending.newPhrases.size(), 1u);
    EXPECT_TRUE(document.pending.userPhrases.empty());
    EXPECT_TRUE(LogLines().empty());
    EXPECT_FALSE(document.modified);
}

TEST_F(ExtractionCommand, KeepingTheVocabularysConceptsAloneNeedsAVocabulary)
{
    document.selectedDocuments = {Document("a.txt", "Data mining.")};
    // With this setting and no vocabulary, no phrase could be kept, so the run is refused before
    // anything is logged.
    document.settings.vocabularyOnly = 1;
    EXPECT_EQ(Run(), ExtractionOutcome::NotStarted);
    EXPECT_EQ(prompts.MessageTexts(), Strings{kNoVocabularyToKeep});
    EXPECT_TRUE(LogLines().empty());

    thesaurus.dictionary = &dictionary;
    // One concept with an English label is enough. The label is in small letters and still matches
    // "Data mining" in the document.
    thesaurus.vocabulary.emplace().Entry("urn:dm").labels = {{LabelRole::Preferred, "en", "data mining", ""}};
    EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    EXPECT_EQ(Keyphrases(0), Strings{"Data mining"});
}

TEST_F(ExtractionCommand, MergingInflectedFormsMakesOneKeyphraseOfAPhrasesForms)
{
    // "services" read as a noun of its own, as the tagger reads some plurals
    dictionary.Add("services", CFixedDictionary::Readings("n"));
    dictionary.Add("service", CFixedDictionary::Readings("n"));
    // "Web services" occurs twice and "web service" once. Without merging, both are listed in the
    // order they appear; with merging they become one keyphrase, named after the form that was
    // counted twice.
    document.selectedDocuments = {Document("a.txt", "Web services run. A web service runs. Web services wait.")};
    EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    EXPECT_EQ(Keyphrases(0), (Strings{"Web services", "web service"}));

    document.results = {};
    document.settings.mergeInflectedForms = 1;
    EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    EXPECT_EQ(Keyphrases(0), Strings{"Web services"}) << "in the form written most often";
}

TEST_F(ExtractionCommand, CancellingOnTheFirstDocumentStillLogs)
{
    document.selectedDocuments = {Document("a.txt", "Data mining."), Document("b.txt", "Web page.")};
    // The cancel arrives at the advance for the first document, before its keyphrases are
    // committed, so there are no results. The run still counts as finished and writes both of its
    // log lines.
    prompts.cancelAtAdvance = 1;
    EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    EXPECT_TRUE(document.results.files.empty());
    EXPECT_EQ(prompts.MessageTexts(), Strings{"Progress Cancelled"});
    EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(ExtractionCommand, WithAnalysisThreadsProgressStillAdvancesPerDocumentAndCancelStopsBetweenDocuments)
{
    for (int i = 0; i < 6; ++i)
        document.selectedDocuments.push_back(Document("d" + std::to_string(i) + ".txt", "Data mining."));
    services.analysisThreads = 3;
    // Progress advances before a document is committed. Advances 1 and 2 are followed by their
    // commits and the third brings the cancel, which gives three advance events but two results.
    // Documents that other threads have already analysed are dropped.
    prompts.cancelAtAdvance = 3;
    EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    EXPECT_EQ(document.results.files.size(), 2u) << "the documents before the cancel are committed, no more";
    EXPECT_EQ(std::count(prompts.progressEvents.begin(), prompts.progressEvents.end(), "advance"), 3);
    EXPECT_EQ(prompts.MessageTexts(), Strings{"Progress Cancelled"});
    EXPECT_EQ(ExtractionStatus(document, tally), "Cancelled after 2 of 6 documents");
}

TEST_F(ExtractionCommand, UnreadableDocumentsArePassedOver)
{
    const std::string missing = (documents.Path() / "gone.txt").string();
    document.selectedDocuments = {missing, Document("b.txt", "Web page.")};
    EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    EXPECT_EQ(prompts.MessageTexts(), Strings{"Can't open :" + missing + ": No such file or directory"});
    // The first number counts the documents gone through, including the one that failed; the
    // keyphrases come from the other.
    EXPECT_EQ(ExtractionStatus(document, tally), "Extracted 2 documents: 1 keyphrase, 1 new; 1 failed");
    ASSERT_EQ(document.results.files.size(), 1u);
    EXPECT_EQ(Keyphrases(0), Strings{"Web page"});
}

TEST_F(ExtractionCommand, DatabaseFailureAbandonsTheRunWithTheDriversText)
{
    document.selectedDocuments = {Document("a.txt", "Data mining.")};
    thesaurus.failing = true;
    EXPECT_EQ(Run(), ExtractionOutcome::Abandoned);
    EXPECT_EQ(prompts.MessageTexts(), Strings{"[unixODBC]connection lost"});
    // Not even "Search Local Document" is logged, so an abandoned run leaves no trace in the log.
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(prompts.progressEvents.back(), "close") << "the progress window goes away";
    EXPECT_FALSE(document.modified) << "an abandoned run has no results to save";
}

TEST_F(ExtractionCommand, AFullDiskUnderTheLogIsReportedAndTheResultsKept)
{
    document.selectedDocuments = {Document("a.txt", "Data mining.")};
    // 98 characters and the line end make a log of exactly 100 bytes.
    ASSERT_TRUE(log_.Write(std::string(98, '-')));
    {
        // Room for the keyphrase file, not for the log's next line.
        const CFileSizeLimit full(100 + 10);
        EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    }
    // One message is expected, although a run has two lines to log.
    EXPECT_EQ(prompts.MessageTexts(), Strings{"Cannot write the action log " + log_.File().string()});
    EXPECT_EQ(ReadWholeFile(log_.File()), std::string(98, '-') + "\r\n") << "no torn line";
    // The log is the last concern: a failure there takes back neither the results nor the
    // keyphrase file.
    EXPECT_EQ(Keyphrases(0), Strings{"Data mining"});
    EXPECT_EQ(ReadWholeFile(documents.Path() / "keyphrase_outputs/a_keyphrase.txt"),
              "ORIGINAL FILE NAME: a.txt\r\n\r\n\r\nKey Phrases: \r\n--------------\r\nData mining\r\n");
}

TEST_F(ExtractionCommand, DocumentsSharingAKeyphraseFileNameEachKeepTheirOwnFile)
{
    const std::string report = Document("report.txt", "Data mining.");
    const std::string page = Document("report.html", "<body><p>Web page.</p>");
    const std::string bare = Document("report", "Page data.");
    const std::string dotted = Document("report.html.txt", "Mining data.");  // its own name is page's other one
    const std::string outputs = (documents.Path() / "keyphrase_outputs/").string();
    const struct {
        std::string document;
        std::string file;
    } owners[] = {
        {report, "report_keyphrase.txt"},
        {page, "report.html_keyphrase.txt"},
        {bare, "report_2_keyphrase.txt"},
        {dotted, "report.html.txt_keyphrase.txt"},
    };
    // Each message names the document that holds the first choice, which for the last one is
    // report.html and not report.txt.
    const Strings told = {
        "The keyphrase file " + outputs + "report_keyphrase.txt holds the keyphrases of " + report + "; those of " +
            page + " are written to " + outputs + "report.html_keyphrase.txt",
        "The keyphrase file " + outputs + "report_keyphrase.txt holds the keyphrases of " + report + "; those of " +
            bare + " are written to " + outputs + "report_2_keyphrase.txt",
        "The keyphrase file " + outputs + "report.html_keyphrase.txt holds the keyphrases of " + page + "; those of " +
            dotted + " are written to " + outputs + "report.html.txt_keyphrase.txt",
    };
    // Names are given out in the order of selection, so three threads must lead to the same owners
    // and messages as one.
    for (const unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        // Emptied for each pass, or files from the pass before could hide one that wasn't written.
        std::filesystem::remove_all(outputs);
        prompts.messages.clear();
        tally = {};
        document.selectedDocuments = {report, page, bare, dotted};
        services.analysisThreads = threads;
        ASSERT_EQ(Run(), ExtractionOutcome::Finished);
        ASSERT_EQ(document.results.files.size(), 4u);
        for (std::size_t i = 0; i < std::size(owners); ++i) {
            SCOPED_TRACE(owners[i].file);
            ASSERT_EQ(document.results.files[i]->path, owners[i].document);
            EXPECT_EQ(ReadWholeFile(outputs + owners[i].file), KeyphraseFileOf(i));
        }
        // Four files for four documents, so no half-written ".saving" file has stayed behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outputs), {}), 4) << "nothing else is left";
        EXPECT_EQ(prompts.MessageTexts(), told);
        EXPECT_EQ(tally.renamedFiles, 3u);
        EXPECT_TRUE(tally.failedDocuments.empty());
    }
}

TEST_F(ExtractionCommand, AKeyphraseFileThatCannotBeWrittenSaysWhyAndTheRunGoesOn)
{
    // Keyphrase files are written beside "<name>.saving" and renamed into place.
    const struct {
        std::string inTheWay;
        std::string cause;
    } cases[] = {
        {"keyphrase_outputs", "Not a directory"},
        {"keyphrase_outputs/a_keyphrase.txt/x", "Is a directory"},
        {"keyphrase_outputs/a_keyphrase.txt.saving/x", "Is a directory"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.inTheWay);
        // A new folder for each row, so that one obstacle doesn't add to the next. b.txt lives in
        // the other folder, where writing works.
        const CTempFolder blocked;
        blocked.Write(row.inTheWay, "in the way");
        const std::string unwritable = blocked.Write("a.txt", "Data mining.").string();
        const std::string missing = (documents.Path() / "gone.txt").string();
        const std::string fine = Document("b.txt", "Web page.");
        for (const unsigned threads : {1u, 3u}) {
            SCOPED_TRACE(threads);
            prompts.messages.clear();
            tally = {};
            document.selectedDocuments = {unwritable, missing, fine};
            services.analysisThreads = threads;
            ASSERT_EQ(Run(), ExtractionOutcome::Finished);
            // Messages and failed documents keep the order of selection with one thread and with
            // three.
            EXPECT_EQ(prompts.MessageTexts(),
                      (Strings{"Cannot write the keyphrase file " + KeyphraseFilePath(unwritable) + ": " + row.cause,
                               "Can't open :" + missing + ": No such file or directory"}));
            EXPECT_EQ(tally.failedDocuments, (Strings{unwritable, missing}));
            ASSERT_EQ(document.results.files.size(), 2u) << "the keyphrases found stay in the results";
            // The document that couldn't be written keeps its result at index 0, while the missing
            // one has none, so b.txt is at index 1.
            EXPECT_EQ(ReadWholeFile(KeyphraseFilePath(fine)), KeyphraseFileOf(1));
        }
    }
}

TEST_F(ExtractionCommand, MatchingQueryNeedsUsableQueryWords)
{
    document.selectedDocuments = {Document("a.txt", "Data mining.")};
    // In this style the run needs a query with at least one usable word. Both rows run against the
    // same document, and the query alone decides the message.
    document.indexingStyle = 2;
    // As exceptions, "of" and "the" don't count as meaningful terms, so a query made of them has
    // words but nothing to match.
    dictionary.AddException("of");
    dictionary.AddException("the");
    const struct {
        std::string query;
        std::string message;
    } cases[] = {
        {"", "No query!\n\nPlease input your query first"},
        {"of the", "Query does not have noun phrase or single meaningful term,\n Please choose query again."},
    };
    for (const auto& row : cases) {
        prompts.messages.clear();
        document.query = row.query;
        EXPECT_EQ(Run(), ExtractionOutcome::Finished);
        EXPECT_EQ(prompts.MessageTexts(), Strings{row.message});
    }
    // Two runs with two lines each: a query that can't be used ends the run as finished, not as
    // abandoned.
    EXPECT_EQ(LogLines().size(), 4u) << "the command still logs";
}

TEST_F(ExtractionCommand, DownloadedPagesFillTheTermIndex)
{
    document.sourceMode = 2;
    document.selectedDocuments = {"http://a", "http://b", "http://c"};
    document.searchKeywords = {"web"};
    document.indexingStyle = 1;
    program.Write("temp/H0.html", "<body><p>Data mining.</p><p>Web.</p><p>Page.</p>");
    program.Write("temp/H2.html", "<body><p>Data mining.</p>");  // H1 is missing and passed over
    EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    // "Data mining" has two words and stays. "Web" stays because it is the keyword "web" in
    // another case, and "Page" goes.
    ASSERT_EQ(document.termIndex.Terms().size(), 2u) << "one-word terms go unless they are search keywords";
    EXPECT_EQ(document.termIndex.Terms()[0]->Name(), "Data mining");
    EXPECT_EQ(document.termIndex.Terms()[0]->DocumentCount(), 2);
    EXPECT_EQ(document.termIndex.Terms()[1]->Name(), "Web");
    EXPECT_EQ(LogLines().size(), 1u) << "only \"Index Done\" for downloaded pages";

    // A term must occur in more documents than this number. "Data mining" is on two pages and
    // stays; "Web" is on one and goes, although it is a search keyword.
    document.minDocumentCount = 1;
    EXPECT_EQ(Run(), ExtractionOutcome::Finished);
    ASSERT_EQ(document.termIndex.Terms().size(), 1u) << "terms of a single page are pruned";
}

}  // namespace

namespace {

TEST(StatusTexts, CountsGroupTheirThousands)
{
    // 999 and 1000 lie on either side of the first comma, 999999 and 1234567 around the second.
    // 1204 shows that a zero inside a group is kept.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1204, "1,204"}, {999999, "999,999"}, {1234567, "1,234,567"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(GroupedNumber(count), text);
    EXPECT_EQ(ThesaurusUpdateStatus(ThesaurusGrowth{120, 3100}), "Thesaurus updated: 120 phrases, 3,100 words written");
    // The noun follows its own count, so "1 result" stands beside "0 pages". Without a third
    // argument the part about stored pages is left out.
    EXPECT_EQ(SearchStatus("Google", 10, 10), "Google: 10 results, 10 pages stored");
    EXPECT_EQ(SearchStatus("NCBI", 1, 0), "NCBI: 1 result, 0 pages stored");
    EXPECT_EQ(SearchStatus("Google", 1), "Google: 1 result");
}

}  // namespace

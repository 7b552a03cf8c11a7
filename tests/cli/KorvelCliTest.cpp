#include "support/RunKorvel.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(KorvelCli, PhrasesPrintsCandidatesWithBasesAndTags)
{
    const CTempFolder folder;
    const auto file = folder.Write("doc.txt", "Data mining systems are useful.\r\nDr. Smith agreed.");
    const KorvelRun run = RunKorvel("phrases " + file.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Data mining system\tData mining system\tNoun Noun N(Plural)");
    EXPECT_EQ(run.err, "");

    EXPECT_EQ(RunKorvel("phrases", "Data mining systems are useful.").out, run.out.substr(0, run.out.find('\n') + 1))
        << "standard input is read when no file is named";
}

TEST(KorvelCli, TagPrintsOneWordALineAndABlankLineBetweenSentences)
{
    const KorvelRun run = RunKorvel("tag", "Systems run. Fine!");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Systems\tN(Plural)\nrun\tVerb\n.\tPUNC.\n\nFine\tAdj\n!\tPUNC.\n\n");
}

TEST(KorvelCli, BadInputIsReportedAndTheRestStillRead)
{
    const CTempFolder folder;
    const auto good = folder.Write("good.txt", "Data mining.");
    const auto binary = folder.Write("image.png", std::string("\x89PNG\0\0\0", 7));
    const KorvelRun run = RunKorvel("phrases " + (folder.Path() / "missing.txt").string() + " " + folder.Path().string() +
                           " " + binary.string() + " " + good.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("missing.txt: no such file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": is a folder, not a document"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("image.png: binary data, not a text document"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "Data mining\tData mining\tNoun Noun\n");
}

TEST(KorvelCli, HelpAndUsageErrors)
{
    const struct {
        std::string args;
        int exitCode;
        std::string_view inOutput;
    } cases[] = {
        {"--help", 0, "Commands:"},
        {"phrases --help", 0, "usage: korvel phrases [FILE...]"},
        {"tag -h", 0, "usage: korvel tag [FILE...]"},
        {"", 2, "usage: korvel COMMAND"},
        {"frobnicate", 2, "unknown command 'frobnicate'"},
        {"phrases --bogus", 2, "unknown option '--bogus'"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.args);
        const KorvelRun run = RunKorvel(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_NE((run.out + run.err).find(row.inOutput), std::string::npos) << run.out << run.err;
    }
}

}  // namespace

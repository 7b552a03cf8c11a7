#include "platform/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace {

struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

/// Runs the korvel program beside the tests with `args` (shell words) and `input` on its stdin.
CommandRun Korvel(const std::string& args, std::string_view input = "")
{
    const CTempFolder io;
    const auto in = io.Write("in", input);
    const auto out = io.Path() / "out";
    const auto err = io.Path() / "err";
    const std::string command = (ProgramDirectory() / "korvel").string() + " " + args + " <" + in.string() +
                                " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out).value_or(""),
            ReadWholeFile(err).value_or("")};
}

TEST(KorvelCli, PhrasesPrintsCandidatesWithBasesAndTags)
{
    const CTempFolder folder;
    const auto file = folder.Write("doc.txt", "Data mining systems are useful.\r\nDr. Smith agreed.");
    const CommandRun run = Korvel("phrases " + file.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Data mining system\tData mining system\tNoun Noun N(Plural)");
    EXPECT_EQ(run.err, "");

    EXPECT_EQ(Korvel("phrases", "Data mining systems are useful.").out, run.out.substr(0, run.out.find('\n') + 1))
        << "standard input is read when no file is named";
}

TEST(KorvelCli, TagPrintsOneWordALineAndABlankLineBetweenSentences)
{
    const CommandRun run = Korvel("tag", "Systems run. Fine!");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Systems\tN(Plural)\nrun\tVerb\n.\tPUNC.\n\nFine\tAdj\n!\tPUNC.\n\n");
}

TEST(KorvelCli, BadInputIsReportedAndTheRestStillRead)
{
    const CTempFolder folder;
    const auto good = folder.Write("good.txt", "Data mining.");
    const auto binary = folder.Write("image.png", std::string("\x89PNG\0\0\0", 7));
    const CommandRun run = Korvel("phrases " + (folder.Path() / "missing.txt").string() + " " + folder.Path().string() +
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
        const CommandRun run = Korvel(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_NE((run.out + run.err).find(row.inOutput), std::string::npos) << run.out << run.err;
    }
}

}  // namespace

// Several `korvel extract --update-thesaurus` at once on one thesaurus, against the SQLite and the
// PostgreSQL test data sources (started by the ctest database fixture): every phrase a process
// announces as new is in the thesaurus afterwards, no keyword or phrase is stored twice, and the
// weights are those a serial recalculation of the final rows gives. And an update whose database
// restarts under it writes nothing and keeps what it was to write.
//
// The suite runs one round of 2, 4 and 8 writers of three documents each; scripts/faults runs more
// rounds of longer corpora through KORVEL_WRITER_ROUNDS and KORVEL_WRITER_DOCUMENTS.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/ThesaurusUpdateCommand.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "platform/Files.h"
#include "platform/Odbc.h"
#include "platform/Ports.h"
#include "support/ConcurrentWriters.h"
#include "support/EnvironmentSetting.h"
#include "support/RunKorvel.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusSchema.h"

namespace {

class ConcurrentUpdates : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!std::getenv("ODBCSYSINI")) FAIL() << "run through ctest, which starts the test databases";
    }

    std::string Connection() const { return ConnectionStringFor(GetParam()); }

    void EmptyTables() const
    {
        COdbcConnection database(Connection());
        database.Execute("drop table if exists keyword_table");
        database.Execute("drop table if exists keyphrase_table");
        CreateThesaurusTables(database);
    }
};

TEST_P(ConcurrentUpdates, EveryAnnouncedPhraseIsKeptOnceWhateverTheNumberOfWriters)
{
    const int rounds = EnvironmentSetting("KORVEL_WRITER_ROUNDS", 1);
    const int documents = EnvironmentSetting("KORVEL_WRITER_DOCUMENTS", 3);
    for (int run = 0; run < 3 * rounds; ++run) {  // each round: 2, 4 and 8 writers
        const int round = run / 3;
        const int writers = 2 << (run % 3);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(writers) + " writers");
        EmptyTables();
        const CTempFolder folder;
        for (int writer = 0; writer < writers; ++writer)
            for (int document = 0; document < documents; ++document)
                folder.Write("corpus" + std::to_string(writer) + "/d" + std::to_string(document) + ".txt",
                             GeneratedDocument(static_cast<std::uint32_t>((round * 100 + writer) * 1000 + document)));

        std::vector<std::thread> processes;
        std::vector<int> statuses(static_cast<std::size_t>(writers));
        for (int writer = 0; writer < writers; ++writer)
            processes.emplace_back([&, writer] {
                const std::string name = std::to_string(writer);
                const std::string command = (ProgramDirectory() / "korvel").string() +
                                            " extract --json --update-thesaurus --top 30 -j 1 --dsn " + GetParam() +
                                            " " + (folder.Path() / ("corpus" + name)).string() + " >" +
                                            (folder.Path() / ("out" + name)).string() + " 2>" +
                                            (folder.Path() / ("err" + name)).string();
                statuses[static_cast<std::size_t>(writer)] = std::system(command.c_str());
            });
        for (std::thread& process : processes) process.join();

        std::vector<std::string> announced;
        for (int writer = 0; writer < writers; ++writer) {
            const std::string name = std::to_string(writer);
            const int status = statuses[static_cast<std::size_t>(writer)];
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << ReadWholeFile(folder.Path() / ("err" + name)).value_or("");
            for (std::string& phrase : AnnouncedPhrases(ReadWholeFile(folder.Path() / ("out" + name)).value_or("")))
                announced.push_back(std::move(phrase));
        }
        ASSERT_FALSE(announced.empty());

        ExpectMergedThesaurus(Connection(), announced, WordWeightRule{});
    }
}

TEST(DatabaseRestart, AnUpdateCutOffByARestartWritesNothingAndKeepsItsPendingPhrases)
{
    const char* odbc = std::getenv("ODBCSYSINI");
    if (!odbc) FAIL() << "run through ctest, which starts the test databases";
    const std::string connection = ConnectionStringFor("KorvelTest_PG");
    {
        COdbcConnection database(connection);
        database.Execute("drop table if exists keyword_table");
        database.Execute("drop table if exists keyphrase_table");
        CreateThesaurusTables(database);
        database.Execute("insert into keyword_table values ('kept', 1)");
    }
    // Another writer holds the lock, so the update is waiting when the server restarts under both.
    COdbcConnection other(connection);
    other.BeginTransaction();
    other.Execute("lock table keyword_table, keyphrase_table in share row exclusive mode");

    ThesaurusCaches thesaurus;
    thesaurus.complete = LoadThesaurusCaches(connection, thesaurus.keywords, thesaurus.keyphrases);
    PendingPhrases pending;
    pending.newPhrases = {{{"/a.txt"}, "new phrase"}};
    CScriptedPrompts prompts;
    bool updated = true;
    std::thread update(
        [&] { updated = RunThesaurusUpdate(thesaurus, pending, ExtractionSettings{}, connection, prompts, 30); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string server = ReadWholeFile(std::filesystem::path(odbc).parent_path() / "pg-dir").value_or("");
    const std::string restart =
        "runuser -u postgres -- $(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)/pg_ctl -D " +
        server.substr(0, server.find('\n')) + "/data -m fast -w restart >/dev/null";
    ASSERT_EQ(std::system(restart.c_str()), 0);
    update.join();

    EXPECT_FALSE(updated);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(pending.newPhrases.size(), 1u) << "the pending phrase is kept for the next update";
    // Read by a process of its own: this one's connection pool still holds connections the restart cut.
    EXPECT_EQ(RunKorvel("thesaurus list --dsn KorvelTest_PG").out,
              "keyword_table: 1 rows\n1.0000\tkept\nkeyphrase_table: 0 rows\n");
}

INSTANTIATE_TEST_SUITE_P(Drivers, ConcurrentUpdates, ::testing::Values("KorvelTest_SQLite", "KorvelTest_PG"),
                         [](const auto& info) { return info.param.substr(info.param.find('_') + 1); });

}  // namespace

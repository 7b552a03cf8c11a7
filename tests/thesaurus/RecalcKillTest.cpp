// `korvel thesaurus recalc` killed (SIGKILL) at random points of its run, against the SQLite and the
// PostgreSQL test data sources (started by the ctest database fixture): after every kill both
// tables hold wholly the rows from before the recalculation or wholly those after it.
//
// The suite kills a few runs over a small thesaurus. scripts/faults runs the full set through
// KORVEL_KILLS, KORVEL_KILL_THESAURUS_SIZE and KORVEL_KILL_SEED.

#include "platform/Files.h"
#include "platform/Odbc.h"
#include "support/EnvironmentSetting.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusSchema.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

/// `size` words, a seventh of them capitalised, and `size` phrases of two to four of them, all
/// weighing 0: text and weights that a recalculation changes.
void FillThesaurus(COdbcConnection& database, int size, std::mt19937& random)
{
    std::vector<std::string> words;
    for (int i = 0; i < size; ++i) words.push_back((i % 7 ? "word" : "Word") + std::to_string(i));
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    database.BeginTransaction();
    COdbcStatement word = database.Prepare("insert into keyword_table(keyword, weight) values (?, 0)");
    for (const std::string& text : words) {
        word.SetText(1, text);
        word.Execute();
    }
    COdbcStatement phrase = database.Prepare("insert into keyphrase_table(keyphrase, weight, type) values (?, 0, ?)");
    for (int i = 0; i < size; ++i) {
        std::string text = words[pick(random)];
        for (int more = 1 + static_cast<int>(random() % 3); more > 0; --more) text += " " + words[pick(random)];
        phrase.SetText(1, text);
        phrase.SetText(2, i % 5 ? "s" : "u");
        phrase.Execute();
    }
    database.Commit();
}

/// Both tables' row counts and a hash (FNV-1a) of their rows in sorted order: a rewrite may
/// store the same rows in another order.
std::string TablesDigest(const std::string& connection)
{
    std::vector<CThesaurusWord> words;
    std::vector<CThesaurusPhrase> phrases;
    ReadThesaurusTables(connection, words, phrases);
    std::vector<std::string> rows;
    char weight[32];
    for (const CThesaurusWord& word : words) {
        std::snprintf(weight, sizeof weight, "%.17g", word.weight);
        rows.push_back("w\t" + word.keyword + "\t" + weight);
    }
    for (const CThesaurusPhrase& phrase : phrases) {
        std::snprintf(weight, sizeof weight, "%.17g", phrase.weight);
        rows.push_back("p\t" + phrase.keyphrase + "\t" + weight + "\t" + phrase.type);
    }
    std::sort(rows.begin(), rows.end());
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::string& row : rows)
        for (const char byte : row + "\n") hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    char digest[128];
    std::snprintf(digest, sizeof digest, "%zu words, %zu phrases, rows hash %016llx", words.size(), phrases.size(),
                  static_cast<unsigned long long>(hash));
    return digest;
}

/// Starts `korvel thesaurus recalc` on the data source, its output thrown away.
pid_t StartRecalc(const std::string& dataSource)
{
    const std::string program = (ProgramDirectory() / "korvel").string();
    std::vector<std::string> args = {program, "thesaurus", "recalc", "--dsn", dataSource};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failure = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? pid : -1;
}

/// The wait status of the run.
int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

/// Whether a run was killed inside its rewrite transaction. SQLite's rollback journal outlives a
/// writer killed inside its transaction. A PostgreSQL server shows a connection's transaction
/// until it sees the connection go, so it is asked just before the kill.
class CRewriteProbe {
public:
    explicit CRewriteProbe(COdbcConnection& database) : database_(database)
    {
        if (database.DbmsName() != "SQLite") return;
        COdbcStatement file = database.Prepare("select file from pragma_database_list where name = 'main'");
        file.Execute();
        if (file.Fetch()) journal_ = file.Text(1) + "-journal";
    }

    bool OpenBeforeKill() { return journal_.empty() && OtherTransactions() > 0; }

    /// Also waits, with PostgreSQL, until the server has ended the killed run's transaction, so that
    /// the next run is asked about alone.
    bool OpenAfterKill()
    {
        if (!journal_.empty()) return std::filesystem::exists(journal_);
        for (const auto end = Clock::now() + std::chrono::seconds(10); OtherTransactions() > 0 && Clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return false;
    }

private:
    int OtherTransactions()
    {
        COdbcStatement open = database_.Prepare(
            "select count(*) from pg_stat_activity where datname = current_database() and pid <> pg_backend_pid() "
            "and xact_start is not null");
        open.Execute();
        return open.Fetch() ? static_cast<int>(open.Double(1)) : 0;
    }

    COdbcConnection& database_;
    std::string journal_;
};

class RecalcKills : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!std::getenv("ODBCSYSINI")) FAIL() << "run through ctest, which starts the test databases";
    }

    std::string Connection() const { return ConnectionStringFor(GetParam()); }

    /// Puts the rows from before the recalculation back.
    void Restore(COdbcConnection& database)
    {
        database.BeginTransaction();
        database.Execute("delete from keyword_table");
        database.Execute("delete from keyphrase_table");
        database.Execute("insert into keyword_table select * from keyword_before");
        database.Execute("insert into keyphrase_table select * from keyphrase_before");
        database.Commit();
    }
};

TEST_P(RecalcKills, TablesAreWhollyOldOrWhollyNewAfterEveryKill)
{
    const int size = EnvironmentSetting("KORVEL_KILL_THESAURUS_SIZE", 3000);
    const int kills = EnvironmentSetting("KORVEL_KILLS", 6);
    std::mt19937 random(static_cast<unsigned>(EnvironmentSetting("KORVEL_KILL_SEED", 13)));
    const auto started = Clock::now();

    COdbcConnection database(Connection());
    for (const char* table : {"keyword_table", "keyphrase_table", "keyword_before", "keyphrase_before"})
        database.Execute(std::string("drop table if exists ") + table);
    CreateThesaurusTables(database);
    FillThesaurus(database, size, random);
    database.Execute("create table keyword_before as select * from keyword_table");
    database.Execute("create table keyphrase_before as select * from keyphrase_table");
    const std::string before = TablesDigest(Connection());

    const auto runStart = Clock::now();
    const pid_t whole = StartRecalc(GetParam());
    ASSERT_GT(whole, 0);
    const int status = WaitFor(whole);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an undisturbed recalc succeeds";
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - runStart);
    const std::string after = TablesDigest(Connection());
    ASSERT_NE(after, before) << "the recalculation changes the tables";
    Restore(database);

    CRewriteProbe probe(database);
    std::uniform_int_distribution<long long> delay(0, runTime.count());
    int landedOld = 0, landedNew = 0, finishedFirst = 0, inRewrite = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const std::chrono::microseconds wait(delay(random));
        const pid_t run = StartRecalc(GetParam());
        ASSERT_GT(run, 0);
        std::this_thread::sleep_for(wait);
        const bool rewriting = probe.OpenBeforeKill();
        ::kill(run, SIGKILL);
        const int killed = WaitFor(run);
        if (!WIFSIGNALED(killed)) {
            ++finishedFirst;
            EXPECT_TRUE(WIFEXITED(killed) && WEXITSTATUS(killed) == 0) << "kill " << kill;
        }
        inRewrite += probe.OpenAfterKill() || rewriting;
        const std::string digest = TablesDigest(Connection());
        if (digest == before) {
            ++landedOld;
            continue;
        }
        if (digest == after)
            ++landedNew;
        else
            ADD_FAILURE() << "kill " << kill << " after " << wait.count() << " us left " << digest
                          << "\nbefore: " << before << "\nafter: " << after;
        Restore(database);
    }
    // A writer killed while it holds the thesaurus's lock holds it no more: the next one goes on
    // at once instead of waiting out the other's time.
    const pid_t holder = StartRecalc(GetParam());
    ASSERT_GT(holder, 0);
    for (const auto end = Clock::now() + std::chrono::seconds(10); !probe.OpenBeforeKill() && Clock::now() < end;)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ::kill(holder, SIGKILL);
    WaitFor(holder);
    const auto next = Clock::now();
    const int nextStatus = WaitFor(StartRecalc(GetParam()));
    EXPECT_TRUE(WIFEXITED(nextStatus) && WEXITSTATUS(nextStatus) == 0) << "the writer after a killed one";
    EXPECT_LT(Clock::now() - next, std::chrono::seconds(30)) << "it did not wait for the killed writer's lock";

    for (const char* table : {"keyword_before", "keyphrase_before"})
        database.Execute(std::string("drop table ") + table);

    const auto seconds = [](Clock::duration span) { return std::chrono::duration<double>(span).count(); };
    std::cout << GetParam() << ": " << kills << " kills of recalc on " << size << " words x " << size
              << " phrases (one undisturbed run " << seconds(runTime) << " s): " << landedOld << " old, "
              << landedNew << " new (" << finishedFirst << " of them finished before the kill), " << inRewrite
              << " with the rewrite open; " << seconds(Clock::now() - started) << " s in all\n";
}

INSTANTIATE_TEST_SUITE_P(Drivers, RecalcKills, ::testing::Values("KorvelTest_SQLite", "KorvelTest_PG"),
                         [](const auto& info) { return info.param.substr(info.param.find('_') + 1); });

}  // namespace

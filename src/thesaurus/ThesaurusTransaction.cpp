#include "thesaurus/ThesaurusTransaction.h"

#include "platform/Errors.h"
#include "platform/Ports.h"
#include "thesaurus/ThesaurusSchema.h"

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRetryPause = std::chrono::milliseconds(200);

bool IsSqlite(COdbcConnection& database) { return database.DbmsName().find("SQLite") != std::string::npos; }

/// The SQLite driver waits for a lock as long as its data source's Timeout says, without a word:
/// the update asks with a short wait of its own, so that it can tell the user and be cancelled.
/// The connection string differs from the plain one, so the pool keeps this connection apart.
std::string WithShortLockWait(const std::string& connectionString)
{
    return connectionString + ";Timeout=" + std::to_string(kRetryPause.count());
}

COdbcConnection Connect(const std::string& connectionString)
{
    COdbcConnection database(connectionString);
    if (IsSqlite(database)) return COdbcConnection(WithShortLockWait(connectionString));
    // PostgreSQL's driver wraps every statement in a savepoint of its own unless told that a failed
    // statement may end the transaction, which the update rolls back on any failure anyway.
    return COdbcConnection(connectionString + ";Protocol=7.4-1");
}

/// Takes the write lock of both tables inside the open transaction, or false when another writer
/// holds it. SQLite locks the whole file at the first write; PostgreSQL locks the tables against
/// other writers, not readers.
bool TryLock(COdbcConnection& database, bool sqlite)
{
    try {
        if (sqlite)
            database.Execute("delete from keyword_table where 0 = 1");
        else
            database.Execute("lock table keyword_table, keyphrase_table in share row exclusive mode nowait");
        return true;
    } catch (const DatabaseError& error) {
        const std::string text = error.what();
        const bool taken = sqlite ? text.find("locked") != std::string::npos || text.find("busy") != std::string::npos
                                  : error.SqlState() == "55P03";
        if (!taken) throw;
        return false;
    }
}

}  // namespace

CThesaurusTransaction::CThesaurusTransaction(const std::string& connectionString, IProgress& progress,
                                             int waitSeconds)
    : database_(Connect(connectionString)), sqlite_(IsSqlite(database_))
{
    const auto deadline = Clock::now() + std::chrono::seconds(waitSeconds);
    bool told = false;
    for (;;) {
        database_.BeginTransaction();
        if (TryLock(database_, sqlite_)) return;
        database_.Rollback();
        if (!told) progress.Announce(kWaitingForAnotherUpdate);
        told = true;
        progress.PumpMessages(true);
        if (progress.IsCancelled())
            throw DatabaseError("The update of the thesaurus was cancelled while it waited for another one.", "");
        if (Clock::now() >= deadline)
            throw DatabaseError("Another update of the thesaurus did not end within " + std::to_string(waitSeconds) +
                                    (waitSeconds == 1 ? " second" : " seconds") +
                                    ". Nothing was written; try the update again once it has ended.",
                                "");
        std::this_thread::sleep_for(kRetryPause);
    }
}

void CThesaurusTransaction::RefillTables(const std::function<void(COdbcConnection&)>& fill)
{
    if (!sqlite_) {
        database_.Execute("truncate keyword_table, keyphrase_table");
        fill(database_);
        return;
    }
    database_.Execute("drop index if exists keyword_table_keyword");
    database_.Execute("drop index if exists keyphrase_table_keyphrase");
    database_.Execute("delete from keyword_table");
    database_.Execute("delete from keyphrase_table");
    fill(database_);
    CreateThesaurusIndexes(database_);
}

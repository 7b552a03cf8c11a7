#pragma once

#include "platform/Odbc.h"

#include <functional>
#include <string>

class IProgress;

/// A transaction on the thesaurus tables that keeps every other writer out until it ends, so that
/// the rows it reads are the rows it replaces: updates by several people or processes merge
/// instead of overwriting each other. Readers go on seeing the tables as they were committed.
/// It rolls back unless committed.
class CThesaurusTransaction {
public:
    /// Connects and waits for the transaction of any other writer to end, saying so once in the
    /// progress window (which may cancel the wait). Throws DatabaseError when the database fails,
    /// the wait is cancelled or it lasts longer than `waitSeconds`.
    CThesaurusTransaction(const std::string& connectionString, IProgress& progress, int waitSeconds);
    CThesaurusTransaction(const CThesaurusTransaction&) = delete;
    CThesaurusTransaction& operator=(const CThesaurusTransaction&) = delete;

    COdbcConnection& Database() { return database_; }
    /// Deletes every row of both tables and lets `fill` insert their new rows. PostgreSQL truncates
    /// them, which leaves no dead rows behind to slow the next update (its readers wait for the
    /// commit instead of reading the old rows); SQLite builds the text indexes afresh once the rows
    /// are in, faster than keeping them in order row by row.
    void RefillTables(const std::function<void(COdbcConnection&)>& fill);
    void Commit() { database_.Commit(); }

private:
    COdbcConnection database_;
    bool sqlite_;
};

/// What the user reads while an update waits for another.
inline constexpr const char* kWaitingForAnotherUpdate = "Waiting for another update of the thesaurus ...";

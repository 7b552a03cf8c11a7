/*
 * Wraps ODBC calls so that a failing return code becomes a DatabaseError built from the handle's
 * own diagnostics. A connection is allocated from one shared environment, prepares statements on
 * itself and hands each a copy of the data source name for messages. A statement is then used in
 * order: bind parameters, execute, fetch a row, read its columns. Bound values stay in the
 * statement's heap-allocated state, because the driver keeps their addresses and reads them at
 * execution. Destroy statements before their connection, since disconnecting frees the statement
 * handles that belong to it.
 */
#include "platform/Odbc.h"

#include "platform/Errors.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace {

/// The driver's diagnostics of a handle as the user reads them: the data source they concern,
/// then "[driver] message" per record, and what to do where the user can do something.
DatabaseError ErrorOf(SQLSMALLINT type, SQLHANDLE handle, std::string_view doing, std::string_view dataSource)
{
    std::string driverText;
    std::string state;
    SQLCHAR sqlState[6] = {};
    SQLINTEGER nativeError = 0;
    SQLCHAR text[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLSMALLINT length = 0;
    // Diagnostic records count from 1, and the first call that does not return SQL_SUCCESS ends
    // the loop, normally SQL_NO_DATA past the last record.
    for (SQLSMALLINT record = 1;
         SQLGetDiagRec(type, handle, record, sqlState, &nativeError, text, sizeof text, &length) == SQL_SUCCESS;
         ++record) {
        // The first record's SQLSTATE is kept for the caller and for the test below; later records
        // add only their text.
        if (state.empty()) state = reinterpret_cast<const char*>(sqlState);
        if (!driverText.empty()) driverText += "\n";
        driverText += reinterpret_cast<const char*>(text);
    }
    // A handle without diagnostics still gives a readable message, made from the step the caller
    // named.
    if (driverText.empty()) driverText = "The database failed while " + std::string(doing) + ".";
    if (dataSource.empty()) return DatabaseError(driverText, state);

    const std::string name(dataSource);
    std::string message = "Data source " + name + ": " + driverText;
    // IM002 is the driver manager's state for a data source name it cannot find.
    if (state == "IM002") {
        message = "Data source " + name + " not found: " + driverText +
                  ". Set one up (see README, The thesaurus database) or choose another with --dsn NAME, then run "
                  "korvel thesaurus init.";
    } else if (driverText.find("database is locked") != std::string::npos) {
        // SQLite's own words when another connection holds the lock past the busy time-out.
        message += ". Another program is using its database: close it (another brindlemark or korvel on " + name +
                   ", or a database tool) and try again.";
    }
    return DatabaseError(message, state);
}

// SQL_SUCCESS_WITH_INFO passes as success, but SQL_NO_DATA does not, so callers for whom "no data"
// is normal must filter it out first. Call this directly after the ODBC call, as the next call on
// the same handle replaces its diagnostics.
void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, std::string_view doing, std::string_view dataSource)
{
    if (!SQL_SUCCEEDED(rc)) throw ErrorOf(type, handle, doing, dataSource);
}

/// The data source a connection string names ("DSN=NAME;..."), to say in messages; "" when none.
std::string DataSourceOf(std::string_view connectionString)
{
    constexpr std::string_view kKey = "DSN=";
    for (std::size_t start = 0; start < connectionString.size();) {
        // Without a further semicolon, find gives npos and min turns that into the end of the
        // string; start then moves past the end and the loop stops.
        const std::size_t end = std::min(connectionString.find(';', start), connectionString.size());
        const std::string_view pair = connectionString.substr(start, end - start);
        // Keywords ignore case.
        const bool namesDataSource =
            pair.size() > kKey.size() && std::equal(kKey.begin(), kKey.end(), pair.begin(), [](char key, char c) {
                return std::toupper(static_cast<unsigned char>(c)) == key;
            });
        // "Driver=x;dsn=Books" gives "Books" from its second pair. A bare "DSN=" fails the size
        // test and counts as no name.
        if (namesDataSource) return std::string(pair.substr(kKey.size()));
        start = end + 1;
    }
    return {};
}

/// One ODBC environment for the process, made on first use.
SQLHENV Environment()
{
    // A static local is initialised once even when threads race here. If the initialiser throws,
    // nothing is stored and the next call tries again.
    static const SQLHENV environment = [] {
        SQLHENV handle = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
            throw DatabaseError("Cannot set up the ODBC environment.", "");
        // The version has to be declared before a connection is allocated from the environment;
        // the driver manager refuses the allocation otherwise.
        SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return handle;
    }();
    return environment;
}

// ODBC declares its input text as non-const, hence the cast. A string_view need not end in NUL, so
// pass its length along with the pointer.
SQLCHAR* Chars(std::string_view text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.data())); }

}  // namespace

// Owned through a unique_ptr, so moving a COdbcConnection leaves this state in place and the
// destructor below cleans up once.
struct COdbcConnection::Handles {
    std::string dataSource;  ///< named in messages
    SQLHDBC connection = SQL_NULL_HDBC;
    bool connected = false;
    bool inTransaction = false;

    ~Handles()
    {
        if (connected) {
            // The rollback comes first because SQLDisconnect refuses to close a connection with a
            // transaction open. Return codes are ignored here, since a destructor must not throw.
            if (inTransaction) SQLEndTran(SQL_HANDLE_DBC, connection, SQL_ROLLBACK);
            SQLSetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
            SQLDisconnect(connection);
        }
        if (connection != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection);
    }

    void Check(SQLRETURN rc, std::string_view doing) const
    {
        ::Check(rc, SQL_HANDLE_DBC, connection, doing, dataSource);
    }
};

struct COdbcStatement::Handle {
    std::string dataSource;  ///< named in messages
    SQLHSTMT statement = SQL_NULL_HSTMT;
    /// Parameter values live here between binding and execution.
    std::map<int, std::string> texts;
    // Map nodes do not move when other parameters are added, so the addresses given to
    // SQLBindParameter stay valid. A vector could reallocate and leave them dangling.
    std::map<int, double> doubles;
    std::map<int, SQLLEN> lengths;
    // Set once an execution has succeeded, so that the next one closes the old cursor first.
    bool open = false;

    ~Handle()
    {
        if (statement != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }

    void Check(SQLRETURN rc, std::string_view doing) const
    {
        ::Check(rc, SQL_HANDLE_STMT, statement, doing, dataSource);
    }
};

COdbcConnection::COdbcConnection(std::string_view connectionString) : handles_(std::make_unique<Handles>())
{
    handles_->dataSource = DataSourceOf(connectionString);
    const SQLHENV environment = Environment();
    // There is no connection handle to ask yet, so a failure is read from the environment.
    Check(SQLAllocHandle(SQL_HANDLE_DBC, environment, &handles_->connection), SQL_HANDLE_ENV, environment,
          "allocating a connection", handles_->dataSource);
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    handles_->Check(SQLDriverConnect(handles_->connection, nullptr, Chars(connectionString),
                                     static_cast<SQLSMALLINT>(connectionString.size()), out, sizeof out, &outLength,
                                     SQL_DRIVER_NOPROMPT),
                    "connecting");
    // Set only after the connect succeeded. If it threw, the destructor of Handles frees the
    // connection handle without rolling back or disconnecting.
    handles_->connected = true;
}

COdbcConnection::~COdbcConnection() = default;
COdbcConnection::COdbcConnection(COdbcConnection&&) noexcept = default;
COdbcConnection& COdbcConnection::operator=(COdbcConnection&&) noexcept = default;

void COdbcConnection::Execute(std::string_view sql)
{
    COdbcStatement statement = Prepare(sql);
    statement.Execute();
}

COdbcStatement COdbcConnection::Prepare(std::string_view sql)
{
    auto handle = std::make_unique<COdbcStatement::Handle>();
    handle->dataSource = handles_->dataSource;
    // A failed allocation leaves its diagnostics on the connection; from SQLPrepare on, errors are
    // read from the statement itself.
    handles_->Check(SQLAllocHandle(SQL_HANDLE_STMT, handles_->connection, &handle->statement),
                    "allocating a statement");
    handle->Check(SQLPrepare(handle->statement, Chars(sql), static_cast<SQLINTEGER>(sql.size())), "preparing");
    return COdbcStatement(std::move(handle));
}

std::string COdbcConnection::DbmsName()
{
    char name[256] = {};
    SQLSMALLINT length = 0;
    handles_->Check(SQLGetInfo(handles_->connection, SQL_DBMS_NAME, name, sizeof name, &length),
                    "asking for the database's name");
    return name;
}

void COdbcConnection::BeginTransaction()
{
    // ODBC has no call that begins a transaction: with autocommit off, the next statement starts
    // one.
    handles_->Check(SQLSetConnectAttr(handles_->connection, SQL_ATTR_AUTOCOMMIT,
                                      reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
                    "starting a transaction");
    handles_->inTransaction = true;
}

void COdbcConnection::Commit() { EndTransaction(true); }
void COdbcConnection::Rollback() { EndTransaction(false); }

void COdbcConnection::EndTransaction(bool commit)
{
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, handles_->connection, commit ? SQL_COMMIT : SQL_ROLLBACK);
    // When this throws, inTransaction stays true and autocommit stays off, so the caller can still
    // roll back, and otherwise the destructor does.
    handles_->Check(rc, commit ? "committing" : "rolling back");
    handles_->inTransaction = false;
    handles_->Check(SQLSetConnectAttr(handles_->connection, SQL_ATTR_AUTOCOMMIT,
                                      reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
                    "ending a transaction");
}

COdbcStatement::COdbcStatement(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
COdbcStatement::~COdbcStatement() = default;
COdbcStatement::COdbcStatement(COdbcStatement&&) noexcept = default;
COdbcStatement& COdbcStatement::operator=(COdbcStatement&&) noexcept = default;

void COdbcStatement::SetText(int index, std::string_view value)
{
    // The bound buffer must outlive this call, so the value is copied into the handle. Assigning a
    // new text may move the string's buffer, which is why each call binds again.
    std::string& text = handle_->texts[index] = std::string(value);
    SQLLEN& length = handle_->lengths[index] = static_cast<SQLLEN>(text.size());
    // The column size is at least 1 because drivers may reject a VARCHAR of size 0: "" is bound
    // with size 1 and length 0, "abc" with 3 and 3.
    handle_->Check(SQLBindParameter(handle_->statement, static_cast<SQLUSMALLINT>(index), SQL_PARAM_INPUT, SQL_C_CHAR,
                                    SQL_VARCHAR, std::max<SQLULEN>(text.size(), 1), 0, text.data(),
                                    static_cast<SQLLEN>(text.size() + 1), &length),
                   "binding a parameter");
}

void COdbcStatement::SetDouble(int index, double value)
{
    double& stored = handle_->doubles[index] = value;
    SQLLEN& length = handle_->lengths[index] = 0;
    handle_->Check(SQLBindParameter(handle_->statement, static_cast<SQLUSMALLINT>(index), SQL_PARAM_INPUT,
                                    SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &stored, 0, &length),
                   "binding a parameter");
}

void COdbcStatement::Execute()
{
    // A cursor left open by the previous run would make SQLExecute fail with an invalid cursor
    // state. SQL_CLOSE drops the pending rows but keeps the prepared statement and its bindings.
    if (handle_->open) SQLFreeStmt(handle_->statement, SQL_CLOSE);
    handle_->open = false;
    const SQLRETURN rc = SQLExecute(handle_->statement);
    // A statement that touches no row says SQL_NO_DATA; that is not a failure.
    if (rc != SQL_NO_DATA) handle_->Check(rc, "running a statement");
    handle_->open = true;
}

bool COdbcStatement::Fetch()
{
    const SQLRETURN rc = SQLFetch(handle_->statement);
    if (rc == SQL_NO_DATA) return false;
    handle_->Check(rc, "reading a row");
    return true;
}

// Reads the column in pieces until one is not truncated. Take columns in ascending order and once
// each, since many drivers support nothing else with SQLGetData.
std::string COdbcStatement::Text(int column)
{
    std::string value;
    char buffer[512];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(handle_->statement, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, buffer,
                                        sizeof buffer, &indicator);
        // NULL ends the loop with an empty value; SQL_NO_DATA means that an earlier call already
        // delivered the last piece.
        if (rc == SQL_NO_DATA || indicator == SQL_NULL_DATA) break;
        handle_->Check(rc, "reading a column");
        // A truncated piece fills the buffer but its terminating NUL.
        const bool truncated = rc == SQL_SUCCESS_WITH_INFO &&
                               (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer));
        // The indicator is the length still left before this call. For 1000 characters the first
        // call reports 1000 and yields 511, the second reports 489 and yields those.
        value.append(buffer, truncated ? sizeof buffer - 1 : static_cast<std::size_t>(indicator));
        if (!truncated) break;
    }
    return value;
}

double COdbcStatement::Double(int column)
{
    double value = 0;
    SQLLEN indicator = 0;
    handle_->Check(SQLGetData(handle_->statement, static_cast<SQLUSMALLINT>(column), SQL_C_DOUBLE, &value, 0,
                              &indicator),
                   "reading a column");
    // A NULL column leaves value unwritten and is recognised by the indicator alone.
    return indicator == SQL_NULL_DATA ? 0 : value;
}

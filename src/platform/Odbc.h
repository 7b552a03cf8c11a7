#pragma once

// A small RAII wrapper over the ODBC API (unixODBC): connections, prepared statements with text
// parameters, fetching, transactions. Every failure throws DatabaseError with the driver's text,
// after the name of the data source (DSN) when the connection string gives one.
// The ODBC headers stay in Odbc.cpp.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class COdbcStatement;

/// One connection to a data source. Closing it always ends an open transaction and restores
/// autocommit first: with connection pooling the next connect gets this very connection back.
class COdbcConnection {
public:
    /// Connects with an ODBC connection string such as "DSN=DB_Personalization".
    explicit COdbcConnection(std::string_view connectionString);
    ~COdbcConnection();
    COdbcConnection(COdbcConnection&&) noexcept;
    COdbcConnection& operator=(COdbcConnection&&) noexcept;

    /// Runs a statement that returns no rows.
    void Execute(std::string_view sql);
    COdbcStatement Prepare(std::string_view sql);

    /// The name the driver gives its database engine ("SQLite", "PostgreSQL", ...).
    std::string DbmsName();

    /// Turns autocommit off until Commit or Rollback.
    void BeginTransaction();
    void Commit();
    void Rollback();

    struct Handles;

private:
    void EndTransaction(bool commit);
    std::unique_ptr<Handles> handles_;
};

/// A prepared statement with text parameters, bound by position from 1.
class COdbcStatement {
public:
    ~COdbcStatement();
    COdbcStatement(COdbcStatement&&) noexcept;
    COdbcStatement& operator=(COdbcStatement&&) noexcept;

    /// Sets the text of parameter `index` for the next Execute.
    void SetText(int index, std::string_view value);
    void SetDouble(int index, double value);
    /// Runs the statement again with the current parameters; any open result set is closed first.
    void Execute();
    /// Moves to the next row; false past the last one.
    bool Fetch();
    /// Column values of the current row, by position from 1; NULL reads as "" or 0.
    std::string Text(int column);
    double Double(int column);

private:
    friend class COdbcConnection;
    struct Handle;
    explicit COdbcStatement(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

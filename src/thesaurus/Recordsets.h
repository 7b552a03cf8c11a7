#pragma once

#include "platform/Odbc.h"

#include <optional>
#include <string>
#include <string_view>

/// The data source of the thesaurus, unless the user names another.
inline constexpr std::string_view kThesaurusDataSource = "DB_Personalization";

/// "DSN=<name>": the connection string of a data source.
std::string ConnectionStringFor(std::string_view dataSource);

/// A record set over one statement: rows are read in the order the database returns them.
class CRecordSet {
public:
    explicit CRecordSet(COdbcConnection& database) : database_(database) {}
    virtual ~CRecordSet() = default;

    /// Prepares and runs the statement, positioned on its first row.
    void Open(std::string_view sql);
    bool IsEOF() const { return eof_; }
    void MoveNext();

protected:
    /// Reads the bound columns of the current row, in their physical order.
    virtual void ReadRow(COdbcStatement& statement) = 0;

private:
    void Fetch();

    COdbcConnection& database_;
    std::optional<COdbcStatement> statement_;
    bool eof_ = true;
};

/// A row of keyword_table: keyword, weight.
class CRecord_word final : public CRecordSet {
public:
    using CRecordSet::CRecordSet;
    std::string keyword;
    double weight = 0;

private:
    void ReadRow(COdbcStatement& statement) override;
};

/// A row of keyphrase_table: keyphrase, weight, type.
class CRecord_phrase final : public CRecordSet {
public:
    using CRecordSet::CRecordSet;
    std::string keyphrase;
    double weight = 0;
    std::string type;

private:
    void ReadRow(COdbcStatement& statement) override;
};

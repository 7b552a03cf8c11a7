#pragma once

#include "platform/Odbc.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Rows a statement writes at once: one round trip for many rows, far below the parameter limits
/// of SQLite (32766) and PostgreSQL (65535).
inline constexpr std::size_t kRowsPerStatement = 500;

/// Runs `head values (?, ...), (?, ...), ... tail` over the rows, kRowsPerStatement rows a
/// statement, binding each row's values with `bind(statement, firstParameter, row)`. Both drivers
/// write such statements faster than the same rows as a parameter array.
template <typename Row, typename Bind>
void WriteInBatches(COdbcConnection& database, std::string_view head, std::string_view oneRow, std::string_view tail,
                    std::span<const Row> rows, Bind bind)
{
    const auto statementFor = [&](std::size_t count) {
        std::string sql(head);
        sql += " values ";
        for (std::size_t i = 0; i < count; ++i) (sql += i == 0 ? "" : ", ") += oneRow;
        sql += tail;
        return database.Prepare(sql);
    };
    const int parametersPerRow = static_cast<int>(std::count(oneRow.begin(), oneRow.end(), '?'));
    const auto write = [&](COdbcStatement& statement, std::size_t start, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            bind(statement, static_cast<int>(i) * parametersPerRow + 1, rows[start + i]);
        statement.Execute();
    };
    std::optional<COdbcStatement> full;  // prepared once, for every full batch
    for (std::size_t start = 0; start < rows.size(); start += kRowsPerStatement) {
        const std::size_t count = std::min(kRowsPerStatement, rows.size() - start);
        if (count < kRowsPerStatement) {
            COdbcStatement last = statementFor(count);
            write(last, start, count);
        } else {
            if (!full) full = statementFor(count);
            write(*full, start, count);
        }
    }
}

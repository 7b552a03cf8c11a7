/*
 * Steps through a query's rows, copying each into the fields of the record. Open must come before
 * MoveNext, since it creates the statement.
 */
#include "thesaurus/Recordsets.h"

std::string ConnectionStringFor(std::string_view dataSource) { return "DSN=" + std::string(dataSource) + ";"; }

void CRecordSet::Open(std::string_view sql)
{
    statement_ = database_.Prepare(sql);
    statement_->Execute();
    Fetch();
}

void CRecordSet::MoveNext() { Fetch(); }

void CRecordSet::Fetch()
{
    eof_ = !statement_->Fetch();
    // Past the last row the fields keep the values read before.
    if (!eof_) ReadRow(*statement_);
}

void CRecord_word::ReadRow(COdbcStatement& statement)
{
    keyword = statement.Text(1);
    weight = statement.Double(2);
}

void CRecord_phrase::ReadRow(COdbcStatement& statement)
{
    keyphrase = statement.Text(1);
    weight = statement.Double(2);
    type = statement.Text(3);
}

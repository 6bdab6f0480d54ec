// TOracleQuery: a statement without rows (DML, DDL, an anonymous block), run within the
// logon's transaction.
#pragma once

#include "db/oracle_statement.h"

namespace zut::db {

class TOracleQuery : public TOracleStatement {
  public:
    using TOracleStatement::TOracleStatement;
    // Runs the text; DatabaseError with the database's message on failure.
    void Execute();
    // Rows the last DML statement inserted, updated or deleted.
    std::int64_t RowsProcessed() const { return rowsProcessed_; }

  private:
    std::int64_t rowsProcessed_ = 0;
};

}  // namespace zut::db

// The rows of a query on the embedded engine, read one at a time as they are asked for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/backend.h"
#include "db/embedded/connection_core.h"

namespace zut::db::embedded {

// Binds the statement's variables by name; DatabaseError ORA-01008 when one is not declared.
void bindVariables(sqlite3_stmt* stmt, const std::vector<std::string>& names,
                   const VariableMap& variables);

// A column of the current row. A column declared DATE, or an expression whose text has the
// stored date form, reads as a DateTime.
Value columnValue(sqlite3_stmt* stmt, int column);

// Starts the logon's transaction when none is running: the database writes within one
// transaction until commit, as Oracle does.
void beginIfNeeded(sqlite3* db);

class SqliteCursor final : public RowCursor {
  public:
    explicit SqliteCursor(std::unique_ptr<StatementLease> lease);
    bool next() override;
    int columnCount() const override { return static_cast<int>(names_.size()); }
    const std::string& columnName(int column) const override { return names_[column]; }
    Value value(int column) const override { return columnValue(lease_->get(), column); }
    void deleteCurrentRow() override;

  private:
    std::unique_ptr<StatementLease> lease_;
    std::vector<std::string> names_;
    bool done_ = false;
};

}  // namespace zut::db::embedded

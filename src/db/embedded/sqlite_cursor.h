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

// A cursor reads its rows from the statement as they are asked for. When its logon begins to
// write, the cursor takes the rest of its rows into memory and gives the statement back
// (detach): an unfinished statement would keep its snapshot of the database, and SQLite
// refuses a write from a snapshot that another process has since moved past, where Oracle
// lets a reader and a writer of different rows go on side by side.
class SqliteCursor final : public RowCursor {
  public:
    explicit SqliteCursor(std::unique_ptr<StatementLease> lease);
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    bool next() override;
    int columnCount() const override { return static_cast<int>(names_.size()); }
    const std::string& columnName(int column) const override { return names_[column]; }
    // The column's type as its table declares it ("DATE", "CLOB", "NUMBER(10)"); empty for an
    // expression. What a client that describes a query's columns by type goes by.
    const std::string& declaredType(int column) const { return declaredTypes_[column]; }
    Value value(int column) const override;
    void deleteCurrentRow() override;

    // Takes the current row and the rows still to come into memory and gives the statement
    // back. DatabaseError when reading them fails.
    void detach();

  private:
    std::vector<Value> currentRow() const;

    std::shared_ptr<ConnectionCore> core_;
    std::unique_ptr<StatementLease> lease_;  // empty once detached
    std::vector<std::string> names_;
    std::vector<std::string> declaredTypes_;
    // The table and schema of a ROWID column, kept for rows read into memory.
    int rowidColumn_ = -1;
    std::string rowidTable_;
    std::string rowidSchema_;
    bool onRow_ = false;
    bool done_ = false;
    // After detach: the rows from the current one on; position_ is the current one.
    std::vector<std::vector<Value>> rows_;
    std::size_t position_ = 0;
};

}  // namespace zut::db::embedded

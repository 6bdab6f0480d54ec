// The interface between the session layer and a database engine. The embedded engine (SQLite
// speaking the Oracle dialect) implements it; a backend for the Oracle client can follow.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/variable.h"

namespace zut::db {

// Where a CLOB value lives, so that its text can be written after the statement that made it.
struct LobReference {
    std::string table;   // as the statement named it, e.g. "VORK.I_XML_X03"
    std::string column;  // upper-cased
    std::int64_t row = 0;
};

// The rows of one statement, read forward. Column names are upper-cased.
class RowCursor {
  public:
    virtual ~RowCursor() = default;
    // Moves to the next row (the first on the first call); false when there is none.
    virtual bool next() = 0;
    virtual int columnCount() const = 0;
    virtual const std::string& columnName(int column) const = 0;
    // The current row's value; dates come as DateTime.
    virtual Value value(int column) const = 0;
    // Deletes the current row in the database (the query must select a ROWID).
    virtual void deleteCurrentRow() = 0;
};

// Variables by upper-cased name.
using VariableMap = std::map<std::string, Variable>;

// One logon. Every method raises DatabaseError with the database's message on failure.
class BackendConnection {
  public:
    virtual ~BackendConnection() = default;
    // Runs one statement with the variables it names; sets output variables (blocks,
    // "returning ... into"). Returns its rows (none for statements without rows) and the
    // number of rows a DML statement touched.
    struct Outcome {
        std::unique_ptr<RowCursor> rows;
        std::int64_t rowsProcessed = 0;
    };
    virtual Outcome run(const std::string& sql, VariableMap& variables) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual void writeLob(const LobReference& where, std::string_view text) = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Logs on; DatabaseError (ORA-01017 for a wrong user or password, ORA-12154 for an
    // unknown alias) when it cannot.
    virtual std::unique_ptr<BackendConnection> connect(const std::string& alias,
                                                       const std::string& user,
                                                       const std::string& password) = 0;
    // The aliases this backend knows, in any order.
    virtual std::vector<std::string> aliases() const = 0;
};

}  // namespace zut::db

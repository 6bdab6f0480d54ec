// The interface between the session layer and a database engine. The embedded engine (SQLite
// speaking the Oracle dialect) implements it, and so does the backend over the Oracle client
// library.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/variable.h"

namespace zut::db {

// A CLOB value in the database that a statement returned into a locator variable ("insert
// ... values (empty_clob()) returning col into :lob"): the text is written through it, within
// the logon's transaction. It must not outlive the logon.
class LobHandle {
  public:
    virtual ~LobHandle() = default;
    // Replaces the value's whole text.
    virtual void write(std::string_view text) = 0;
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

// A run's hold on a name (a target table a refresh writes), taken by lockForRun and kept until
// the object dies; a process that dies holding it loses it too. Only one holder at a time per
// name and database, whichever logon or process asks.
class RunLock {
  public:
    virtual ~RunLock() = default;
    // The holder's record that the last holder left behind because it never released the
    // name (killed, crashed): empty when the name was released properly or never held.
    virtual const std::string& abandonedRecord() const = 0;
};

// One logon. Every method raises DatabaseError with the database's message on failure.
class BackendConnection {
  public:
    virtual ~BackendConnection() = default;
    // Runs one statement with the variables it names; sets output variables (blocks,
    // "returning ... into"; a CLOB variable with a locator gets the returned value's
    // LobHandle). Returns its rows (none for statements without rows) and the
    // number of rows a DML statement touched.
    struct Outcome {
        std::unique_ptr<RowCursor> rows;
        std::int64_t rowsProcessed = 0;
    };
    virtual Outcome run(const std::string& sql, VariableMap& variables) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Takes the run lock of `name` (upper-cased "VORK.KA000HED") for a whole run, without
    // waiting, and records `holder` (a text that says who holds it) with it. Raises
    // RunLockHeld naming the current holder when another holds it. The lock is independent of
    // the logon's transaction: the run's per-row commits and rollbacks keep it.
    //
    // The embedded engine keeps the lock as an advisory lock on a file of the database
    // directory, which the system frees when the holding process dies. An Oracle installation
    // is to keep it as a named user lock (DBMS_LOCK.ALLOCATE_UNIQUE of the name, REQUEST in
    // exclusive mode with timeout 0 and release_on_commit FALSE, RELEASE when the object
    // dies): the server frees it when the session ends. Its holder text then lives where the
    // other sessions can read it (a row committed apart from the run), and a record left by a
    // session that ended without releasing is the abandoned record.
    virtual std::unique_ptr<RunLock> lockForRun(const std::string& name,
                                                const std::string& holder) = 0;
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

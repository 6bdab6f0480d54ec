// The shared inside of an embedded logon: the SQLite connection with the schemas attached,
// the translations of SQL texts and the prepared statements, both kept per text because the
// transfers build a statement once and run it for every row. Cursors hold the core too, so
// rows stay readable while their dataset is open, whatever happens to the logon object.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/embedded/dialect_translator.h"
#include "db/embedded/routines.h"
#include "db/embedded/sqlite_handle.h"

namespace zut::db::embedded {

class ConnectionCore;
class SqliteCursor;

// A prepared statement borrowed from the cache; reset and given back when the lease ends.
class StatementLease {
  public:
    StatementLease(std::shared_ptr<ConnectionCore> core, sqlite3_stmt* stmt, bool* busy)
        : core_(std::move(core)), stmt_(stmt), busy_(busy) {}
    StatementLease(const StatementLease&) = delete;
    StatementLease& operator=(const StatementLease&) = delete;
    ~StatementLease() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        *busy_ = false;
    }
    sqlite3_stmt* get() const { return stmt_; }
    ConnectionCore& core() const { return *core_; }

  private:
    std::shared_ptr<ConnectionCore> core_;
    sqlite3_stmt* stmt_;
    bool* busy_;
};

class ConnectionCore : public std::enable_shared_from_this<ConnectionCore> {
  public:
    ConnectionCore(std::string directory, std::string user,
                   std::shared_ptr<const RoutineRegistry> routines);

    sqlite3* db() const { return db_.get(); }
    const std::string& user() const { return user_; }
    const std::string& directory() const { return directory_; }
    const std::vector<std::string>& schemas() const { return schemas_; }
    const RoutineRegistry& routines() const { return *routines_; }

    // Opens the catalog, checks the password, attaches the schemas (the logon's first).
    void logOn(const std::string& password);
    // Attaches a schema created during the logon.
    void attach(const std::string& schema);
    bool hasSchema(const std::string& upperName) const;

    // The translation of a text, made once and kept until tablesChanged.
    const TranslatedStatement& translation(const std::string& oracleSql);
    // Forgets the translations and the keys, which depend on the tables' columns; after DDL.
    void tablesChanged() {
        translations_.clear();
        numericKeys_.clear();
    }
    // The single numeric key column of a table ("VORK.KG000SS0"), nothing when it has none:
    // found by `find` once and kept until tablesChanged. A routine that numbers rows needs it
    // for every row, and reading a table's columns prepares a statement each time.
    std::optional<std::string> numericKey(const std::string& upperPath,
                                          const std::function<std::optional<std::string>()>& find);
    std::unique_ptr<StatementLease> lease(const std::string& sqliteSql);

    // Starts a write transaction when none is open; true when it did. The open cursors are
    // detached first and the write lock is taken at once (BEGIN IMMEDIATE), waiting for
    // another process's transaction to end: a transaction that read first and wrote later
    // could only be refused, since SQLite never waits for a reader's snapshot to catch up.
    bool beginIfNeeded();
    // COMMIT when a transaction is open. Both are prepared once: the transfers do them for
    // every row.
    void commitIfNeeded();

    // The cursors of the logon still reading (not owned; each tells when it ends).
    void cursorOpened(SqliteCursor& cursor) { cursors_.push_back(&cursor); }
    void cursorClosed(SqliteCursor& cursor) { std::erase(cursors_, &cursor); }

  private:
    std::optional<std::vector<TableColumn>> tableColumns(const std::string& upperPath);

    struct Cached {
        StatementHandle stmt;
        bool busy = false;
    };

    std::string directory_;
    std::string user_;
    std::shared_ptr<const RoutineRegistry> routines_;
    SqliteHandle db_;
    std::vector<std::string> schemas_;
    std::unordered_map<std::string, TranslatedStatement> translations_;
    std::unordered_map<std::string, std::optional<std::string>> numericKeys_;
    std::unordered_map<std::string, std::vector<std::unique_ptr<Cached>>> statements_;
    std::vector<SqliteCursor*> cursors_;
};

}  // namespace zut::db::embedded

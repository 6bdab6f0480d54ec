/*
 * Carries out the statements of one embedded logon on its shared ConnectionCore. run takes the
 * cached translation and dispatches on its kind. A query returns a cursor that keeps the statement
 * lease. DML and blocks join the open transaction, or open one and end it again when they changed
 * nothing. DDL, ALTER TRIGGER and CREATE SEQUENCE first commit pending work and then run in a
 * transaction of their own. A CLOB named in RETURNING ... INTO gets an EmbeddedLob, which later
 * writes its text into that row by rowid. The destructor commits whatever the logon left open.
 */
#include "db/embedded/embedded_connection.h"

#include "db/database_error.h"
#include "db/embedded/connection_core.h"
#include "db/embedded/embedded_database.h"
#include "db/embedded/file_run_lock.h"
#include "db/embedded/sqlite_cursor.h"
#include "db/lob_locator.h"
#include "db/value_text.h"

namespace zut::db::embedded {
namespace {

// Output binds must be supplied by the caller; a missing one raises ORA-01008 instead of being
// created.
Variable& outputVariable(VariableMap& variables, const std::string& name) {
    const auto it = variables.find(name);
    if (it == variables.end()) {
        throw DatabaseError("ORA-01008: not all variables bound (" + name + ")");
    }
    return it->second;
}

// "VORK.NAME" -> {"VORK", "NAME"}; "NAME" -> {user, "NAME"}.
std::pair<std::string, std::string> qualified(const std::string& name, const std::string& user) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        return {user, name};
    }
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// Quotes each dotted part on its own: "VORK.I_XML_X03" becomes "VORK"."I_XML_X03". When no dot is
// left, substr takes the rest of the text.
std::string quotedName(const std::string& dotted) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const auto dot = dotted.find('.', start);
        out += "\"" + dotted.substr(start, dot - start) + "\"";
        if (dot == std::string::npos) {
            return out;
        }
        out += ".";
        start = dot + 1;
    }
}

// A CLOB value of a row the logon wrote: its text goes into that row's column.
class EmbeddedLob final : public LobHandle {
  public:
    EmbeddedLob(std::shared_ptr<ConnectionCore> core, std::string table, std::string column,
                std::int64_t row)
        : core_(std::move(core)), table_(std::move(table)), column_(std::move(column)), row_(row) {}

    // Joins the logon's open transaction, or opens one, so the text is committed or rolled back
    // with the row it belongs to. The update is prepared on each write rather than leased. An
    // empty text is stored as NULL.
    void write(std::string_view text) override {
        sqlite3* db = core_->db();
        core_->beginIfNeeded();
        StatementHandle update = prepare(db, "UPDATE " + quotedName(table_) + " SET \"" +
                                                 column_ + "\" = ? WHERE rowid = ?");
        if (text.empty()) {
            sqlite3_bind_null(update.get(), 1);
        } else {
            sqlite3_bind_text(update.get(), 1, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        sqlite3_bind_int64(update.get(), 2, row_);
        if (sqlite3_step(update.get()) != SQLITE_DONE) {
            raise(db);
        }
    }

  private:
    // Holding the core keeps the database open for a locator that outlives the connection object.
    std::shared_ptr<ConnectionCore> core_;
    std::string table_;   // as the statement named it, e.g. "VORK.I_XML_X03"
    std::string column_;  // upper-cased
    std::int64_t row_;
};

}  // namespace

EmbeddedConnection::EmbeddedConnection(const std::string& directory, const std::string& user,
                                       const std::string& password,
                                       std::shared_ptr<const RoutineRegistry> routines)
    : core_(std::make_shared<ConnectionCore>(directory, user, std::move(routines))) {
    // A failing logOn throws out of the constructor, so no connection object exists afterwards.
    core_->logOn(password);
}

std::unique_ptr<RunLock> EmbeddedConnection::lockForRun(const std::string& name,
                                                        const std::string& holder) {
    return std::make_unique<FileRunLock>(core_->directory(), name, holder);
}

EmbeddedConnection::~EmbeddedConnection() {
    // A normal logoff commits what the logon left open, as Oracle's client does; the
    // transfers commit as they go, and the rest belongs to the end of the logon.
    try {
        // Commits only when a database handle is open.
        if (core_->db() != nullptr) {
            core_->commitIfNeeded();
        }
    } catch (const std::exception&) {
        // The logon ends anyway; SQLite rolls back what it could not commit.
    }
}

BackendConnection::Outcome EmbeddedConnection::run(const std::string& sql, VariableMap& variables) {
    // A reference into the core's translation cache; it stays valid only until tablesChanged
    // clears that cache.
    const TranslatedStatement& t = core_->translation(sql);
    Outcome outcome;
    switch (t.kind) {
        case StatementKind::Query: {
            auto lease = core_->lease(t.sql);
            bindVariables(lease->get(), t.bindNames, variables);
            // The lease moves into the cursor, so the cached statement stays busy and unreset
            // until the cursor ends.
            outcome.rows = std::make_unique<SqliteCursor>(std::move(lease));
            break;
        }
        case StatementKind::Dml: outcome.rowsProcessed = runDml(t, variables); break;
        case StatementKind::Block: runBlock(t, variables); break;
        case StatementKind::Ddl:
            runDdl(t.sql);
            core_->tablesChanged();  // t is gone with the translations
            break;
        case StatementKind::AlterTrigger: alterTrigger(t.objectName, t.enable); break;
        case StatementKind::AlterSession: break;  // nothing to change: see parseAlterSession
        case StatementKind::CreateUser:
            // Pending work is committed first. The user is then created in the directory,
            // attached, and the cached translations and keys are dropped.
            core_->commitIfNeeded();
            EmbeddedDatabase::createUser(core_->directory(), t.objectName, t.password);
            core_->attach(t.objectName);
            core_->tablesChanged();
            break;
        case StatementKind::CreateSequence: createSequence(t.objectName, t.startWith); break;
        case StatementKind::Commit: commit(); break;
        case StatementKind::Rollback: rollback(); break;
    }
    return outcome;
}

// Only the first returned row fills the output variable; later rows are stepped through, so the
// statement still reaches every row. Column 0 is the returned column and column 1 is the rowid
// that a CLOB locator needs.
std::int64_t EmbeddedConnection::runDml(const TranslatedStatement& t, VariableMap& variables) {
    sqlite3* db = core_->db();
    const bool began = core_->beginIfNeeded();
    const std::int64_t changesBefore = sqlite3_total_changes64(db);
    auto lease = core_->lease(t.sql);
    bindVariables(lease->get(), t.bindNames, variables);
    bool returned = false;
    for (;;) {
        const int rc = sqlite3_step(lease->get());
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            raise(db);
        }
        if (returned || t.returningVariable.empty()) {
            continue;
        }
        returned = true;
        Variable& target = outputVariable(variables, t.returningVariable);
        if (target.locator) {
            target.locator->attach(std::make_shared<EmbeddedLob>(
                core_, t.returningTable, t.returningColumn, sqlite3_column_int64(lease->get(), 1)));
        } else {
            target.value = convertForVariable(columnValue(lease->get(), 0), target.type);
        }
    }
    // Read before the lease is given back: it counts the rows changed by the statement that has
    // just finished.
    const std::int64_t changed = sqlite3_changes64(db);
    // The statement is reset before a possible commit, so none of this call's statements is still
    // active when the transaction ends.
    lease.reset();
    endIfUnchanged(began, changesBefore);
    return changed;
}

// For example, an UPDATE that matches no rows and opened the transaction leaves the total change
// count unchanged, so it is committed at once. A statement that joined an existing transaction
// leaves that transaction open.
void EmbeddedConnection::endIfUnchanged(bool began, std::int64_t changesBefore) {
    // A transaction that this statement opened and in which it changed nothing ends at once,
    // so that no write lock is held while nothing waits to be committed.
    if (began && sqlite3_total_changes64(core_->db()) == changesBefore) {
        core_->commitIfNeeded();
    }
}

void EmbeddedConnection::runBlock(const TranslatedStatement& t, VariableMap& variables) {
    const bool began = core_->beginIfNeeded();
    const std::int64_t changesBefore = sqlite3_total_changes64(core_->db());
    for (const BlockStep& step : t.steps) {
        auto lease = core_->lease(step.sql);
        // Every step is bound with all of the block's bind names, not only the ones it uses.
        bindVariables(lease->get(), t.bindNames, variables);
        const int rc = sqlite3_step(lease->get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            raise(core_->db());
        }
        if (!step.target.empty()) {
            Variable& target = outputVariable(variables, step.target);
            // A step that returns no row sets its target to null.
            target.value = rc == SQLITE_ROW
                               ? convertForVariable(columnValue(lease->get(), 0), target.type)
                               : Value(std::monostate{});
        }
    }
    endIfUnchanged(began, changesBefore);
}

// Prepared fresh rather than leased: the statement changes tables and is not run again.
void EmbeddedConnection::runDdl(const std::string& sql) {
    sqlite3* db = core_->db();
    inOwnTransaction([&] {
        StatementHandle stmt = prepare(db, sql);
        if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
            raise(db);
        }
    });
}

// Whatever the work throws is rolled back and rethrown, so a failure undoes only this statement
// and leaves the earlier work committed.
void EmbeddedConnection::inOwnTransaction(const std::function<void()>& work) {
    // DDL commits the work before it, as in Oracle, and then its own or nothing.
    core_->commitIfNeeded();
    core_->beginIfNeeded();
    try {
        work();
    } catch (...) {
        exec(core_->db(), "ROLLBACK");
        throw;
    }
    core_->commitIfNeeded();
}

void EmbeddedConnection::alterTrigger(const std::string& name, bool enable) {
    sqlite3* db = core_->db();
    // Plain names, not a structured binding: the work below captures them.
    const std::pair<std::string, std::string> parts = qualified(name, core_->user());
    const std::string& schema = parts.first;
    const std::string& trigger = parts.second;
    // An unqualified trigger is the logon's, or else the first schema that has it.
    std::vector<std::string> candidates{schema};
    // For an unqualified name, the attached schemas are tried in the core's order, and the first
    // schema whose zut_trigger table has the name wins.
    if (name.find('.') == std::string::npos) {
        candidates = core_->schemas();
    }
    bool found = false;
    inOwnTransaction([&] {
        for (const std::string& s : candidates) {
            if (!core_->hasSchema(s)) {
                continue;
            }
            StatementHandle update = prepare(
                db, "UPDATE \"" + s + "\".zut_trigger SET enabled = ? WHERE upper(name) = ?");
            sqlite3_bind_int(update.get(), 1, enable ? 1 : 0);
            sqlite3_bind_text(update.get(), 2, trigger.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(update.get()) != SQLITE_DONE) {
                raise(db);
            }
            if (sqlite3_changes(db) > 0) {
                found = true;
                // Leaves the lambda with found set; inOwnTransaction then commits the one updated
                // schema.
                return;
            }
        }
    });
    // An unknown or unattached schema, or a name no schema has, ends here.
    if (!found) {
        throw DatabaseError("ORA-04080: trigger '" + name + "' does not exist");
    }
}

void EmbeddedConnection::createSequence(const std::string& name, std::int64_t start) {
    sqlite3* db = core_->db();
    const std::pair<std::string, std::string> parts = qualified(name, core_->user());
    const std::string& schema = parts.first;
    const std::string& sequence = parts.second;
    // Pending work is committed before the refusal, as DDL would do, and ORA-01918 is raised
    // without opening a transaction.
    if (!core_->hasSchema(schema)) {
        core_->commitIfNeeded();
        throw DatabaseError("ORA-01918: user '" + schema + "' does not exist");
    }
    inOwnTransaction([&] {
        StatementHandle insert = prepare(
            db, "INSERT INTO \"" + schema + "\".zut_sequence (name, next_value) VALUES (?, ?)");
        sqlite3_bind_text(insert.get(), 1, sequence.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert.get(), 2, start);
        // Any failure of the insert is reported as ORA-00955; the throw rolls back the sequence's
        // own transaction.
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            throw DatabaseError("ORA-00955: name is already used by an existing object (" + name +
                                ")");
        }
    });
}

void EmbeddedConnection::commit() {
    core_->commitIfNeeded();
}

void EmbeddedConnection::rollback() {
    // ROLLBACK is issued only when SQLite reports an open transaction; otherwise there is nothing
    // to undo and nothing runs.
    if (sqlite3_get_autocommit(core_->db()) == 0) {
        exec(core_->db(), "ROLLBACK");
    }
}

}  // namespace zut::db::embedded

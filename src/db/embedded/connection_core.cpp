/*
 * Holds one logon to an embedded database: a SQLite connection to the catalog file, with each
 * user's schema file attached by name. logOn must run before anything else. It opens the catalog,
 * checks the password against main.zut_user, registers the SQL functions and attaches every
 * schema, the logged-on user's first. Translated statements, table column lists, numeric-key
 * answers and prepared statements are all cached per connection. Cached statements are handed out
 * as leases, and the transaction helpers use those leases for BEGIN and COMMIT.
 */
#include "db/embedded/connection_core.h"

#include <algorithm>

#include "db/database_error.h"
#include "db/embedded/dictionary_views.h"
#include "db/embedded/embedded_database.h"
#include "db/embedded/oracle_functions.h"
#include "db/embedded/sql_functions_of_engine.h"
#include "db/embedded/sqlite_cursor.h"
#include "db/schema_substitution.h"
#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

// Debian's SQLite attaches at most ten databases; the catalog is the main one.
constexpr std::size_t kMaxAttachedSchemas = 10;

}  // namespace

ConnectionCore::ConnectionCore(std::string directory, std::string user,
                               std::shared_ptr<const RoutineRegistry> routines)
    : directory_(std::move(directory)),
      user_(text::upperAscii(user)),
      routines_(std::move(routines)) {}

void ConnectionCore::logOn(const std::string& password) {
    // The catalog is opened without SQLITE_OPEN_CREATE, so a missing database is reported here
    // rather than created empty.
    if (!EmbeddedDatabase::exists(directory_)) {
        throw DatabaseError("ORA-01034: ORACLE not available (no database in " + directory_ + ")");
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(EmbeddedDatabase::catalogFile(directory_).c_str(), &raw,
                                   SQLITE_OPEN_READWRITE, nullptr);
    // sqlite3_open_v2 can return a handle even when it fails; taking it into db_ first means it is
    // closed either way.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        throw DatabaseError("ORA-01034: ORACLE not available (" + directory_ + ")");
    }
    // Writers of one database take turns row by row; a wait this long means another logon
    // holds its transaction open, and the statement then fails with ORA-00054.
    sqlite3_busy_timeout(db(), 30000);
    sqlite3_extended_result_codes(db(), 1);
    {
        StatementHandle check = prepare(db(), "SELECT password FROM main.zut_user WHERE name = ?");
        sqlite3_bind_text(check.get(), 1, user_.c_str(), -1, SQLITE_TRANSIENT);
        const bool found = sqlite3_step(check.get()) == SQLITE_ROW;
        const auto* stored = found ? sqlite3_column_text(check.get(), 0) : nullptr;
        // A missing user, a NULL stored password and a mismatch all give the same ORA-01017. db_
        // is reset first, so the core is left without a connection.
        if (stored == nullptr || password != reinterpret_cast<const char*>(stored)) {
            db_.reset();
            throw DatabaseError("ORA-01017: invalid username/password; logon denied");
        }
    }
    registerOracleFunctions(db());
    registerEngineFunctions(*this);
    std::vector<std::string> users = EmbeddedDatabase::users(directory_);
    // stable_partition moves the logged-on user to the front and keeps the others in order. The
    // own schema is attached first, so an unqualified name resolves there first.
    std::stable_partition(users.begin(), users.end(),
                          [&](const std::string& u) { return u == user_; });
    // The count is checked before anything is attached, so a directory with too many schemas
    // attaches none.
    if (users.size() > kMaxAttachedSchemas) {
        throw DatabaseError("ORA-00018: maximum number of sessions exceeded (more than " +
                            std::to_string(kMaxAttachedSchemas) + " schemas in " + directory_ +
                            ")");
    }
    for (const std::string& schema : users) {
        attach(schema);
    }
}

void ConnectionCore::attach(const std::string& schema) {
    if (schemas_.size() >= kMaxAttachedSchemas) {
        throw DatabaseError("ORA-00018: maximum number of sessions exceeded (more than " +
                            std::to_string(kMaxAttachedSchemas) + " schemas)");
    }
    // The schema name is put in double quotes as the alias, so it keeps its upper-case spelling.
    // The file path goes in as a SQL literal.
    exec(db(), "ATTACH DATABASE " + sqlLiteral(EmbeddedDatabase::schemaFile(directory_, schema)) +
                   " AS \"" + schema + "\"");
    // A commit per row is the transfers' rhythm; in WAL mode with NORMAL sync it costs no fsync.
    exec(db(), "PRAGMA \"" + schema + "\".journal_mode=WAL; PRAGMA \"" + schema +
                   "\".synchronous=NORMAL");
    schemas_.push_back(schema);
    // The dictionary views are rebuilt after each attach over all the schemas attached so far.
    createDictionaryViews(db(), schemas_);
}

bool ConnectionCore::hasSchema(const std::string& upperName) const {
    return std::find(schemas_.begin(), schemas_.end(), upperName) != schemas_.end();
}

const TranslatedStatement& ConnectionCore::translation(const std::string& oracleSql) {
    const auto it = translations_.find(oracleSql);
    if (it != translations_.end()) {
        return it->second;
    }
    const auto isRoutine = [this](const std::string& path) {
        return routines_->resolve(path, [this](const std::string& schema) {
            return hasSchema(schema);
        }) != nullptr;
    };
    const auto columns = [this](const std::string& path) { return tableColumns(path); };
    // Translations are cached by the exact Oracle text, so any difference in the text, including
    // blanks, gives a separate entry. The callbacks let the translator resolve routines only in
    // attached schemas and look up columns on this connection.
    return translations_.emplace(oracleSql, translate(oracleSql, isRoutine, columns)).first->second;
}

std::optional<std::string> ConnectionCore::numericKey(
    const std::string& upperPath, const std::function<std::optional<std::string>()>& find) {
    const auto known = numericKeys_.find(upperPath);
    if (known != numericKeys_.end()) {
        return known->second;
    }
    std::optional<std::string> key = find();
    // A nullopt answer is also cached, so find runs at most once for each path.
    numericKeys_.emplace(upperPath, key);
    return key;
}

std::optional<std::vector<TableColumn>> ConnectionCore::tableColumns(const std::string& upperPath) {
    // An unqualified name is the first attached schema's that has it, as SQLite resolves it.
    std::vector<std::string> candidates = schemas_;
    std::string table = upperPath;
    if (const auto dot = upperPath.find('.'); dot != std::string::npos) {
        candidates = {upperPath.substr(0, dot)};
        table = upperPath.substr(dot + 1);
        // A qualified path must name an attached schema and have exactly one dot; "A.B.C" and
        // unknown schemas give nothing.
        if (!hasSchema(candidates.front()) || table.find('.') != std::string::npos) {
            return std::nullopt;
        }
    }
    StatementHandle info = prepare(db(), "SELECT name, type FROM pragma_table_info(?1, ?2)");
    for (const std::string& schema : candidates) {
        sqlite3_reset(info.get());
        sqlite3_bind_text(info.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(info.get(), 2, schema.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<TableColumn> columns;
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
            // Only CHAR and NCHAR columns carry their declared length, for example a column
            // declared CHAR(3) gives 3. Every other type gives 0, so it gets no padding.
            const OracleType oracle = oracleTypeOf(type == nullptr ? "" : type);
            const bool padded = oracle.dataType == "CHAR" || oracle.dataType == "NCHAR";
            columns.push_back({text::upperAscii(name == nullptr ? "" : name),
                               padded ? static_cast<int>(oracle.length) : 0});
        }
        // A schema with no such table gives no rows, and the search moves on to the next
        // candidate.
        if (!columns.empty()) {
            return columns;
        }
    }
    return std::nullopt;
}

std::unique_ptr<StatementLease> ConnectionCore::lease(const std::string& sqliteSql) {
    // Each SQL text maps to a list of prepared copies, and the first copy that is not busy is
    // reused. The lease gets a shared pointer to this core together with the statement and its
    // busy flag.
    auto& entries = statements_[sqliteSql];
    for (const auto& entry : entries) {
        if (!entry->busy) {
            entry->busy = true;
            return std::make_unique<StatementLease>(shared_from_this(), entry->stmt.get(),
                                                    &entry->busy);
        }
    }
    // The same text is in use by an open cursor: another prepared copy serves this run.
    auto entry = std::make_unique<Cached>();
    entry->stmt = prepare(db(), sqliteSql);
    entry->busy = true;
    entries.push_back(std::move(entry));
    return std::make_unique<StatementLease>(shared_from_this(), entries.back()->stmt.get(),
                                            &entries.back()->busy);
}

bool ConnectionCore::beginIfNeeded() {
    // An autocommit value of 0 means a transaction is already open, so nothing is begun and false
    // is returned.
    if (sqlite3_get_autocommit(db()) == 0) {
        return false;
    }
    for (SqliteCursor* cursor : cursors_) {
        cursor->detach();
    }
    // BEGIN IMMEDIATE takes the write lock at the start, so a conflict with another writer shows
    // up here, after the busy timeout.
    const auto begin = lease("BEGIN IMMEDIATE");
    if (sqlite3_step(begin->get()) != SQLITE_DONE) {
        raise(db());
    }
    return true;
}

void ConnectionCore::commitIfNeeded() {
    // COMMIT is stepped only while a transaction is open. In autocommit mode this does nothing.
    if (sqlite3_get_autocommit(db()) == 0) {
        const auto commit = lease("COMMIT");
        if (sqlite3_step(commit->get()) != SQLITE_DONE) {
            raise(db());
        }
    }
}

}  // namespace zut::db::embedded

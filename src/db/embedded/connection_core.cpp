#include "db/embedded/connection_core.h"

#include <algorithm>

#include "db/database_error.h"
#include "db/embedded/dictionary_views.h"
#include "db/embedded/embedded_database.h"
#include "db/embedded/oracle_functions.h"
#include "db/embedded/sql_functions_of_engine.h"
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
    if (!EmbeddedDatabase::exists(directory_)) {
        throw DatabaseError("ORA-01034: ORACLE not available (no database in " + directory_ + ")");
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(EmbeddedDatabase::catalogFile(directory_).c_str(), &raw,
                                   SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        throw DatabaseError("ORA-01034: ORACLE not available (" + directory_ + ")");
    }
    sqlite3_busy_timeout(db(), 5000);
    sqlite3_extended_result_codes(db(), 1);
    {
        StatementHandle check = prepare(db(), "SELECT password FROM main.zut_user WHERE name = ?");
        sqlite3_bind_text(check.get(), 1, user_.c_str(), -1, SQLITE_TRANSIENT);
        const bool found = sqlite3_step(check.get()) == SQLITE_ROW;
        const auto* stored = found ? sqlite3_column_text(check.get(), 0) : nullptr;
        if (stored == nullptr || password != reinterpret_cast<const char*>(stored)) {
            db_.reset();
            throw DatabaseError("ORA-01017: invalid username/password; logon denied");
        }
    }
    registerOracleFunctions(db());
    registerEngineFunctions(*this);
    std::vector<std::string> users = EmbeddedDatabase::users(directory_);
    std::stable_partition(users.begin(), users.end(),
                          [&](const std::string& u) { return u == user_; });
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
    exec(db(), "ATTACH DATABASE " + sqlLiteral(EmbeddedDatabase::schemaFile(directory_, schema)) +
                   " AS \"" + schema + "\"");
    // A commit per row is the transfers' rhythm; in WAL mode with NORMAL sync it costs no fsync.
    exec(db(), "PRAGMA \"" + schema + "\".journal_mode=WAL; PRAGMA \"" + schema +
                   "\".synchronous=NORMAL");
    schemas_.push_back(schema);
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
        const auto dot = path.find('.');
        return dot != std::string::npos && hasSchema(path.substr(0, dot)) &&
               routines_->find(path.substr(dot + 1)) != nullptr;
    };
    return translations_.emplace(oracleSql, translate(oracleSql, isRoutine)).first->second;
}

std::unique_ptr<StatementLease> ConnectionCore::lease(const std::string& sqliteSql) {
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

void ConnectionCore::beginIfNeeded() {
    if (sqlite3_get_autocommit(db()) != 0) {
        const auto begin = lease("BEGIN");
        if (sqlite3_step(begin->get()) != SQLITE_DONE) {
            raise(db());
        }
    }
}

void ConnectionCore::commitIfNeeded() {
    if (sqlite3_get_autocommit(db()) == 0) {
        const auto commit = lease("COMMIT");
        if (sqlite3_step(commit->get()) != SQLITE_DONE) {
            raise(db());
        }
    }
}

}  // namespace zut::db::embedded

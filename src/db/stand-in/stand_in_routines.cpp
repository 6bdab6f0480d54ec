// The information system's stored routines, as the embedded engine runs them: getSequence,
// the logging package pckLogParam and the rollback-segment procedure activateLARGERB. Each
// works in the schema the calling text named, so one registry serves every installation of a
// database.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "db/database_error.h"
#include "db/embedded/connection_core.h"
#include "db/embedded/sqlite_handle.h"
#include "db/stand-in/stand_in.h"
#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::db::standin {
namespace {

using embedded::prepare;
using embedded::RoutineCall;
using embedded::StatementHandle;

void expectArguments(const RoutineCall& call, std::size_t count, const char* routine) {
    if (call.arguments.size() != count) {
        throw DatabaseError(std::string("ORA-06553: PLS-306: wrong number or types of arguments "
                                        "in call to '") +
                            routine + "'");
    }
}

// An argument as text, as PL/SQL converts a number passed for a VARCHAR2 parameter; NULL is
// the empty text.
std::string textArgument(const RoutineCall& call, std::size_t index) {
    const Value& value = call.arguments.at(index);
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    return {};
}

std::string upperTrimmed(const std::string& text) {
    return text::upperAscii(text::trim(text));
}

// A name that can stand in an SQL text between double quotes as it is.
bool isPlainName(const std::string& name) {
    return !name.empty() &&
           name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$#") == std::string::npos;
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// ---- getSequence ---------------------------------------------------------------------------

// A statement of a routine: from the logon's cache when there is a logon, so that what runs
// for every inserted row is prepared once.
class RoutineStatement {
  public:
    RoutineStatement(const RoutineCall& call, const std::string& sql) {
        if (call.connection != nullptr) {
            lease_ = call.connection->lease(sql);
        } else {
            owned_ = prepare(call.db, sql);
        }
    }
    sqlite3_stmt* get() const { return lease_ ? lease_->get() : owned_.get(); }

  private:
    std::unique_ptr<embedded::StatementLease> lease_;
    StatementHandle owned_;
};

// The single-column primary key of a table when it holds numbers; nullopt when the table has
// none (or a key of text or of several columns, whose values give no next number). Raises
// ORA-00942 for a table the schema does not have.
std::optional<std::string> numericKeyOf(const RoutineCall& call, const std::string& schema,
                                        const std::string& table) {
    RoutineStatement columns(call, "SELECT name, upper(type), pk FROM pragma_table_info(?, ?)");
    bindText(columns.get(), 1, table);
    bindText(columns.get(), 2, schema);
    bool exists = false;
    int keyColumns = 0;
    std::string key;
    std::string keyType;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        exists = true;
        if (sqlite3_column_int(columns.get(), 2) > 0) {
            ++keyColumns;
            key = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            const auto* type = sqlite3_column_text(columns.get(), 1);
            keyType = type == nullptr ? "" : reinterpret_cast<const char*>(type);
        }
    }
    if (!exists) {
        throw DatabaseError("ORA-00942: table or view does not exist (" + schema + "." + table +
                            ")");
    }
    const bool numeric = keyType.rfind("NUMBER", 0) == 0 || keyType.rfind("INT", 0) == 0;
    if (keyColumns != 1 || !numeric) {
        return std::nullopt;
    }
    return key;
}

std::int64_t singleInteger(const RoutineCall& call, const std::string& sql,
                           const std::string& bound, std::int64_t whenNone) {
    RoutineStatement stmt(call, sql);
    if (!bound.empty()) {
        bindText(stmt.get(), 1, bound);
    }
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW && sqlite3_column_type(stmt.get(), 0) != SQLITE_NULL) {
        return sqlite3_column_int64(stmt.get(), 0);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        embedded::raise(call.db);
    }
    return whenNone;
}

// The next unused id of a table. The counter lives in the schema's zut_sequence, in the same
// file as the table, so that it commits or rolls back with the insert that uses the id; and an
// id is never below the table's highest key plus one, so that rows written with ids of their
// own, or a counter rolled back behind committed rows of another logon, give no duplicate.
Value getSequence(const RoutineCall& call) {
    expectArguments(call, 1, "GETSEQUENCE");
    const std::string table = upperTrimmed(textArgument(call, 0));
    const std::string& schema = call.schema;
    if (!isPlainName(table)) {
        throw DatabaseError("ORA-00942: table or view does not exist (" + schema + "." + table +
                            ")");
    }
    const auto findKey = [&] { return numericKeyOf(call, schema, table); };
    const std::optional<std::string> key =
        call.connection != nullptr ? call.connection->numericKey(schema + "." + table, findKey)
                                   : findKey();
    const std::string sequences = "\"" + schema + "\".zut_sequence";
    std::int64_t next =
        singleInteger(call, "SELECT next_value FROM " + sequences + " WHERE name = ?", table, 1);
    if (key) {
        const std::int64_t highest = singleInteger(
            call, "SELECT max(\"" + *key + "\") FROM \"" + schema + "\".\"" + table + "\"", "", 0);
        next = std::max(next, highest + 1);
    }
    RoutineStatement store(call, "INSERT INTO " + sequences +
                                     " (name, next_value) VALUES (?, ?) ON CONFLICT "
                                     "(name) DO UPDATE SET next_value = "
                                     "excluded.next_value");
    bindText(store.get(), 1, table);
    sqlite3_bind_int64(store.get(), 2, next + 1);
    if (sqlite3_step(store.get()) != SQLITE_DONE) {
        embedded::raise(call.db);
    }
    return next;
}

// ---- pckLogParam ---------------------------------------------------------------------------

// The user code of each logon, as the package's session state holds it in Oracle. A logon is
// its SQLite connection; a marker function registered on the connection forgets the code when
// the connection closes, so that a later connection at the same address starts afresh.
class LogParams {
  public:
    static LogParams& instance() {
        static LogParams* params = new LogParams;  // lives as long as any connection may
        return *params;
    }

    void set(sqlite3* db, std::optional<std::string> code) {
        {
            std::lock_guard lock(mutex_);
            const auto it = codes_.find(db);
            if (it != codes_.end()) {
                it->second = std::move(code);
                return;
            }
        }
        const int rc =
            sqlite3_create_function_v2(db, "zut_log_param_marker", 0, SQLITE_UTF8, db,
                                       &LogParams::marker, nullptr, nullptr, &LogParams::forget);
        if (rc != SQLITE_OK) {
            throw DatabaseError("ORA-04068: existing state of packages has been discarded (" +
                                std::string(sqlite3_errstr(rc)) + ")");
        }
        std::lock_guard lock(mutex_);
        codes_[db] = std::move(code);
    }

    std::optional<std::string> get(sqlite3* db) {
        std::lock_guard lock(mutex_);
        const auto it = codes_.find(db);
        return it == codes_.end() ? std::nullopt : it->second;
    }

  private:
    static void marker(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

    static void forget(void* db) {
        LogParams& params = instance();
        std::lock_guard lock(params.mutex_);
        params.codes_.erase(static_cast<sqlite3*>(db));
    }

    std::mutex mutex_;
    std::map<sqlite3*, std::optional<std::string>> codes_;
};

Value initParam(const RoutineCall& call) {
    expectArguments(call, 1, "INITPARAM");
    const Value& code = call.arguments.at(0);
    LogParams::instance().set(call.db,
                              isNull(code) ? std::nullopt : std::optional(textArgument(call, 0)));
    return std::monostate{};
}

// Without initParam, the code is the logon user's name.
Value getUser(const RoutineCall& call) {
    expectArguments(call, 0, "GETUSER");
    return LogParams::instance().get(call.db).value_or(call.user);
}

// ---- activateLARGERB -----------------------------------------------------------------------

Value activateLargeRollbackSegment(const RoutineCall& call) {
    expectArguments(call, 2, "ACTIVATELARGERB");
    const std::string segment = upperTrimmed(textArgument(call, 0));
    const std::string state = upperTrimmed(textArgument(call, 1));
    if (state != "ONLINE" && state != "OFFLINE") {
        throw DatabaseError("ORA-02000: missing ONLINE or OFFLINE keyword");
    }
    StatementHandle update =
        prepare(call.db, "UPDATE \"" + call.schema +
                             "\".zut_rollback_segment SET status = ? WHERE segment_name = ?");
    bindText(update.get(), 1, state);
    bindText(update.get(), 2, segment);
    if (sqlite3_step(update.get()) != SQLITE_DONE) {
        embedded::raise(call.db);
    }
    if (sqlite3_changes(call.db) == 0) {
        throw DatabaseError("ORA-01534: rollback segment '" + segment + "' doesn't exist");
    }
    return std::monostate{};
}

}  // namespace

void registerStandInRoutines(embedded::RoutineRegistry& registry) {
    registry.add("GETSEQUENCE", getSequence);
    registry.add("PCKLOGPARAM.INITPARAM", initParam);
    registry.add("PCKLOGPARAM.GETUSER", getUser);
    registry.add("ACTIVATELARGERB", activateLargeRollbackSegment);
}

}  // namespace zut::db::standin

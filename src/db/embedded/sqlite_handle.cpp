/*
 * Turns SQLite's error texts into Oracle-style messages and wraps the calls that run statements,
 * so their failures surface as DatabaseError with an ORA- text. oracleMessage tries its prefixes
 * in a fixed order and falls back to ORA-00604 carrying the original text. raise, exec and prepare
 * all send their messages through it.
 */
#include "db/embedded/sqlite_handle.h"

#include "db/database_error.h"

namespace zut::db::embedded {
namespace {

// substr clamps to the text's length, so a text shorter than the prefix compares unequal. An empty
// prefix always matches.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Keeps what follows the first ": ", so "no such table: main.T" gives "main.T". A text without ":
// " is kept whole.
std::string afterColon(std::string_view text) {
    const auto colon = text.find(": ");
    return std::string(colon == std::string_view::npos ? text : text.substr(colon + 2));
}

}  // namespace

// Keeping a text that already starts with ORA- means a mapped message is not wrapped twice.
// Example: "UNIQUE constraint failed: T.ID" becomes "ORA-00001: unique constraint (T.ID)
// violated".
std::string oracleMessage(std::string_view m) {
    if (startsWith(m, "ORA-")) {
        return std::string(m);
    }
    if (startsWith(m, "no such table") || startsWith(m, "no such view")) {
        return "ORA-00942: table or view does not exist (" + afterColon(m) + ")";
    }
    if (startsWith(m, "no such column")) {
        return "ORA-00904: \"" + afterColon(m) + "\": invalid identifier";
    }
    if (startsWith(m, "no such function")) {
        return "ORA-00904: \"" + afterColon(m) + "\": invalid identifier";
    }
    if (startsWith(m, "UNIQUE constraint failed")) {
        return "ORA-00001: unique constraint (" + afterColon(m) + ") violated";
    }
    if (startsWith(m, "NOT NULL constraint failed")) {
        return "ORA-01400: cannot insert NULL into (" + afterColon(m) + ")";
    }
    if (startsWith(m, "CHECK constraint failed")) {
        return "ORA-02290: check constraint (" + afterColon(m) + ") violated";
    }
    if (startsWith(m, "FOREIGN KEY constraint failed")) {
        return "ORA-02291: integrity constraint violated - parent key not found";
    }
    // Only a table's "already exists" text takes this branch. Any other object's text reaches the
    // ORA-00604 fallback.
    if (startsWith(m, "table") && m.find("already exists") != std::string_view::npos) {
        return "ORA-00955: name is already used by an existing object (" + std::string(m) + ")";
    }
    // "syntax error" is searched anywhere, because SQLite puts it after the offending token, as in
    // near "FROM": syntax error.
    if (m.find("syntax error") != std::string_view::npos || startsWith(m, "incomplete input")) {
        return "ORA-00900: invalid SQL statement (" + std::string(m) + ")";
    }
    if (startsWith(m, "database is locked") || startsWith(m, "database table is locked")) {
        return "ORA-00054: resource busy and acquire with NOWAIT specified (" + std::string(m) +
               ")";
    }
    // A full disk and a failing one, in the words Oracle uses for them, the engine's own after.
    if (startsWith(m, "database or disk is full")) {
        return "ORA-01653: unable to extend table (" + std::string(m) + ")";
    }
    if (startsWith(m, "disk I/O error")) {
        return "ORA-01114: IO error writing block to file (" + std::string(m) + ")";
    }
    if (m.find("has no column named") != std::string_view::npos) {
        return "ORA-00904: invalid identifier (" + std::string(m) + ")";
    }
    // Any unmatched text keeps its full wording inside the fallback message.
    return "ORA-00604: error occurred at recursive SQL level 1 (" + std::string(m) + ")";
}

void raise(sqlite3* db) {
    throw DatabaseError(oracleMessage(sqlite3_errmsg(db)));
}

void exec(sqlite3* db, const std::string& sql) {
    // sqlite3_exec hands back its message in memory that sqlite3_free must release. It is copied
    // into message first, and sqlite3_free accepts the null pointer left when there is none.
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw DatabaseError(oracleMessage(message));
    }
}

// Only the first statement of sql is compiled, because the tail is not asked for. The explicit
// size means sql need not end in a zero byte.
StatementHandle prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        raise(db);
    }
    // A text holding only blanks or comments prepares without error but yields no statement.
    if (stmt == nullptr) {
        throw DatabaseError("ORA-00900: invalid SQL statement");
    }
    return StatementHandle(stmt);
}

}  // namespace zut::db::embedded

// Owning handles of SQLite objects and the one place SQLite's errors become the database
// layer's Oracle-style errors.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace zut::db::embedded {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The Oracle-style message of SQLite's error text ("no such table: X" ->
// "ORA-00942: table or view does not exist"). A text that already begins with "ORA-" is kept.
std::string oracleMessage(std::string_view sqliteMessage);

// Raises DatabaseError with the connection's current error, mapped.
[[noreturn]] void raise(sqlite3* db);

// Runs statements without rows and without binds; raises on failure.
void exec(sqlite3* db, const std::string& sql);

// Prepares one statement; raises on failure.
StatementHandle prepare(sqlite3* db, std::string_view sql);

}  // namespace zut::db::embedded

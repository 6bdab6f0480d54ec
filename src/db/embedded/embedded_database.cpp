/*
 * Creates, lists and checks the files of an embedded database: one catalog SQLite file holding the
 * zut_user table, and one SQLite file per user. Every file is opened through openFile, which turns
 * a failed open into ORA-01034 and sets a busy timeout. create must have run before createUser or
 * users, because both open the catalog without the create flag and so fail with ORA-01034 when it
 * is missing. createUser inserts the catalog row first and only then makes the schema file with
 * its bookkeeping tables. checkIntegrity walks the catalog, then the schema file of each user that
 * the catalog lists.
 */
#include "db/embedded/embedded_database.h"

#include <filesystem>

#include "db/database_error.h"
#include "db/embedded/sqlite_handle.h"
#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

// The raw pointer goes into the handle before rc is checked, because sqlite3_open_v2 can hand back
// a connection even when it fails. That connection's message is what the ORA-01034 text quotes.
SqliteHandle openFile(const std::string& path, bool create) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) {
        throw DatabaseError("ORA-01034: ORACLE not available (" + path + ": " +
                            (raw != nullptr ? sqlite3_errmsg(raw) : "cannot open") + ")");
    }
    // While another connection holds a lock, SQLite retries for up to 5000 ms instead of returning
    // SQLITE_BUSY at once.
    sqlite3_busy_timeout(db.get(), 5000);
    return db;
}

// Opens without the create flag, so a missing schema file shows up as an ORA-01034 problem rather
// than being made empty. Because the DatabaseError is caught below, one unreadable file does not
// stop the check of the others.
FileIntegrity integrityOf(const std::string& path) {
    FileIntegrity result{path, {}};
    // A file too damaged for the check to start, or to read through, gives the error instead
    // of rows.
    try {
        SqliteHandle db = openFile(path, false);
        StatementHandle check = prepare(db.get(), "PRAGMA integrity_check");
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            const std::string line = text != nullptr ? text : "";
            // A sound file gives the single row "ok"; every other row describes a problem, so a
            // sound file ends with an empty problems list.
            if (line != "ok") {
                result.problems.push_back(line);
            }
        }
        // Stepping stopped on an error rather than reaching the end, so SQLite's message is
        // recorded as one more problem.
        if (rc != SQLITE_DONE) {
            result.problems.emplace_back(sqlite3_errmsg(db.get()));
        }
    } catch (const DatabaseError& e) {
        result.problems.emplace_back(e.what());
    }
    return result;
}

}  // namespace

// A missing catalog raises here rather than becoming a FileIntegrity entry. users() opens the
// catalog outside integrityOf's catch, so a catalog that cannot be opened also throws from this
// call.
std::vector<FileIntegrity> EmbeddedDatabase::checkIntegrity(const std::string& directory) {
    if (!exists(directory)) {
        throw DatabaseError("ORA-01034: ORACLE not available (" + catalogFile(directory) +
                            ": no such file)");
    }
    std::vector<FileIntegrity> files{integrityOf(catalogFile(directory))};
    for (const std::string& user : users(directory)) {
        files.push_back(integrityOf(schemaFile(directory, user)));
    }
    return files;
}

std::string EmbeddedDatabase::catalogFile(const std::string& directory) {
    return (std::filesystem::path(directory) / kCatalogFile).string();
}

std::string EmbeddedDatabase::schemaFile(const std::string& directory, const std::string& user) {
    // Upper-cases the user, so "vork" and "VORK" both map to VORK.db, matching the upper-cased
    // names in the catalog.
    return (std::filesystem::path(directory) / (text::upperAscii(user) + ".db")).string();
}

bool EmbeddedDatabase::exists(const std::string& directory) {
    // Only the catalog file is looked at, and a directory with that name counts as no database.
    return std::filesystem::is_regular_file(catalogFile(directory));
}

void EmbeddedDatabase::create(const std::string& directory) {
    std::filesystem::create_directories(directory);
    SqliteHandle db = openFile(catalogFile(directory), true);
    // The WAL journal mode is kept in the file itself, so setting it once at creation lasts for
    // later opens.
    exec(db.get(), "PRAGMA journal_mode=WAL");
    // IF NOT EXISTS lets create run on an existing database without touching its users.
    exec(db.get(),
         "CREATE TABLE IF NOT EXISTS zut_user (name TEXT PRIMARY KEY, password TEXT NOT NULL)");
}

void EmbeddedDatabase::createUser(const std::string& directory, const std::string& user,
                                  const std::string& password) {
    const std::string name = text::upperAscii(user);
    // Checks the upper-cased name. For example, "vork_1" becomes "VORK_1" and passes, while "",
    // "a-b" and "1abc" (leading digit) throw ORA-01935.
    if (name.empty() ||
        name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$#") != std::string::npos ||
        (name[0] >= '0' && name[0] <= '9')) {
        throw DatabaseError("ORA-01935: missing user or role name");
    }
    SqliteHandle catalog = openFile(catalogFile(directory), false);
    {
        StatementHandle insert =
            prepare(catalog.get(), "INSERT INTO zut_user (name, password) VALUES (?, ?)");
        // SQLITE_TRANSIENT makes SQLite copy both strings before the call returns.
        sqlite3_bind_text(insert.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.get(), 2, password.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            // Only a duplicate name, seen as a primary-key violation, becomes ORA-01920; any other
            // failure goes through raise.
            if (sqlite3_extended_errcode(catalog.get()) == SQLITE_CONSTRAINT_PRIMARYKEY) {
                throw DatabaseError("ORA-01920: user name '" + name +
                                    "' conflicts with another user or role name");
            }
            raise(catalog.get());
        }
    }
    // Opened with the create flag. The IF NOT EXISTS tables below leave an already present file
    // and its tables as they are.
    SqliteHandle schema = openFile(schemaFile(directory, name), true);
    exec(schema.get(), "PRAGMA journal_mode=WAL");
    exec(schema.get(),
         "CREATE TABLE IF NOT EXISTS zut_sequence (name TEXT PRIMARY KEY, next_value INTEGER NOT "
         "NULL);"
         "CREATE TABLE IF NOT EXISTS zut_trigger (name TEXT PRIMARY KEY, table_name TEXT NOT NULL,"
         " enabled INTEGER NOT NULL DEFAULT 1)");
}

std::vector<std::string> EmbeddedDatabase::users(const std::string& directory) {
    SqliteHandle catalog = openFile(catalogFile(directory), false);
    // Ordering by rowid lists users in the order their rows were inserted.
    StatementHandle select = prepare(catalog.get(), "SELECT name FROM zut_user ORDER BY rowid");
    std::vector<std::string> names;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
    }
    return names;
}

}  // namespace zut::db::embedded

// An embedded database: a directory holding a catalog of users (catalog.db) and one SQLite
// file per user, its schema (VORK.db, PELKOR.db, ...). Each schema file also keeps the
// engine's own bookkeeping of that schema: its sequences (zut_sequence) and the on/off state
// of its triggers (zut_trigger), so that a value and the row that uses it commit together.
#pragma once

#include <string>
#include <vector>

namespace zut::db::embedded {

// What SQLite's integrity check found in one file of a database; no problems means sound.
struct FileIntegrity {
    std::string file;
    std::vector<std::string> problems;
};

class EmbeddedDatabase {
  public:
    static constexpr const char* kCatalogFile = "catalog.db";

    // Makes the directory (and its parents) and an empty catalog, when they are not there.
    static void create(const std::string& directory);
    static bool exists(const std::string& directory);
    // Adds a user and its empty schema. Names are upper-cased; passwords are kept as given
    // and compared exactly. DatabaseError ORA-01920 when the user exists.
    static void createUser(const std::string& directory, const std::string& user,
                           const std::string& password);
    // The users, upper-cased, in the order they were created.
    static std::vector<std::string> users(const std::string& directory);
    // SQLite's integrity check of the catalog and of every user's schema file. Each file is
    // opened as a run opens it, so a write-ahead log left behind by a killed process is taken
    // in first; a file that cannot be opened raises DatabaseError.
    static std::vector<FileIntegrity> checkIntegrity(const std::string& directory);
    static std::string schemaFile(const std::string& directory, const std::string& user);
    static std::string catalogFile(const std::string& directory);
};

}  // namespace zut::db::embedded

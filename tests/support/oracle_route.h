// The end-to-end tests run twice: against the embedded databases, and (CTest label "oci", with
// ZUT_TEST_BACKEND=oci) through the Oracle client backend over the stand-in client library,
// which serves the same databases. A fixture that made its databases calls
// routeThroughOracleClientIfAsked on their alias file and reaches them through clientBackend.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "db/alias_file.h"
#include "support/temp_dir.h"

// Where the stand-in client library is built; test programs that do not run through the
// Oracle client do not know it.
#ifndef ZUT_OCI_STAND_IN_LIBRARY
#define ZUT_OCI_STAND_IN_LIBRARY ""
#endif

namespace zut::testing {

inline bool throughOracleClient() {
    const char* backend = std::getenv("ZUT_TEST_BACKEND");
    return backend != nullptr && std::string(backend) == "oci";
}

// Rewrites the alias file so that every alias names an Oracle database (by TNS name and by
// //host:port/service in turn, so both forms are used), its ORACLE_CLIENT line names the
// stand-in client library, and the stand-in finds each database by its name
// (ZUT_STAND_IN_DATABASES, inherited by the programs the test starts). A file already routed
// stays as it is.
inline void routeThroughOracleClient(const std::string& aliasFile) {
    const db::AliasFile aliases = db::AliasFile::read(aliasFile);
    if (!aliases.clientLibrary().empty()) {
        return;
    }
    std::string routed = std::string(db::kClientLibraryKey) + " = " ZUT_OCI_STAND_IN_LIBRARY "\r\n";
    std::string databases;
    bool byService = false;
    for (const db::AliasEntry& entry : aliases.entries()) {
        if (!entry.connectString.empty()) {
            routed += entry.alias + " = oracle:" + entry.connectString + "\r\n";
            continue;
        }
        routed += entry.alias + " = oracle:" +
                  (byService ? "//localhost:1521/" + entry.alias : entry.alias) + "\r\n";
        byService = !byService;
        databases += entry.alias + " = " + entry.location + "\r\n";
    }
    const std::string databasesFile =
        (std::filesystem::path(aliasFile).parent_path() / "STAND_IN_DATABASES.INI").string();
    writeBytes(databasesFile, databases);
    writeBytes(aliasFile, routed);
    ::setenv("ZUT_STAND_IN_DATABASES", databasesFile.c_str(), 1);
}

// The holder of a run lock as a refused run names it: an Oracle server keeps no holder's text
// with its user locks, so through the Oracle client the refusal says "drug tek".
inline std::string holderAsRefused(const std::string& holder) {
    return throughOracleClient() ? std::string("drug tek") : holder;
}

// The directory of the embedded database behind an alias, routed or not.
inline std::string databaseDirectoryOf(const std::string& aliasFile, const std::string& alias) {
    const db::AliasFile aliases = db::AliasFile::read(aliasFile);
    if (const auto location = aliases.locationOf(alias)) {
        return *location;
    }
    const db::AliasFile databases = db::AliasFile::read(
        (std::filesystem::path(aliasFile).parent_path() / "STAND_IN_DATABASES.INI").string());
    return databases.locationOf(alias).value_or(std::string());
}

// The same in the run through the Oracle client; nothing in the run against the embedded
// databases.
inline void routeThroughOracleClientIfAsked(const std::string& aliasFile) {
    if (throughOracleClient()) {
        routeThroughOracleClient(aliasFile);
    }
}

}  // namespace zut::testing

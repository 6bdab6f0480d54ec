#include "db/stand-in/stand_in.h"

#include "db/database_error.h"
#include "db/embedded/embedded_connection.h"
#include "db/embedded/embedded_database.h"
#include "db/schema_substitution.h"
#include "db/stand-in/stand_in_ddl.h"
#include "db/stand-in/stand_in_triggers.h"
#include "text/ascii_case.h"

namespace zut::db::standin {
namespace {

using embedded::EmbeddedConnection;
using embedded::EmbeddedDatabase;

std::shared_ptr<embedded::RoutineRegistry> standInRoutines() {
    auto routines = std::make_shared<embedded::RoutineRegistry>();
    registerStandInRoutines(*routines);
    return routines;
}

// Runs the statements in the given order through one logon, with no bound variables.
void runAll(EmbeddedConnection& logon, const std::vector<std::string>& statements) {
    VariableMap none;
    for (const std::string& statement : statements) {
        logon.run(statement, none);
    }
}

// Statements written for VORK and PELKOR, for the installation of `users`.
std::vector<std::string> forInstallation(std::vector<std::string> statements,
                                         const SchemaUsers& users) {
    // With currUserAsVork "VORK2", "create table vork.ka061grp" becomes "create table
    // VORK2.ka061grp": the match ignores case and follows a space. "on ka061grp" has no prefix and
    // is left for the logon to resolve.
    for (std::string& statement : statements) {
        statement = zamenjave(statement, "SQL", users);
    }
    return statements;
}

// The tables of an installation's VORK and PELKOR schemas and the audit triggers, made by a
// logon of its VORK user, so that unqualified names in the DDL are that installation's.
void installSchemas(const std::string& directory, const std::string& vorkUser,
                    const std::string& vorkPassword, const std::string& pelkorUser) {
    SchemaUsers users;
    // Upper-cased so that the names put into the DDL and the triggers match the users, which are
    // created upper-cased.
    users.currUserAsVork = text::upperAscii(vorkUser);
    users.currUserAsPelkor = text::upperAscii(pelkorUser);
    EmbeddedConnection logon(directory, vorkUser, vorkPassword, standInRoutines());
    for (auto family : {palletTables, codeListTables, printFormTables, parameterTables, groupTables,
                        analysisTables, group023Tables, demoTables, pelkorTables}) {
        runAll(logon, forInstallation(family(), users));
    }
    // Triggers come after every family, once the tables they fire on exist.
    runAll(logon, auditTriggerStatements(users.currUserAsVork));
    logon.commit();
}

}  // namespace

void createStandInDatabase(const std::string& directory) {
    // A directory that already holds a database is refused, so an existing one is never built
    // over.
    if (EmbeddedDatabase::exists(directory)) {
        throw DatabaseError("ORA-01100: database already mounted (" + directory + ")");
    }
    EmbeddedDatabase::create(directory);
    EmbeddedDatabase::createUser(directory, "VORK", kVorkPassword);
    EmbeddedDatabase::createUser(directory, "PELKOR", kPelkorPassword);
    EmbeddedDatabase::createUser(directory, "OLMA_UTIL", kOlmaUtilPassword);
    {
        // OLMA_UTIL's own logon makes the utility tables and commits. The scope closes that
        // connection before the VORK logon opens.
        EmbeddedConnection logon(directory, "OLMA_UTIL", kOlmaUtilPassword, standInRoutines());
        runAll(logon, utilTables());
        runAll(logon, {std::string("insert into olma_util.zut_rollback_segment (segment_name, "
                                   "status) values ('") +
                       kLargeRollbackSegment + "', 'OFFLINE')"});
        logon.commit();
    }
    // The first installation keeps the default users, so its substitution puts VORK for vork and
    // PELKOR for pelkor.
    installSchemas(directory, "VORK", kVorkPassword, "PELKOR");
}

void addInstallation(const std::string& directory, const std::string& vorkUser,
                     const std::string& vorkPassword, const std::string& pelkorUser,
                     const std::string& pelkorPassword) {
    // Both users are created before any table, so an existing user fails the call before any
    // schema is touched.
    EmbeddedDatabase::createUser(directory, vorkUser, vorkPassword);
    EmbeddedDatabase::createUser(directory, pelkorUser, pelkorPassword);
    installSchemas(directory, vorkUser, vorkPassword, pelkorUser);
}

std::shared_ptr<embedded::EmbeddedBackend> standInBackend(AliasFile aliases) {
    return std::make_shared<embedded::EmbeddedBackend>(std::move(aliases), standInRoutines());
}

}  // namespace zut::db::standin

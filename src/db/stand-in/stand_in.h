// The stand-in for the information system's own database objects, for embedded databases:
// the tables of the schemas VORK, PELKOR and OLMA_UTIL that ZUT reads or writes, typed as the
// information system types them; the sequence function getSequence; the logging package
// pckLogParam (initParam/getUser); the rollback-segment procedure activateLARGERB; and audit
// triggers that stamp DATUMIPL and USER_IPL while enabled. It builds the least that ZUT needs,
// and builds it right. It is a stand-in, not a copy of the information system.
#pragma once

#include <memory>
#include <string>

#include "db/alias_file.h"
#include "db/embedded/embedded_backend.h"
#include "db/embedded/routines.h"

namespace zut::db::standin {

// The built-in passwords of the digits 1, 2 and 3, which the demo's users have.
inline constexpr const char* kVorkPassword = "TORAK51";
inline constexpr const char* kPelkorPassword = "PEMBA47";
inline constexpr const char* kOlmaUtilPassword = "LUNO1987";

// The two tables of the schema VORK that exist for the demo's general tables (with the audit
// triggers BTDEMO_SIFRANT and BTDEMO_ODDELEK_OSEBA): a code list with a decimal, a date and a
// CLOB, and a list of people that refers to departments of KR031ORG by SIFRA031. Their names
// do not begin with ZUT_, because the engine keeps such tables out of the dictionary views.
inline constexpr const char* kDemoCodeListTable = "DEMO_SIFRANT";
inline constexpr const char* kDemoDepartmentPersonTable = "DEMO_ODDELEK_OSEBA";

// The large rollback segment that activateLARGERB knows (the default of CURR_LARGERB); it
// starts OFFLINE.
inline constexpr const char* kLargeRollbackSegment = "LARGERB";

// Creates an embedded database in `directory` (which must not hold one yet) with the users
// VORK, PELKOR and OLMA_UTIL (passwords above) and every table, sequence and trigger of the
// stand-in. DatabaseError on failure.
void createStandInDatabase(const std::string& directory);

// Adds one more installation to a stand-in database: the users `vorkUser` and `pelkorUser`
// with the VORK and PELKOR tables, sequences and triggers, so that one database holds several
// installations (rows of OLMA_UTIL.OLMA_INSTALATIONS are the caller's). Users are upper-cased.
// A logon attaches every schema of the database and the engine attaches at most ten, so a
// stand-in database holds at most three installations besides the first. DatabaseError
// (ORA-01920) when a user exists.
void addInstallation(const std::string& directory, const std::string& vorkUser,
                     const std::string& vorkPassword, const std::string& pelkorUser,
                     const std::string& pelkorPassword);

// Registers the information system's stored routines (GETSEQUENCE, PCKLOGPARAM.INITPARAM,
// PCKLOGPARAM.GETUSER, ACTIVATELARGERB) into a registry.
void registerStandInRoutines(embedded::RoutineRegistry& registry);

// An embedded backend over the aliases with the stand-in's routines registered: what every
// program uses to reach embedded databases.
std::shared_ptr<embedded::EmbeddedBackend> standInBackend(AliasFile aliases);

}  // namespace zut::db::standin

// The program's own operations on the database, built on the session layer: the schema users
// of the installation, trigger switching, the logging user code, the large rollback segment
// and the two forms of drawing a new key from the application's sequence function.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/schema_substitution.h"

namespace zut::db {

// Shows a message to a person (a message box, or a line on the console).
using ShowMessage = std::function<void(const std::string& text)>;

// NapolniMUuser: the installation's schema users. Without several installations (or when the
// logon user has no row in OLMA_UTIL.OLMA_INSTALATIONS) they are VORK and PELKOR and the
// instance is currServer.
void NapolniMUuser(SchemaUsers& users, TOracleDataSet& query, const std::string& currServer,
                   const std::string& currUser, bool currMoreInstall);

// preklopiTrigerje: switches every trigger of owner.table ("DISABLE" or "ENABLE"), only when
// replication is on. A trigger list that cannot be read is shown (the statement text) and
// nothing is switched; an error while switching is raised to the caller.
void preklopiTrigerje(bool replicationOn, const std::string& upor, const std::string& tabela,
                      const std::string& action, TOracleDataSet& quTmp, TOracleQuery& quTemporary,
                      const ShowMessage& show);

// nastaviLogParam: sets the logging user code of the logon ('QAL'); errors are ignored.
void nastaviLogParam(TOracleSession& session, TOracleDataSet& quDyn1, const SchemaUsers& users);

// The large rollback segment switch; `checked` is the check mark of "LargeRB ON" that a front
// end shows. Succeeds: the mark flips and, when `interactive`, "LARGE RB is <state>" is shown.
// Fails: "ERROR ON PUTING LARGE RB <state>" is shown in every mode and the mark stays.
struct LargeRollbackSegment {
    bool checked = false;
    void toggle(TOracleQuery& quTemporary, const std::string& currLargeRBName, bool interactive,
                const ShowMessage& show);
};

// The block "begin :naslednji:=vork.getSequence('TABLE'); end;" (before schema substitution).
std::string sequenceBlock(const std::string& table);
// The call "vork.getSequence('TABLE')" for the value list of an insert.
std::string sequenceCall(const std::string& table);
// Draws a new key of the table with the block on `dataset` (its text and variables replaced).
std::int64_t nextKey(TOracleDataSet& dataset, const std::string& table, const SchemaUsers& users);

}  // namespace zut::db

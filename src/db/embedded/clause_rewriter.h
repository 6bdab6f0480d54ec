// Clauses of the Oracle dialect that SQLite lacks or spells otherwise: FROM dual, MINUS,
// FOR UPDATE and RETURNING ... INTO.
#pragma once

#include <optional>
#include <string>

#include "db/embedded/token_tree.h"

namespace zut::db::embedded {

// Removes "FROM dual" (also sys.dual, with an alias) at this level of nodes: SQLite runs a
// SELECT without FROM, also with WHERE.
void removeFromDual(NodeList& nodes);

// Writes MINUS between two queries at this level as EXCEPT.
void renameMinus(NodeList& nodes);

// Removes a trailing "FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED]" of a query: an
// embedded database has one writer, so the rows need no lock of their own.
void removeForUpdate(NodeList& nodes);

struct ReturningInto {
    std::string column;    // upper-cased
    std::string variable;  // upper-cased, without the colon
};

// Rewrites a trailing "RETURNING col INTO :var" of a DML statement to "RETURNING col, rowid",
// so that the engine can hand the row over to a LOB locator. Returns nothing when the
// statement has no RETURNING ... INTO. Throws DatabaseError (ORA-00933) for more than one
// column or anything after the variable.
std::optional<ReturningInto> rewriteReturningInto(NodeList& nodes);

// The table that an INSERT, UPDATE or DELETE writes, upper-cased ("VORK.I_XML_X03"); empty if
// none is found.
std::string dmlTarget(const NodeList& nodes);

}  // namespace zut::db::embedded

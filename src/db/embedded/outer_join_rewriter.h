// Oracle's outer join operator (+) as SQLite LEFT JOINs. In a query whose FROM clause is a
// comma-separated list of plain tables (each with an optional alias) and whose WHERE clause
// is a list of conditions joined by AND, a table whose column carries (+) in a condition is
// joined with LEFT JOIN ... ON <its (+) conditions, with the mark removed>, after the other
// tables. Its (+) conditions leave the WHERE clause; the others stay and still filter the
// joined rows, as they do on Oracle:
//
//   select ... from a, b where a.k = 1 and b.id(+) = a.id
//   select ... from a LEFT JOIN b ON b.id = a.id where a.k = 1
//
// Any other use of (+) is refused with an ORA error rather than run with other rows.
#pragma once

#include "db/embedded/token_tree.h"

namespace zut::db::embedded {

// Rewrites the queries at this level of nodes (not those in its groups). Throws
// DatabaseError when a (+) at this level is not in a form described above: under OR or
// with IN (ORA-01719), in a condition that names two outer tables (ORA-01468), on a column
// without its table, in a query whose FROM clause holds more than plain tables, or in
// outer joins that depend on each other in a circle (ORA-01416).
void rewriteOuterJoins(NodeList& nodes);

// Throws the refusal above if nodes still hold a (+) anywhere, that is one no rewrite took.
void refuseRemainingOuterJoins(const NodeList& nodes);

}  // namespace zut::db::embedded

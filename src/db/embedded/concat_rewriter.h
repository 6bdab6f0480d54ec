// NULL-safe concatenation. Oracle takes NULL for empty text when it concatenates
// ('A' || NULL is 'A'), and since it holds the empty string for NULL, a concatenation whose
// result is empty is NULL. SQLite's || gives NULL as soon as one operand is NULL, so every
// operand that may be NULL becomes ifnull(operand,''), and a chain that may come out empty is
// wrapped in nullif(chain,'').
#pragma once

#include "db/embedded/token_tree.h"

namespace zut::db::embedded {

// Rewrites the || chains of this level of nodes (not of its groups). An operand is an
// optional sign followed by a literal, a bind, a name chain with an optional argument list,
// a parenthesized group or a CASE ... END expression. A literal that cannot be NULL stays as
// it is. Throws DatabaseError (ORA-00936) when an operand is missing.
void wrapConcatenations(NodeList& nodes);

}  // namespace zut::db::embedded

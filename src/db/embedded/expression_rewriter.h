// The rewrites of the Oracle dialect that apply to every level of a statement alike: inside
// subqueries, argument lists and parenthesized expressions as much as at the top.
#pragma once

#include "db/embedded/dialect_translator.h"
#include "db/embedded/token_tree.h"

namespace zut::db::embedded {

// Rewrites every level of nodes, the innermost first: terms (binds, '', sysdate,
// empty_clob(), nextval, routine calls), (+) outer joins, FROM dual, MINUS and ||
// concatenation. Throws DatabaseError as those rewrites do.
void rewriteAllLevels(NodeList& nodes, const RoutineLookup& isRoutine);

}  // namespace zut::db::embedded

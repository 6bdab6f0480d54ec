// Anonymous PL/SQL blocks as the program sends them: BEGIN, then statements each ending in
// ";", then END; where every statement either assigns a bind variable
// (:naslednji := vork.getSequence('KA000HED')) or calls a stored procedure
// (vork.pckLogParam.initParam('QAL')). Each statement becomes one step that the engine runs
// as a query of one value; SQLite has no procedural language to run the block itself.
#pragma once

#include <string>
#include <vector>

#include "db/embedded/dialect_translator.h"
#include "db/embedded/token_tree.h"

namespace zut::db::embedded {

struct ParsedBlock {
    std::vector<BlockStep> steps;
    std::vector<std::string> bindNames;  // targets and inputs, in order of appearance
};

// Parses the block whose tree is nodes (starting with BEGIN or DECLARE). Throws
// DatabaseError with ORA-06550 for a declaration section, control statements (IF, loops,
// nested blocks, exception handlers), SQL statements, PL/SQL variables, and for a call of a
// name that isRoutine does not know (PLS-00201).
ParsedBlock parseBlock(const NodeList& nodes, const RoutineLookup& isRoutine);

}  // namespace zut::db::embedded

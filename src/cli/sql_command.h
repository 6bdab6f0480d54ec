// `zut-tool sql [--ini FILE] ALIAS USER PASSWORD [STATEMENT...]`: runs Oracle-dialect
// statements against a database named by an alias, for administrators and tests.
// Statements come from the arguments or, with none, from the input: one per line, except
// that a block (BEGIN, DECLARE, CREATE TRIGGER) runs on until a line holding only "/".
// A query's rows are printed tab-separated after a header line; the work is committed at
// the end, and nothing is committed when a statement fails.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace zut::cli {

// Returns 0 on success, 1 on any failure (the database's message on err); never throws.
int runSqlCommand(std::span<const std::string> args, std::istream& in, std::ostream& out,
                  std::ostream& err);

}  // namespace zut::cli

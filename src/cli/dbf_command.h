// `zut-tool dbf`: inspect DBF tables (info, dump) and make them (create, append), so that
// tests, demos and administrators can see and build the files ZUT exchanges without ZUT.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zut::cli {

// Runs `zut-tool dbf` with the arguments that follow "dbf" (the action first). Output goes
// to out; a failure is one line starting "zut-tool: " on err (with a usage hint when the
// command line is wrong). Returns 0 on success and 1 on any failure; never throws.
int runDbfCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace zut::cli

// `zut-tool demo DIR [--rows N] [--force]`: makes the demo setup in DIR, a source and a target
// database that differ in every way the transfers handle, a database with two installations,
// MONITOR.INI, the alias file and the working directories (demo/demo_setup.h), and
// tells what it made and the command to try next.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zut::cli {

// Returns 0 on success, 1 on any failure (a "zut-tool: " line on err); never throws.
// A DIR that already holds a demo is refused unless --force, which removes that demo first.
int runDemoCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace zut::cli

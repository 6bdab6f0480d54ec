// `zut-tool db create DIR [USER=PASSWORD...]`: makes an embedded database (a directory) with
// its users and their empty schemas. More users can be added later with
// `create user NAME identified by PASSWORD` through `zut-tool sql`.
// `zut-tool db check DIR`: whether every file of such a database passes SQLite's integrity
// check, as after a run that was killed.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zut::cli {

int runDbCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace zut::cli

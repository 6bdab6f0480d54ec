// The files the demo puts into its working directory for the transfers that need them before
// they run: the init files that choose the groups (xg_grupe.str), the pallets (xp_palet.str)
// and the groups 023 (XG_023.STR) to export, and the DBF templates that those exports empty and
// refill but do not create. The templates hold every value as text: character fields only,
// as wide as the database columns they carry (dates as 19 characters, "DD.MM.YYYY HH:MI:SS").
#pragma once

#include <string>

namespace zut::db::demo {

// Writes the init files and the DBF templates into `workDirectory`, which must exist.
// std::runtime_error when a file cannot be written.
void writeWorkFiles(const std::string& workDirectory);

}  // namespace zut::db::demo

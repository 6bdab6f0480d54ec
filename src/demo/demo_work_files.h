// The files the demo puts into its working directory for the transfers that need them before
// they run: the init files that choose the groups (xg_grupe.str), the pallets (xp_palet.str)
// and the groups 023 (XG_023.STR) to export, and the DBF templates (defined with the families)
// that those exports empty and refill.
#pragma once

#include <string>

namespace zut::db::demo {

// Writes the init files and the DBF templates into `workDirectory`, which must exist; the
// groups' init file names the groups a demo of `rows` rows adds too (demo_catalogue.h).
// std::runtime_error when a file cannot be written.
void writeWorkFiles(const std::string& workDirectory, int rows);

}  // namespace zut::db::demo

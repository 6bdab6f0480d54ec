// The general export: the rows of the loaded structure's table, with the export page's filter,
// into the structure's DBF (emptied first), one record per row and every value as text. In
// replication mode only rows changed since the table's last successful refresh.
#pragma once

#include "app/zut_app.h"

namespace zut::general {

// pripraviSplosno: the export for the structure file of the page's edSplFile. A missing DBF
// (the engine's error 60) and database errors end it and reach the caller, with the DBF
// closed.
void pripraviSplosno(app::ZutApp& app);

// The DBF of a structure file path: the path without its extension, cut after the first dot
// of the file name for a detail table.
std::string structureDbfName(const std::string& structurePath, bool detail);

}  // namespace zut::general

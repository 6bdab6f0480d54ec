// The general export: the rows of the loaded structure's table, with the export page's filter,
// into the structure's DBF, one record per row and every value as text. In replication mode
// only rows changed since the table's last successful refresh. The rows are written into new
// files beside the DBF, which replace it only when the export succeeded (or was stopped by the
// person): a failed export leaves the previous DBF and memo file as they were. Values cut to
// their field and characters Windows-1250 cannot hold are listed in the closing message and in
// the findings file beside the DBF.
#pragma once

#include "app/zut_app.h"

namespace zut::general {

// pripraviSplosno: the export for the structure file of the page's edSplFile. A missing DBF
// (the engine's error 60), a DBF another writer holds (61), database errors and a structure
// whose columns would share a DBF field (ZutError) end it and reach the caller, with the DBF
// closed and unchanged.
void pripraviSplosno(app::ZutApp& app);

// The DBF of a structure file path: the path without its extension, cut after the first dot
// of the file name for a detail table.
std::string structureDbfName(const std::string& structurePath, bool detail);

}  // namespace zut::general

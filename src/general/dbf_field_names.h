// Which DBF field carries a structure column. A DBF field name holds at most 10 characters, so
// a column's field is named by the column's name as the engine stores it, cut to 10; the
// export, the import and the master look-ups all find the field by that one name. Two columns
// whose names share their first 10 characters would share one field and lose one value each
// row: the structure editors, the export and the import refuse such a structure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/loaded_structure.h"

namespace zut::general {

// The DBF field name of a column: "NAZIV_ODDELKA" -> "NAZIV_ODDE".
std::string dbfFieldName(std::string_view column);

// Throws ZutError naming the first two of `columns` that give one DBF field name, the table and,
// when it is not empty, the structure file (kind DamagedInput for a structure file, Usage for
// columns chosen in an editor). Returns when every column has a field of its own.
void refuseSharedFieldNames(const std::vector<std::string>& columns, const std::string& table,
                            const std::string& structureFile);

// The same for the columns of the loaded structure, read from `structureFile`.
void refuseSharedFieldNames(const app::LoadedStructure& s, const std::string& structureFile);

}  // namespace zut::general

/*
 * Finds structure columns that would land on one DBF field name. Each column is turned into its
 * stored field name. A map keyed by that name remembers the first column that claimed it. The
 * second column to claim a name stops the check with an error naming both columns.
 */
#include "general/dbf_field_names.h"

#include <map>

#include "dbf/field_definition.h"
#include "error/zut_error.h"

namespace zut::general {

std::string dbfFieldName(std::string_view column) {
    return dbf::storedFieldName(column);
}

void refuseSharedFieldNames(const std::vector<std::string>& columns, const std::string& table,
                            const std::string& structureFile) {
    std::map<std::string, const std::string*> owner;  // field name -> the first column of it
    for (const std::string& column : columns) {
        // try_emplace keeps the first column when the name is taken. Example: NAZIV_ODDELKA and
        // NAZIV_ODDEL both give NAZIV_ODDE, so the second finds NAZIV_ODDELKA already there.
        const auto [found, added] = owner.try_emplace(dbfFieldName(column), &column);
        if (added) {
            continue;
        }
        const std::string message = "Koloni " + *found->second + " in " + column + " tabele " +
                                    table + " bi v DBF imeli isto polje " + found->first +
                                    " (ime polja ima največ 10 znakov); preimenuj ali izpusti eno";
        ErrorPlace place;
        place.file = structureFile;
        // The error kind depends only on whether a structure file name was given.
        throw ZutError::at(structureFile.empty() ? ErrorKind::Usage : ErrorKind::DamagedInput,
                           message, place);
    }
}

void refuseSharedFieldNames(const app::LoadedStructure& s, const std::string& structureFile) {
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < s.columnCount(); ++i) {
        // Only the first columnCount() entries are checked, in their order, so the error names the
        // earlier column first.
        columns.push_back(s.aKolone[i].imePolja);
    }
    refuseSharedFieldNames(columns, s.tabela, structureFile);
}

}  // namespace zut::general

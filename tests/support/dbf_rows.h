// Rows added to a DBF file in a test: each row a map of field names to values.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/hand_edit.h"
#include "dbf/txbase.h"

namespace zut::testing {

using DbfRow = std::map<std::string, std::string>;

inline void appendDbfRows(const std::string& path, const std::vector<DbfRow>& rows) {
    editedByHand(path);
    dbf::TXBase table;
    table.SetFilename(path);
    table.Open();
    for (const DbfRow& row : rows) {
        table.Insert();
        for (const auto& [field, value] : row) {
            table.PutFieldByName(field, value);
        }
        table.Post();
    }
    table.Close();
}

}  // namespace zut::testing

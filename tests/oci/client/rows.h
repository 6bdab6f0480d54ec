// The rows of an executed query as the client holds them: the columns' description, the rows
// read ahead (prefetch), and each fetched row put into the defines.
#pragma once

#include "handles.h"

namespace zut::oci::client {

// Takes a query's cursor: reads up to the prefetch count of rows ahead (fewer means its end is
// known) and describes its columns.
void openRows(OCIStmt& stmt, std::unique_ptr<db::RowCursor> cursor);

// Reads the next prefetch count of rows; what a fetch does when the rows read ahead are used.
void readAhead(OCIStmt& stmt);

// Puts a row into the statement's defines; false when a text was truncated (ORA-01406).
bool fillDefines(OCIStmt& stmt, const std::vector<db::Value>& row);

}  // namespace zut::oci::client

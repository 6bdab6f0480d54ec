// The kind of a statement (OCI_ATTR_STMT_TYPE), as the server tells it from the first keyword
// after blanks, comments and opening parentheses.
#pragma once

#include <string_view>

#include "db/oci/oci_api.h"

namespace zut::oci::client {

ub2 statementKind(std::string_view sql);

// INSERT, UPDATE, DELETE or MERGE.
bool writesRows(ub2 kind);

}  // namespace zut::oci::client

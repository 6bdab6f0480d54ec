// What every program reaches its databases through: the aliases of the alias file, each an
// embedded database (a directory) or an Oracle database (a connect string). Logons to the
// first go to the embedded engine with the information system's stand-in routines, logons to
// the second to the Oracle client library.
#pragma once

#include <memory>

#include "db/alias_file.h"
#include "db/backend.h"

namespace zut::db::client {

std::shared_ptr<Backend> clientBackend(AliasFile aliases);

}  // namespace zut::db::client

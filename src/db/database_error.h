// The error of the database layer: its message is the database's own message, beginning
// with the Oracle error code ("ORA-00942: table or view does not exist"), as people see it.
#pragma once

#include <string>

#include "error/zut_error.h"

namespace zut::db {

class DatabaseError : public ZutError {
  public:
    explicit DatabaseError(const std::string& message) : ZutError(ErrorKind::Database, message) {}
};

}  // namespace zut::db

// The error of the database layer: its message is the database's own message, beginning
// with the Oracle error code ("ORA-00942: table or view does not exist"), as people see it.
#pragma once

#include <stdexcept>
#include <string>

namespace zut::db {

class DatabaseError : public std::runtime_error {
  public:
    explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zut::db

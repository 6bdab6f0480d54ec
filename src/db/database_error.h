// The error of the database layer: its message is the database's own message, beginning
// with the Oracle error code ("ORA-00942: table or view does not exist"), as people see it.
#pragma once

#include <string>
#include <utility>

#include "error/zut_error.h"

namespace zut::db {

class DatabaseError : public ZutError {
  public:
    explicit DatabaseError(const std::string& message) : ZutError(ErrorKind::Database, message) {}
};

// An error after which the database takes no further row: its storage is full or failing,
// or the connection to it is lost. A run that meets one ends instead of refusing every row
// that follows for the same reason.
bool endsTheRun(const DatabaseError& error);

// A run lock another run holds: the message names the lock and its holder; holder() is the
// holder's own text (empty when it had not yet written it).
class RunLockHeld : public DatabaseError {
  public:
    RunLockHeld(const std::string& name, std::string holder)
        : DatabaseError("run lock " + name + " is held by " +
                        (holder.empty() ? std::string("another run") : holder)),
          holder_(std::move(holder)) {}
    const std::string& holder() const { return holder_; }

  private:
    std::string holder_;
};

}  // namespace zut::db

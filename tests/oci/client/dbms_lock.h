// Oracle's DBMS_LOCK as far as the backend's run lock uses it:
// sys.dbms_lock.request(id, 6, 0, false) gives 0 when granted, 1 when another session holds
// the lock (no waiting) and 4 when this session holds it already; sys.dbms_lock.release(id)
// gives 0, or 4 when the session does not hold it. A lock is a FileRunLock on the name
// "UL<id>" in the database directory, so that sessions of other processes see it too.
#pragma once

#include <memory>
#include <string>

#include "db/embedded/routines.h"
#include "handles.h"

namespace zut::oci::client {

// Registers the two routines for one session, whose locks are kept in `locks`.
void addDbmsLock(db::embedded::RoutineRegistry& registry, std::shared_ptr<SessionLocks> locks,
                 const std::string& directory);

}  // namespace zut::oci::client

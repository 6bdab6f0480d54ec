/*
 * Registers DBMS_LOCK.REQUEST and RELEASE as fixed routines. Their lambdas share one session's
 * lock map through the captured shared pointer, so a lock outlives the call that took it and lasts
 * as long as the map holds it.
 */
#include "dbms_lock.h"

#include "db/database_error.h"
#include "db/value_text.h"

namespace zut::oci::client {
namespace {

using db::embedded::RoutineCall;

// The exclusive lock mode number, the only mode accepted.
constexpr std::int64_t kExclusive = 6;

void expectArguments(const RoutineCall& call, std::size_t count, const char* routine) {
    if (call.arguments.size() != count) {
        throw db::DatabaseError(std::string("ORA-06553: PLS-306: wrong number or types of "
                                            "arguments in call to '") +
                                routine + "'");
    }
}

std::int64_t integerArgument(const RoutineCall& call, std::size_t index) {
    return db::valueAsInteger(call.arguments.at(index));
}

}  // namespace

void addDbmsLock(db::embedded::RoutineRegistry& registry, std::shared_ptr<SessionLocks> locks,
                 const std::string& directory) {
    registry.addFixed("SYS.DBMS_LOCK.REQUEST", [locks, directory](const RoutineCall& call) {
        expectArguments(call, 4, "REQUEST");
        const std::int64_t id = integerArgument(call, 0);
        // Only what the run lock asks: exclusive, without waiting, kept over commits.
        if (integerArgument(call, 1) != kExclusive || integerArgument(call, 2) != 0 ||
            integerArgument(call, 3) != 0) {
            throw db::DatabaseError(
                "ORA-20000: DBMS_LOCK.REQUEST is supported only in exclusive mode (6), with "
                "timeout 0 and release_on_commit FALSE");
        }
        // A second request by the same session gives 4 and leaves the held lock as it is.
        if (locks->contains(id)) {
            return db::Value{std::int64_t{4}};
        }
        // Since C++17 the right side of an assignment runs first. So when FileRunLock throws
        // RunLockHeld, no empty map entry is left behind and the answer is 1.
        try {
            (*locks)[id] = std::make_unique<db::embedded::FileRunLock>(
                directory, "UL" + std::to_string(id), "session of " + call.user);
        } catch (const db::RunLockHeld&) {
            return db::Value{std::int64_t{1}};
        }
        return db::Value{std::int64_t{0}};
    });
    registry.addFixed("SYS.DBMS_LOCK.RELEASE", [locks](const RoutineCall& call) {
        expectArguments(call, 1, "RELEASE");
        // erase gives 1 only when the id was held, and dropping the entry destroys its
        // FileRunLock.
        return db::Value{std::int64_t{locks->erase(integerArgument(call, 0)) == 1 ? 0 : 4}};
    });
}

}  // namespace zut::oci::client

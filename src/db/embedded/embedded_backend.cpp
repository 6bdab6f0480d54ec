/*
 * Resolves an alias through the alias file to a database directory and opens an EmbeddedConnection
 * there. One routine registry is shared by every connection; when none is given, an empty registry
 * is made, so connections never receive null. An alias the file does not name raises ORA-12154.
 */
#include "db/embedded/embedded_backend.h"

#include "db/database_error.h"
#include "db/embedded/embedded_connection.h"

namespace zut::db::embedded {

EmbeddedBackend::EmbeddedBackend(AliasFile aliases, std::shared_ptr<RoutineRegistry> routines)
    : aliases_(std::move(aliases)),
      routines_(routines ? std::move(routines) : std::make_shared<RoutineRegistry>()) {}

std::unique_ptr<BackendConnection> EmbeddedBackend::connect(const std::string& alias,
                                                            const std::string& user,
                                                            const std::string& password) {
    const auto location = aliases_.locationOf(alias);
    if (!location) {
        throw DatabaseError("ORA-12154: TNS:could not resolve the connect identifier specified (" +
                            alias + ")");
    }
    return std::make_unique<EmbeddedConnection>(*location, user, password, routines_);
}

}  // namespace zut::db::embedded

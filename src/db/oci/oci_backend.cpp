/*
 * Resolves an alias to its connect string, then loads the client library at the first connect and
 * hands that one library to every connection.
 */
#include "db/oci/oci_backend.h"

#include "db/database_error.h"
#include "db/oci/oci_connection.h"

namespace zut::db::oci {

std::unique_ptr<BackendConnection> OciBackend::connect(const std::string& alias,
                                                       const std::string& user,
                                                       const std::string& password) {
    const std::optional<std::string> connectString = aliases_.connectStringOf(alias);
    if (!connectString) {
        throw DatabaseError("ORA-12154: TNS:could not resolve the connect identifier specified (" +
                            aliases_.whyNotFound(alias) + ")");
    }
    // Loaded only after the alias resolves, so an unknown alias fails with ORA-12154 without
    // loading anything.
    if (!library_) {
        library_ = ClientLibrary::load(aliases_.clientLibrary());
    }
    return std::make_unique<OciConnection>(library_, *connectString, user, password);
}

}  // namespace zut::db::oci

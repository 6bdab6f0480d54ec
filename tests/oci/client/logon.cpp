// Attaching to a server, sessions and transactions. A connect string names a database of the
// alias file that ZUT_STAND_IN_DATABASES names: a TNS name is an alias of it, and the service
// of "//host:port/service" (or "host:port/service") is one too, whatever the host.
#include <algorithm>
#include <cstdlib>

#include "calls.h"
#include "db/stand-in/stand_in.h"
#include "dbms_lock.h"
#include "sessions.h"
#include "text/trim.h"
#include "traffic.h"

namespace zut::oci {
namespace {

using client::guarded;
using client::refuse;

// Given when no alias file is set, or when a bare name is not in it.
constexpr const char* kUnknownName =
    "ORA-12154: TNS:could not resolve the connect identifier specified";
// Given when the service of a descriptor is not in the alias file.
constexpr const char* kUnknownService =
    "ORA-12514: TNS:listener does not currently know of service requested in connect "
    "descriptor";

// Any '/' makes the trimmed string a descriptor, whose alias is what follows the last '/'. So
// "//h:1521/orcl" looks up "orcl", and host and port are ignored. A trailing '/' leaves an empty
// alias, which is refused. The alias file is read again on each attach, and the server's fields
// change only once the alias is found.
void attach(OCIServer& server, const std::string& connectString) {
    const std::string text(text::trim(connectString));
    const bool isDescriptor = text.find('/') != std::string::npos;
    const std::string alias = isDescriptor ? text.substr(text.rfind('/') + 1) : text;
    const char* file = std::getenv("ZUT_STAND_IN_DATABASES");
    if (file == nullptr || *file == '\0') {
        refuse(kUnknownName);
    }
    db::AliasFile aliases = db::AliasFile::read(file);
    const auto directory = alias.empty() ? std::nullopt : aliases.locationOf(alias);
    if (!directory) {
        refuse(isDescriptor ? kUnknownService : kUnknownName);
    }
    server.aliases = std::move(aliases);
    server.alias = alias;
    server.directory = *directory;
    server.attached = true;
}

// The server must be attached and the session not yet logged on. Each begin builds a fresh backend
// from the attach's alias file, plus a new lock set that the session shares with the routines
// addDbmsLock adds to that backend. session.oracle is set only after LogOn returns, so a failed
// logon leaves the session unconnected. Clearing lost lets a session whose connection was lost
// begin again.
void begin(OCISvcCtx& service, OCISession& session) {
    if (service.server == nullptr || !service.server->attached) {
        refuse("ORA-24327: need explicit attach before authenticating a user");
    }
    if (session.oracle) {
        refuse("ORA-24309: already connected to a server");
    }
    const OCIServer& server = *service.server;
    auto backend = db::standin::standInBackend(server.aliases);
    session.locks = std::make_shared<client::SessionLocks>();
    client::addDbmsLock(backend->routines(), session.locks, server.directory);
    auto oracle = std::make_unique<db::TOracleSession>(std::move(backend));
    oracle->SetLogonDatabase(server.alias);
    oracle->SetLogonUsername(session.user);
    oracle->SetLogonPassword(session.password);
    oracle->LogOn();
    session.oracle = std::move(oracle);
    session.server = service.server;
    session.lost = false;
}

}  // namespace

extern "C" {

// The round trip is counted before the connect string is checked, so a failed attach still counts
// one. A negative dblink_len is taken as 0, and a null dblink as an empty string, which is
// refused.
sword OCIServerAttach(OCIServer* srvhp, OCIError* errhp, const OraText* dblink, sb4 dblink_len,
                      ub4 mode) {
    if (srvhp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        if (mode != OCI_DEFAULT) {
            refuse("ORA-24300: bad value for mode");
        }
        client::Traffic::instance().roundTrip("logon");
        const auto* text = reinterpret_cast<const char*>(dblink);
        attach(*srvhp, text == nullptr
                           ? std::string()
                           : std::string(text, static_cast<std::size_t>(std::max(dblink_len, 0))));
        return OCI_SUCCESS;
    });
}

// Only clears attached. Sessions already begun keep their logon, while a new OCISessionBegin on
// this server is refused.
sword OCIServerDetach(OCIServer* srvhp, OCIError* errhp, ub4 /*mode*/) {
    if (srvhp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        srvhp->attached = false;
        return OCI_SUCCESS;
    });
}

sword OCISessionBegin(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 credt, ub4 mode) {
    if (svchp == nullptr || usrhp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        if (credt != OCI_CRED_RDBMS || mode != OCI_DEFAULT) {
            refuse("ORA-24300: bad value for mode");
        }
        client::Traffic::instance().roundTrip("logon");
        begin(*svchp, *usrhp);
        return OCI_SUCCESS;
    });
}

// Without usrhp, the service's session is ended; with no session at all, the call succeeds. A
// logoff round trip is counted only for a session that is still connected.
sword OCISessionEnd(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 /*mode*/) {
    if (svchp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        OCISession* session = usrhp != nullptr ? usrhp : svchp->session;
        if (session == nullptr) {
            return OCI_SUCCESS;
        }
        if (!session->lost && session->oracle) {
            client::Traffic::instance().roundTrip("logoff");
        }
        client::endSession(*session);
        return OCI_SUCCESS;
    });
}

// live is checked before flags, so an unconnected service reports ORA-03114 whatever the flags.
sword OCITransCommit(OCISvcCtx* svchp, OCIError* errhp, ub4 flags) {
    return guarded(errhp, [&] {
        db::TOracleSession& session = client::live(svchp);
        if (flags != OCI_DEFAULT) {
            refuse("ORA-24300: bad value for mode");
        }
        client::Traffic::instance().roundTrip("commit");
        session.Commit();
        return OCI_SUCCESS;
    });
}

sword OCITransRollback(OCISvcCtx* svchp, OCIError* errhp, ub4 flags) {
    return guarded(errhp, [&] {
        db::TOracleSession& session = client::live(svchp);
        if (flags != OCI_DEFAULT) {
            refuse("ORA-24300: bad value for mode");
        }
        client::Traffic::instance().roundTrip("rollback");
        session.Rollback();
        return OCI_SUCCESS;
    });
}

}  // extern "C"

}  // namespace zut::oci

/*
 * Ends a session's logon and cuts the handles that point at it, which are found among the children
 * of the session's parent environment. live gives the logon or ORA-03114. loseConnection and
 * endSession both detach statements and locators, drop the logon and clear the lock set;
 * loseConnection first rolls back and then marks the session lost. The destructor also nulls the
 * back-pointers of statements, locators and service contexts.
 */
#include "sessions.h"

#include "calls.h"

namespace zut::oci::client {
namespace {

// Statements and locators under the session's environment let go of what they hold of its
// logon, which must not outlive it.
void detachFromLogon(OCISession& session) {
    Handle* env = session.parent();
    if (env == nullptr) {
        return;
    }
    for (const auto& child : env->children()) {
        if (child == nullptr) {
            continue;
        }
        // A detached statement has no cursor and no rows left. A detached locator loses its
        // target, so writes get ORA-22920 while its text stays readable.
        if (auto* stmt = dynamic_cast<OCIStmt*>(child.get()); stmt && stmt->session == &session) {
            stmt->cursor.reset();
            stmt->ahead.clear();
            stmt->endSeen = true;
        } else if (auto* lob = dynamic_cast<OCILobLocator*>(child.get());
                   lob && lob->session == &session) {
            lob->target.reset();
        }
    }
}

}  // namespace

db::TOracleSession& live(const OCISession* session) {
    if (session == nullptr || session->lost || !session->oracle) {
        refuse("ORA-03114: not connected to ORACLE");
    }
    return *session->oracle;
}

db::TOracleSession& live(const OCISvcCtx* service) {
    if (service == nullptr) {
        refuse("ORA-03114: not connected to ORACLE");
    }
    return live(service->session);
}

// A failed rollback is ignored, so the session is lost anyway. lost keeps live refusing until a
// new begin.
void loseConnection(OCISession& session) {
    if (session.oracle) {
        try {
            session.oracle->Rollback();
        } catch (const std::exception&) {
            // the logon goes anyway
        }
    }
    detachFromLogon(session);
    session.oracle.reset();
    session.locks->clear();
    session.lost = true;
}

// The handles that refer to a session that dies.
void forget(OCISession& session) {
    Handle* env = session.parent();
    if (env == nullptr) {
        return;
    }
    for (const auto& child : env->children()) {
        // The handles are not freed; only their pointers to the session are nulled.
        if (auto* stmt = dynamic_cast<OCIStmt*>(child.get()); stmt && stmt->session == &session) {
            stmt->session = nullptr;
        } else if (auto* lob = dynamic_cast<OCILobLocator*>(child.get());
                   lob && lob->session == &session) {
            lob->session = nullptr;
        } else if (auto* service = dynamic_cast<OCISvcCtx*>(child.get());
                   service && service->session == &session) {
            service->session = nullptr;
        }
    }
}

void endSession(OCISession& session) {
    detachFromLogon(session);
    session.oracle.reset();
    session.locks->clear();
}

}  // namespace zut::oci::client

zut::oci::OCISession::~OCISession() {
    // endSession runs before forget, while statements and locators still point at this session and
    // can be found by it.
    client::endSession(*this);
    client::forget(*this);
}

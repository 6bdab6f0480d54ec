// The state of a session that the entry points share: whether it is connected, and how it
// ends, normally or by a lost connection.
#pragma once

#include "handles.h"

namespace zut::oci::client {

// The session's logon; ORA-03114 when it has none (never begun, ended, or lost).
db::TOracleSession& live(const OCISession* session);
db::TOracleSession& live(const OCISvcCtx* service);

// The server side of a dead session: its open transaction is rolled back, its locks are
// released, and every further call of the session fails with ORA-03114.
void loseConnection(OCISession& session);

// Ends the logon (what is open is committed, as when a session ends normally) and releases
// the session's locks; cursors and LOB locators of the session let go of it.
void endSession(OCISession& session);

}  // namespace zut::oci::client

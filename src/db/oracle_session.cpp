/*
 * Holds the logon settings and at most one open BackendConnection. Statements reach the database
 * only through connection(), which raises ORA-03114 when there is no logon.
 */
#include "db/oracle_session.h"

#include <algorithm>

#include "db/database_error.h"

namespace zut::db {

TOracleSession::TOracleSession(std::shared_ptr<Backend> backend) : backend_(std::move(backend)) {}

void TOracleSession::LogOn() {
    // The old logon is dropped before connecting, so a failing connect leaves the session
    // disconnected.
    LogOff();
    connection_ = backend_->connect(alias_, user_, password_);
}

void TOracleSession::LogOff() {
    connection_.reset();
}

void TOracleSession::Commit() {
    connection().commit();
}

void TOracleSession::Rollback() {
    connection().rollback();
}

std::vector<std::string> TOracleSession::AliasList() const {
    std::vector<std::string> list = backend_->aliases();
    // Sorting first lets unique remove duplicates wherever the backend listed them.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

BackendConnection& TOracleSession::connection() {
    if (!connection_) {
        throw DatabaseError("ORA-03114: not connected to ORACLE");
    }
    return *connection_;
}

}  // namespace zut::db

// TOracleSession: one logon to a database through a backend, with the one transaction of
// the logon. Statements (TOracleQuery, TOracleDataSet) are bound to a session.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/backend.h"

namespace zut::db {

class TOracleSession {
  public:
    explicit TOracleSession(std::shared_ptr<Backend> backend);
    TOracleSession(const TOracleSession&) = delete;
    TOracleSession& operator=(const TOracleSession&) = delete;

    void SetLogonUsername(std::string user) { user_ = std::move(user); }
    void SetLogonPassword(std::string password) { password_ = std::move(password); }
    void SetLogonDatabase(std::string alias) { alias_ = std::move(alias); }
    const std::string& LogonUsername() const { return user_; }
    const std::string& LogonPassword() const { return password_; }
    const std::string& LogonDatabase() const { return alias_; }

    // Logs on with the user, password and alias set; on failure raises DatabaseError and
    // stays disconnected. An existing logon is ended first.
    void LogOn();
    void LogOff();
    bool Connected() const { return connection_ != nullptr; }
    void Commit();
    void Rollback();
    // The run lock of `name` for a whole run (BackendConnection::lockForRun): RunLockHeld
    // naming the holder when another run holds it, ORA-03114 when not logged on.
    std::unique_ptr<RunLock> lockForRun(const std::string& name, const std::string& holder) {
        return connection().lockForRun(name, holder);
    }
    // The database aliases of the client configuration, sorted, without duplicates.
    std::vector<std::string> AliasList() const;

    // The open logon; DatabaseError ORA-03114 when there is none.
    BackendConnection& connection();

  private:
    std::shared_ptr<Backend> backend_;
    std::unique_ptr<BackendConnection> connection_;
    std::string user_;
    std::string password_;
    std::string alias_;
};

}  // namespace zut::db

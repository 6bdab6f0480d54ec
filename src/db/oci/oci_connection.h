// A logon to an Oracle database through its client library, as a backend connection: the
// statements of the session layer run on it, each text prepared once per logon and run again
// with new values.
#pragma once

#include <memory>
#include <string>

#include "db/backend.h"
#include "db/oci/client_library.h"

namespace zut::db::oci {

class StatementCache;

class OciConnection final : public BackendConnection {
  public:
    // Logs on; DatabaseError with the server's message when it cannot.
    OciConnection(std::shared_ptr<const ClientLibrary> library, const std::string& connectString,
                  const std::string& user, const std::string& password);
    ~OciConnection() override;

    Outcome run(const std::string& sql, VariableMap& variables) override;
    void commit() override;
    void rollback() override;
    // A named user lock of the server (DBMS_LOCK), requested without waiting and kept past
    // commits; the server frees it when the session ends, however it ends.
    std::unique_ptr<RunLock> lockForRun(const std::string& name,
                                        const std::string& holder) override;

    // The lock number of a name: the same for every installation of the program, within the
    // numbers DBMS_LOCK leaves to applications.
    static std::int64_t lockNumberOf(const std::string& name);

  private:
    std::shared_ptr<StatementCache> statements_;
};

}  // namespace zut::db::oci

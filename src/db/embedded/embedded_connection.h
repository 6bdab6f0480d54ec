// A logon to an embedded database: runs Oracle-dialect statements on SQLite within one
// transaction per logon, as Oracle does (the first write starts it, commit or rollback ends
// it, DDL commits first).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "db/backend.h"
#include "db/embedded/routines.h"

namespace zut::db::embedded {

class ConnectionCore;

class EmbeddedConnection final : public BackendConnection {
  public:
    // Logs on to the database in `directory`; DatabaseError ORA-01017 on a wrong user or
    // password, ORA-01034 when there is no database there.
    EmbeddedConnection(const std::string& directory, const std::string& user,
                       const std::string& password,
                       std::shared_ptr<const RoutineRegistry> routines);
    ~EmbeddedConnection() override;

    Outcome run(const std::string& sql, VariableMap& variables) override;
    void commit() override;
    void rollback() override;
    std::unique_ptr<RunLock> lockForRun(const std::string& name,
                                        const std::string& holder) override;

  private:
    std::int64_t runDml(const struct TranslatedStatement& t, VariableMap& variables);
    void runBlock(const struct TranslatedStatement& t, VariableMap& variables);
    void runDdl(const std::string& sql);
    void alterTrigger(const std::string& name, bool enable);
    void createSequence(const std::string& name, std::int64_t start);
    // Runs DDL-like work after committing what is open, in a transaction of its own.
    void inOwnTransaction(const std::function<void()>& work);
    // Ends a transaction that a statement opened (`began`) if it changed nothing.
    void endIfUnchanged(bool began, std::int64_t changesBefore);

    std::shared_ptr<ConnectionCore> core_;
};

}  // namespace zut::db::embedded

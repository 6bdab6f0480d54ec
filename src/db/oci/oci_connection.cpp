#include "db/oci/oci_connection.h"

#include "db/database_error.h"
#include "db/oci/oci_cursor.h"
#include "db/oci/statement_cache.h"

namespace zut::db::oci {
namespace {

// The numbers are the server's user locks: DBMS_LOCK leaves 0 to 1073741823 to
// applications. They are taken from a fixed base upward so that small numbers, which other
// programs are most likely to pick by hand, stay free.
constexpr std::int64_t kLockBase = 536870912;
constexpr std::int64_t kLockRange = 536870911;

// DBMS_LOCK's exclusive mode, and its answers to a request.
constexpr std::int64_t kExclusive = 6;
constexpr std::int64_t kGranted = 0;
constexpr std::int64_t kTimedOut = 1;
constexpr std::int64_t kAlreadyOwned = 4;

Variable integerVariable(const char* name, Value value) {
    Variable variable;
    variable.name = name;
    variable.type = VariableType::Integer;
    variable.value = std::move(value);
    return variable;
}

std::int64_t runLockCall(StatementCache& statements, const std::string& sql, std::int64_t id) {
    VariableMap variables;
    variables.emplace("STATUS", integerVariable("STATUS", std::monostate{}));
    variables.emplace("ID", integerVariable("ID", id));
    std::unique_ptr<OciStatement> statement = statements.take(sql);
    statement->execute(variables);
    statements.giveBack(std::move(statement));
    const auto* status = std::get_if<std::int64_t>(&variables.at("STATUS").value);
    return status == nullptr ? -1 : *status;
}

class OciRunLock final : public RunLock {
  public:
    OciRunLock(const std::shared_ptr<StatementCache>& statements, std::int64_t id)
        : statements_(statements), id_(id) {}
    ~OciRunLock() override {
        // A logon that ended took the lock with it; the lock does not keep the logon alive.
        const std::shared_ptr<StatementCache> statements = statements_.lock();
        if (!statements) {
            return;
        }
        try {
            runLockCall(*statements, "begin :status := sys.dbms_lock.release(:id); end;", id_);
        } catch (const std::exception&) {
            // A lost logon has lost the lock with it.
        }
    }
    OciRunLock(const OciRunLock&) = delete;
    OciRunLock& operator=(const OciRunLock&) = delete;

    // The server frees a dead session's lock and keeps no record of it; the history of runs
    // tells of a run that did not end.
    const std::string& abandonedRecord() const override { return none_; }

  private:
    std::weak_ptr<StatementCache> statements_;
    std::int64_t id_;
    std::string none_;
};

}  // namespace

OciConnection::OciConnection(std::shared_ptr<const ClientLibrary> library,
                             const std::string& connectString, const std::string& user,
                             const std::string& password)
    : statements_(std::make_shared<StatementCache>(
          std::make_shared<OciLogon>(std::move(library), connectString, user, password))) {
    // Numbers come as text; one decimal sign for every installation, whatever its language.
    VariableMap none;
    run("alter session set nls_numeric_characters = '.,'", none);
}

OciConnection::~OciConnection() {
    // A normal logoff commits what the logon left open, as the embedded engine's does.
    try {
        commit();
    } catch (const std::exception&) {
        // The logon ends anyway; the server rolls back what it could not commit.
    }
}

BackendConnection::Outcome OciConnection::run(const std::string& sql, VariableMap& variables) {
    std::unique_ptr<OciStatement> statement = statements_->take(sql);
    Outcome outcome;
    try {
        outcome.rowsProcessed = statement->execute(variables);
    } catch (...) {
        statements_->giveBack(std::move(statement));
        throw;
    }
    if (statement->isQuery()) {
        outcome.rows = std::make_unique<OciCursor>(statements_, std::move(statement));
    } else {
        statements_->giveBack(std::move(statement));
    }
    return outcome;
}

void OciConnection::commit() {
    OciLogon& logon = statements_->logon();
    logon.check(logon.api().transCommit(logon.svc(), logon.err(), OCI_DEFAULT), "OCITransCommit");
}

void OciConnection::rollback() {
    OciLogon& logon = statements_->logon();
    logon.check(logon.api().transRollback(logon.svc(), logon.err(), OCI_DEFAULT),
                "OCITransRollback");
}

std::int64_t OciConnection::lockNumberOf(const std::string& name) {
    // FNV-1a: fixed for all time, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return kLockBase + static_cast<std::int64_t>(hash % kLockRange);
}

std::unique_ptr<RunLock> OciConnection::lockForRun(const std::string& name,
                                                   const std::string& /*holder*/) {
    // The holder's text has no place on the server without objects of our own; the refused
    // run says "drug tek", and the history of runs names who runs.
    const std::int64_t id = lockNumberOf(name);
    const std::int64_t status = runLockCall(
        *statements_, "begin :status := sys.dbms_lock.request(:id, 6, 0, false); end;", id);
    static_assert(kExclusive == 6);
    if (status == kGranted) {
        return std::make_unique<OciRunLock>(statements_, id);
    }
    if (status == kTimedOut || status == kAlreadyOwned) {
        throw RunLockHeld(name, "");
    }
    throw DatabaseError("ORA-20000: DBMS_LOCK.REQUEST of " + name + " (lock " +
                        std::to_string(id) + ") answered " + std::to_string(status));
}

}  // namespace zut::db::oci

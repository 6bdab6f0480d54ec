// The handles and descriptors of the stand-in Oracle client library: the interface's opaque
// types, completed here. Every handle belongs to the one that made it (the environment, or a
// statement for its binds, defines and parameters) and dies with it, as freeing an environment
// frees everything under it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/alias_file.h"
#include "db/backend.h"
#include "db/embedded/file_run_lock.h"
#include "db/lob_locator.h"
#include "db/oci/oci_api.h"
#include "db/oracle_session.h"

namespace zut::oci::client {

class Handle {
  public:
    explicit Handle(Handle* parent) : parent_(parent) {}
    // Frees the handles it owns, the last made first, each taken out of the list before it
    // dies, so that what dies may look at the handles still there.
    virtual ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // Makes a handle owned by this one.
    template <typename T>
    T& adopt() {
        auto child = std::make_unique<T>(this);
        T& made = *child;
        children_.push_back(std::move(child));
        return made;
    }
    // Frees this handle and what it owns; false when its owner does not know it.
    bool free();
    Handle* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Handle>>& children() const { return children_; }

  private:
    Handle* parent_;
    std::vector<std::unique_ptr<Handle>> children_;
};

// The run locks (DBMS_LOCK) a session holds, by lock id; the session's end releases them.
using SessionLocks = std::map<std::int64_t, std::unique_ptr<db::embedded::FileRunLock>>;

// What a describe tells of a query column.
struct Column {
    std::string name;
    ub2 type = SQLT_CHR;
    ub2 size = 4000;
};

}  // namespace zut::oci::client

namespace zut::oci {

struct OCIEnv final : client::Handle {
    using Handle::Handle;
};

struct OCIError final : client::Handle {
    using Handle::Handle;
    // The last failed call's message ("ORA-01017: ..."), empty when it succeeded.
    std::string message;
};

struct OCIServer final : client::Handle {
    using Handle::Handle;
    bool attached = false;
    db::AliasFile aliases;
    std::string alias;      // the alias file's entry the connect string named
    std::string directory;  // its database
};

struct OCISession final : client::Handle {
    using Handle::Handle;
    // Ends the logon; the handles that refer to the session forget it.
    ~OCISession() override;
    std::string user;
    std::string password;
    OCIServer* server = nullptr;
    std::unique_ptr<db::TOracleSession> oracle;  // set from the session's begin to its end
    std::shared_ptr<client::SessionLocks> locks = std::make_shared<client::SessionLocks>();
    bool lost = false;  // the connection was lost; every further call fails
    oraub8 lobPrefetch = 0;  // bytes of a fetched LOB's data that come with its row
};

struct OCISvcCtx final : client::Handle {
    using Handle::Handle;
    OCIServer* server = nullptr;
    OCISession* session = nullptr;
};

struct OCIBind final : client::Handle {
    using Handle::Handle;
    std::string name;  // upper-cased, without the colon
    void* value = nullptr;
    sb4 capacity = 0;
    ub2 type = SQLT_CHR;
    sb2* indicator = nullptr;
    ub2* length = nullptr;
    bool atExecution = false;  // OCI_DATA_AT_EXEC: its value comes and goes by the callbacks
    void* inContext = nullptr;
    OCICallbackInBind inCallback = nullptr;
    void* outContext = nullptr;
    OCICallbackOutBind outCallback = nullptr;
};

struct OCIDefine final : client::Handle {
    using Handle::Handle;
    ub4 position = 0;
    void* value = nullptr;
    sb4 capacity = 0;
    ub2 type = SQLT_CHR;
    sb2* indicator = nullptr;
    ub2* length = nullptr;
};

struct OCIParam final : client::Handle {
    using Handle::Handle;
    client::Column column;
};

struct OCILobLocator final : client::Handle {
    using Handle::Handle;
    // The value's text as of the fetch or write that set the locator.
    std::string text;
    // The stored value a "returning ... into" pointed the locator at: writes go through it.
    std::shared_ptr<db::TLOBLocator> target;
    OCISession* session = nullptr;
    std::size_t readAt = 0;  // bytes given so far by a piecewise read
    bool reading = false;
    bool cameWithRow = false;  // the whole text came with the fetched row (LOB prefetch)
};

struct OCIStmt final : client::Handle {
    using Handle::Handle;
    OCISession* session = nullptr;
    std::string sql;
    ub2 kind = 0;  // OCI_STMT_
    ub4 prefetch = 1;
    std::map<std::string, OCIBind*> binds;
    std::map<ub4, OCIDefine*> defines;
    // The last execute's result.
    bool executed = false;
    std::unique_ptr<db::RowCursor> cursor;
    std::vector<client::Column> columns;
    std::deque<std::vector<db::Value>> ahead;  // rows read ahead, not yet fetched
    bool endSeen = false;
    ub4 rowCount = 0;
};

}  // namespace zut::oci

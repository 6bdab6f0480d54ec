// One logon through the Oracle client: the environment (UTF-8), the server attached by its
// connect string, the session of the user, and the error handle every call reports into.
#pragma once

#include <memory>
#include <string>

#include "db/oci/client_library.h"

namespace zut::db::oci {

class OciLogon {
  public:
    // Attaches and begins the session; DatabaseError with the server's message (ORA-12154 for
    // an unknown connect identifier, ORA-01017 for a wrong user or password) when it cannot,
    // with nothing left open.
    OciLogon(std::shared_ptr<const ClientLibrary> library, const std::string& connectString,
             const std::string& user, const std::string& password);
    ~OciLogon();
    OciLogon(const OciLogon&) = delete;
    OciLogon& operator=(const OciLogon&) = delete;

    const ClientLibrary& api() const { return *library_; }
    OCIEnv* env() const { return env_; }
    OCIError* err() const { return err_; }
    OCISvcCtx* svc() const { return svc_; }

    // Returns `rc` when the call succeeded (OCI_SUCCESS, OCI_SUCCESS_WITH_INFO, OCI_NO_DATA,
    // OCI_NEED_DATA); otherwise raises DatabaseError with the error handle's message, or with
    // `what` for an invalid handle.
    sword check(sword rc, const char* what) const;
    // The error handle's last message ("ORA-01017: ..."), without the trailing line break.
    std::string lastError() const;

  private:
    void release() noexcept;

    std::shared_ptr<const ClientLibrary> library_;
    OCIEnv* env_ = nullptr;
    OCIError* err_ = nullptr;
    OCIServer* server_ = nullptr;
    OCISvcCtx* svc_ = nullptr;
    OCISession* session_ = nullptr;
    bool attached_ = false;
    bool begun_ = false;
};

}  // namespace zut::db::oci

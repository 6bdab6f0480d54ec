/*
 * Opens one Oracle logon, step by step: a UTF-8 environment, error, server, service-context and
 * session handles under it, the server attachment, and then the session begun with the user's
 * credentials and a default LOB prefetch size. attached_ and begun_ record how far the constructor
 * got, so release undoes exactly those steps whether the constructor fails or the object dies.
 * check turns each client status into a return value or a DatabaseError, using lastError for the
 * server's message.
 */
#include "db/oci/oci_logon.h"

#include "db/database_error.h"

namespace zut::db::oci {
namespace {

// Default LOB prefetch size, 32 KiB, set on the session before it begins.
constexpr ub4 kLobPrefetchBytes = 32 * 1024;

template <typename Handle>
void allocate(const ClientLibrary& api, OCIEnv* env, Handle*& handle, ub4 type) {
    void* made = nullptr;
    if (api.handleAlloc(env, &made, type, 0, nullptr) != OCI_SUCCESS) {
        throw DatabaseError("ORA-32102: invalid OCI handle (the client could not make one)");
    }
    handle = static_cast<Handle*>(made);
}

// The client's attribute calls take a non-const void*; it only reads the text.
void* asText(const std::string& text) {
    return const_cast<char*>(text.data());
}

}  // namespace

OciLogon::OciLogon(std::shared_ptr<const ClientLibrary> library, const std::string& connectString,
                   const std::string& user, const std::string& password)
    : library_(std::move(library)) {
    const ClientLibrary& a = *library_;
    // AL32UTF8 is given both as the character set and as the national character set, so every text
    // passes as UTF-8.
    if (a.envNlsCreate(&env_, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                       kAl32Utf8, kAl32Utf8) != OCI_SUCCESS ||
        env_ == nullptr) {
        // Without an environment there is no error handle to ask; the usual cause is a client
        // that does not know the character set or finds no message files.
        if (env_ != nullptr) {
            a.handleFree(env_, OCI_HTYPE_ENV);
            env_ = nullptr;
        }
        throw DatabaseError("ORA-12715: the Oracle client (" + a.path() +
                            ") could not make its environment in UTF-8 (AL32UTF8)");
    }
    // Anything thrown from here on goes through release, so no handle or attachment is left open.
    try {
        // The error handle comes first, because every check below reads its message from it.
        allocate(a, env_, err_, OCI_HTYPE_ERROR);
        allocate(a, env_, server_, OCI_HTYPE_SERVER);
        allocate(a, env_, svc_, OCI_HTYPE_SVCCTX);
        allocate(a, env_, session_, OCI_HTYPE_SESSION);
        check(a.serverAttach(server_, err_, reinterpret_cast<const OraText*>(connectString.data()),
                             static_cast<sb4>(connectString.size()), OCI_DEFAULT),
              "OCIServerAttach");
        // Set right after the attach succeeds, so a later failure detaches.
        attached_ = true;
        check(a.attrSet(svc_, OCI_HTYPE_SVCCTX, server_, 0, OCI_ATTR_SERVER, err_), "server");
        check(a.attrSet(session_, OCI_HTYPE_SESSION, asText(user), static_cast<ub4>(user.size()),
                        OCI_ATTR_USERNAME, err_),
              "user");
        check(a.attrSet(session_, OCI_HTYPE_SESSION, asText(password),
                        static_cast<ub4>(password.size()), OCI_ATTR_PASSWORD, err_),
              "password");
        // The CLOBs of the transfers are mostly short texts: those up to this size come with
        // their row, and an existence query that reads one costs no round trip more.
        ub4 lobPrefetch = kLobPrefetchBytes;
        // The value is a ub4 passed by address, so the size argument is 0.
        check(a.attrSet(session_, OCI_HTYPE_SESSION, &lobPrefetch, 0,
                        OCI_ATTR_DEFAULT_LOBPREFETCH_SIZE, err_),
              "LOB prefetch");
        // Begins only after the username, password and prefetch size are on the session handle.
        check(a.sessionBegin(svc_, err_, session_, OCI_CRED_RDBMS, OCI_DEFAULT),
              "OCISessionBegin");
        begun_ = true;
        // The service context gets the session only after the session has begun.
        check(a.attrSet(svc_, OCI_HTYPE_SVCCTX, session_, 0, OCI_ATTR_SESSION, err_), "session");
    } catch (...) {
        release();
        throw;
    }
}

OciLogon::~OciLogon() {
    release();
}

void OciLogon::release() noexcept {
    // env_ is null after a release or a failed environment, so a second call does nothing.
    if (env_ == nullptr) {
        return;
    }
    const ClientLibrary& a = *library_;
    // The session is ended before the server is detached, and both happen before the environment
    // is freed.
    if (begun_) {
        a.sessionEnd(svc_, err_, session_, OCI_DEFAULT);
    }
    if (attached_) {
        a.serverDetach(server_, err_, OCI_DEFAULT);
    }
    // Freeing the environment frees every handle made under it.
    a.handleFree(env_, OCI_HTYPE_ENV);
    env_ = nullptr;
    begun_ = attached_ = false;
}

std::string OciLogon::lastError() const {
    sb4 code = 0;
    // Reads record 1 of the error handle into a 3072-byte buffer; the client writes a
    // NUL-terminated message.
    std::string text(3072, '\0');
    const sword rc = library_->errorGet(err_, 1, nullptr, &code,
                                        reinterpret_cast<OraText*>(text.data()),
                                        static_cast<ub4>(text.size()), OCI_HTYPE_ERROR);
    if (rc != OCI_SUCCESS) {
        // An empty result tells check to use its own fallback message.
        return {};
    }
    // The buffer is cut at the message's terminating NUL.
    text.resize(text.find('\0'));
    // Removes trailing line breaks and spaces: "ORA-01017: invalid username/password; logon
    // denied\n" ends at "denied".
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

sword OciLogon::check(sword rc, const char* what) const {
    switch (rc) {
        case OCI_SUCCESS:
        case OCI_SUCCESS_WITH_INFO:
        case OCI_NO_DATA:
        // OCI_NO_DATA and OCI_NEED_DATA are ordinary results for callers; fetch and readLob act on
        // them.
        case OCI_NEED_DATA: return rc;
        case OCI_INVALID_HANDLE:
            // An invalid handle leaves no message in the error handle, so `what` names the call.
            throw DatabaseError(std::string("ORA-32102: invalid OCI handle (") + what + ")");
        default: break;
    }
    std::string message = lastError();
    // Falls back to the status when the error handle has no message, for example "(status -1)" for
    // OCI_ERROR.
    if (message.empty()) {
        message = std::string("ORA-24300: the Oracle client failed in ") + what +
                  " without a message (status " + std::to_string(rc) + ")";
    }
    throw DatabaseError(message);
}

}  // namespace zut::db::oci

// The environment, handles, descriptors and error retrieval.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "calls.h"

namespace zut::oci {
namespace {

using client::guarded;
using client::refuse;

// The environments the process made; each owns every handle made under it.
class Environments {
  public:
    // There is one registry per process, made on first use.
    static Environments& instance() {
        static Environments environments;
        return environments;
    }
    // The environment has no parent, so Handle::free cannot free it; only this registry can.
    OCIEnv* make() {
        std::lock_guard lock(mutex_);
        all_.push_back(std::make_unique<OCIEnv>(nullptr));
        return all_.back().get();
    }
    // Erasing destroys the environment and, with it, every handle it owns. The result is false for
    // a pointer it never made or has already freed.
    bool free(const OCIEnv* env) {
        std::lock_guard lock(mutex_);
        const auto it = std::find_if(all_.begin(), all_.end(),
                                     [env](const auto& made) { return made.get() == env; });
        if (it == all_.end()) {
            return false;
        }
        all_.erase(it);
        return true;
    }

  private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<OCIEnv>> all_;
};

// The handle behind an untyped pointer of the given handle or descriptor type.
client::Handle* handleOf(void* pointer, ub4 type) {
    // Each case first casts the void pointer to its concrete type, so the conversion to the Handle
    // base is adjusted correctly. An unknown type gives null.
    switch (type) {
        case OCI_HTYPE_ENV: return static_cast<OCIEnv*>(pointer);
        case OCI_HTYPE_ERROR: return static_cast<OCIError*>(pointer);
        case OCI_HTYPE_SVCCTX: return static_cast<OCISvcCtx*>(pointer);
        case OCI_HTYPE_STMT: return static_cast<OCIStmt*>(pointer);
        case OCI_HTYPE_BIND: return static_cast<OCIBind*>(pointer);
        case OCI_HTYPE_DEFINE: return static_cast<OCIDefine*>(pointer);
        case OCI_HTYPE_SERVER: return static_cast<OCIServer*>(pointer);
        case OCI_HTYPE_SESSION: return static_cast<OCISession*>(pointer);
        case OCI_DTYPE_LOB: return static_cast<OCILobLocator*>(pointer);
        case OCI_DTYPE_PARAM: return static_cast<OCIParam*>(pointer);
        default: return nullptr;
    }
}

}  // namespace

extern "C" {

sword OCIEnvNlsCreate(OCIEnv** envp, ub4 mode, void* ctxp, void* (*malocfp)(void*, std::size_t),
                      void* (*ralocfp)(void*, void*, std::size_t), void (*mfreefp)(void*, void*),
                      std::size_t xtramem_sz, void** usrmempp, ub2 charset, ub2 ncharset) {
    // Only a UTF-8 environment with the library's own memory is supported; there is no error
    // handle yet to say why.
    if (envp == nullptr || (mode != OCI_DEFAULT && mode != OCI_THREADED) || ctxp != nullptr ||
        malocfp != nullptr || ralocfp != nullptr || mfreefp != nullptr || xtramem_sz != 0 ||
        usrmempp != nullptr || charset != kAl32Utf8 || ncharset != kAl32Utf8) {
        // Refused with OCI_ERROR and no message, since no error handle exists yet.
        return OCI_ERROR;
    }
    *envp = Environments::instance().make();
    return OCI_SUCCESS;
}

sword OCIHandleAlloc(const void* parenth, void** hndlpp, ub4 type, std::size_t xtramem_sz,
                     void** usrmempp) {
    if (parenth == nullptr || hndlpp == nullptr || xtramem_sz != 0 || usrmempp != nullptr) {
        return OCI_INVALID_HANDLE;
    }
    // The parent is taken to be an environment without any check of its type. Each handle made
    // here becomes a direct child of it.
    auto& env = *static_cast<OCIEnv*>(const_cast<void*>(parenth));
    switch (type) {
        case OCI_HTYPE_ERROR: *hndlpp = &env.adopt<OCIError>(); break;
        case OCI_HTYPE_SERVER: *hndlpp = &env.adopt<OCIServer>(); break;
        case OCI_HTYPE_SVCCTX: *hndlpp = &env.adopt<OCISvcCtx>(); break;
        case OCI_HTYPE_SESSION: *hndlpp = &env.adopt<OCISession>(); break;
        default: return OCI_INVALID_HANDLE;  // statements come from OCIStmtPrepare2
    }
    return OCI_SUCCESS;
}

sword OCIHandleFree(void* hndlp, ub4 type) {
    if (hndlp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    // Environments have no owner handle, so they are freed through the registry.
    if (type == OCI_HTYPE_ENV) {
        return Environments::instance().free(static_cast<OCIEnv*>(hndlp)) ? OCI_SUCCESS
                                                                          : OCI_INVALID_HANDLE;
    }
    client::Handle* handle = handleOf(hndlp, type);
    // Descriptor types are refused here and must go through OCIDescriptorFree. free also fails
    // when the handle is no longer in its owner's list.
    return handle != nullptr && type != OCI_DTYPE_LOB && type != OCI_DTYPE_PARAM && handle->free()
               ? OCI_SUCCESS
               : OCI_INVALID_HANDLE;
}

sword OCIDescriptorAlloc(const void* parenth, void** descpp, ub4 type, std::size_t xtramem_sz,
                         void** usrmempp) {
    // Only LOB locators can be made here.
    if (parenth == nullptr || descpp == nullptr || type != OCI_DTYPE_LOB || xtramem_sz != 0 ||
        usrmempp != nullptr) {
        return OCI_INVALID_HANDLE;
    }
    *descpp = &static_cast<OCIEnv*>(const_cast<void*>(parenth))->adopt<OCILobLocator>();
    return OCI_SUCCESS;
}

sword OCIDescriptorFree(void* descp, ub4 type) {
    if (descp == nullptr || (type != OCI_DTYPE_LOB && type != OCI_DTYPE_PARAM)) {
        return OCI_INVALID_HANDLE;
    }
    // handleOf cannot give null here, since the type is LOB or PARAM.
    return handleOf(descp, type)->free() ? OCI_SUCCESS : OCI_INVALID_HANDLE;
}

sword OCIErrorGet(void* hndlp, ub4 recordno, OraText* sqlstate, sb4* errcodep, OraText* bufp,
                  ub4 bufsiz, ub4 type) {
    if (hndlp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    // Only the first record of an error handle exists, and no SQL state is given, so asking for a
    // later record or for the SQL state gives OCI_NO_DATA.
    if (type != OCI_HTYPE_ERROR || recordno != 1 || sqlstate != nullptr) {
        return OCI_NO_DATA;
    }
    const std::string& message = static_cast<OCIError*>(hndlp)->message;
    // An empty message means no failure is recorded, either on a fresh handle or since the last
    // guarded call cleared it.
    if (message.empty()) {
        return OCI_NO_DATA;
    }
    if (errcodep != nullptr) {
        *errcodep = client::oracleCode(message);
    }
    if (bufp != nullptr && bufsiz > 0) {
        // Leaves room for the terminating zero. For example, bufsiz 10 and a 30-byte message copy
        // 9 bytes and then a zero.
        const std::size_t length = std::min<std::size_t>(message.size(), bufsiz - 1);
        std::memcpy(bufp, message.data(), length);
        bufp[length] = '\0';
    }
    return OCI_SUCCESS;
}

}  // extern "C"

}  // namespace zut::oci

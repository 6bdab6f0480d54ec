// The Oracle client library, loaded at run time: the program needs no Oracle software to be
// built or to run against embedded databases, and finds the library only when an alias names
// an Oracle database.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/oci/oci_api.h"

namespace zut::db::oci {

using namespace zut::oci;

class ClientLibrary {
  public:
    // Loads the library from the first place that has it: `configured` (the alias file's
    // ORACLE_CLIENT line) when given, else the environment's ZUT_OCI_LIBRARY, else
    // $ORACLE_HOME/lib/libclntsh.so, else libclntsh.so through the system's library path.
    // DatabaseError naming every place looked at, and why each failed, when none has it or
    // the library lacks an entry point.
    static std::shared_ptr<const ClientLibrary> load(const std::string& configured);
    // Where load() looks, in its order.
    static std::vector<std::string> placesToLook(const std::string& configured);

    ~ClientLibrary();
    ClientLibrary(const ClientLibrary&) = delete;
    ClientLibrary& operator=(const ClientLibrary&) = delete;

    const std::string& path() const { return path_; }

    decltype(&OCIEnvNlsCreate) envNlsCreate = nullptr;
    decltype(&OCIHandleAlloc) handleAlloc = nullptr;
    decltype(&OCIHandleFree) handleFree = nullptr;
    decltype(&OCIDescriptorAlloc) descriptorAlloc = nullptr;
    decltype(&OCIDescriptorFree) descriptorFree = nullptr;
    decltype(&OCIServerAttach) serverAttach = nullptr;
    decltype(&OCIServerDetach) serverDetach = nullptr;
    decltype(&OCISessionBegin) sessionBegin = nullptr;
    decltype(&OCISessionEnd) sessionEnd = nullptr;
    decltype(&OCIAttrSet) attrSet = nullptr;
    decltype(&OCIAttrGet) attrGet = nullptr;
    decltype(&OCIStmtPrepare2) stmtPrepare2 = nullptr;
    decltype(&OCIStmtRelease) stmtRelease = nullptr;
    decltype(&OCIBindByName) bindByName = nullptr;
    decltype(&OCIBindDynamic) bindDynamic = nullptr;
    decltype(&OCIDefineByPos) defineByPos = nullptr;
    decltype(&OCIStmtExecute) stmtExecute = nullptr;
    decltype(&OCIStmtFetch2) stmtFetch2 = nullptr;
    decltype(&OCIParamGet) paramGet = nullptr;
    decltype(&OCITransCommit) transCommit = nullptr;
    decltype(&OCITransRollback) transRollback = nullptr;
    decltype(&OCIErrorGet) errorGet = nullptr;
    decltype(&OCILobRead2) lobRead2 = nullptr;
    decltype(&OCILobWrite2) lobWrite2 = nullptr;
    decltype(&OCILobTrim2) lobTrim2 = nullptr;

  private:
    ClientLibrary() = default;
    void* handle_ = nullptr;
    std::string path_;
};

}  // namespace zut::db::oci

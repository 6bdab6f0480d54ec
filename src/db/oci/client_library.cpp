/*
 * Finds Oracle's client library at run time and fills a table of function pointers from it.
 * placesToLook lists candidate paths in order, and load opens each with dlopen and looks up every
 * entry point by name. It returns the first library that exports them all. A place that cannot be
 * opened or lacks an entry point adds a line to one report, and DatabaseError carries that report
 * once every place has failed.
 */
#include "db/oci/client_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "db/database_error.h"

namespace zut::db::oci {
namespace {

// An unset variable and an empty one both give an empty string, so callers skip both the same way.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// dlerror gives null when nothing was recorded since its last call, and a fixed message is used
// then.
std::string lastLoaderError() {
    const char* error = dlerror();
    return error == nullptr ? std::string("neznana napaka") : std::string(error);
}

// A missing name is collected rather than thrown, leaving into null, so load can report every
// missing entry point of one library together.
template <typename Function>
void resolve(void* handle, const char* name, Function& into, std::vector<std::string>& missing) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        missing.emplace_back(name);
        return;
    }
    into = reinterpret_cast<Function>(symbol);
}

}  // namespace

// Places are not deduplicated, so a configured path equal to ZUT_OCI_LIBRARY is tried twice. With
// ORACLE_HOME=/u01/client the third place is /u01/client/lib/libclntsh.so.
std::vector<std::string> ClientLibrary::placesToLook(const std::string& configured) {
    std::vector<std::string> places;
    if (!configured.empty()) {
        places.push_back(configured);
    }
    if (const std::string fromEnvironment = environment("ZUT_OCI_LIBRARY");
        !fromEnvironment.empty()) {
        places.push_back(fromEnvironment);
    }
    if (const std::string home = environment("ORACLE_HOME"); !home.empty()) {
        places.push_back((std::filesystem::path(home) / "lib" / "libclntsh.so").string());
    }
    // A bare name: the system's loader searches LD_LIBRARY_PATH and its cache.
    places.emplace_back("libclntsh.so");
    return places;
}

std::shared_ptr<const ClientLibrary> ClientLibrary::load(const std::string& configured) {
    std::string tried;
    for (const std::string& place : placesToLook(configured)) {
        // RTLD_NOW binds every symbol now, so a library with unresolvable dependencies fails here
        // instead of at a later call. RTLD_LOCAL keeps its symbols out of the lookups of libraries
        // loaded later.
        void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // Each failure appends an indented line with the place and the loader's message to the
            // report.
            tried += "\n  " + place + ": " + lastLoaderError();
            continue;
        }
        // The constructor is private, so the object is made with new inside this member rather
        // than through make_shared.
        std::shared_ptr<ClientLibrary> library(new ClientLibrary());
        library->handle_ = handle;
        library->path_ = place;
        std::vector<std::string> missing;
        ClientLibrary& l = *library;
        resolve(handle, "OCIEnvNlsCreate", l.envNlsCreate, missing);
        resolve(handle, "OCIHandleAlloc", l.handleAlloc, missing);
        resolve(handle, "OCIHandleFree", l.handleFree, missing);
        resolve(handle, "OCIDescriptorAlloc", l.descriptorAlloc, missing);
        resolve(handle, "OCIDescriptorFree", l.descriptorFree, missing);
        resolve(handle, "OCIServerAttach", l.serverAttach, missing);
        resolve(handle, "OCIServerDetach", l.serverDetach, missing);
        resolve(handle, "OCISessionBegin", l.sessionBegin, missing);
        resolve(handle, "OCISessionEnd", l.sessionEnd, missing);
        resolve(handle, "OCIAttrSet", l.attrSet, missing);
        resolve(handle, "OCIAttrGet", l.attrGet, missing);
        resolve(handle, "OCIStmtPrepare2", l.stmtPrepare2, missing);
        resolve(handle, "OCIStmtRelease", l.stmtRelease, missing);
        resolve(handle, "OCIBindByName", l.bindByName, missing);
        resolve(handle, "OCIBindDynamic", l.bindDynamic, missing);
        resolve(handle, "OCIDefineByPos", l.defineByPos, missing);
        resolve(handle, "OCIStmtExecute", l.stmtExecute, missing);
        resolve(handle, "OCIStmtFetch2", l.stmtFetch2, missing);
        resolve(handle, "OCIParamGet", l.paramGet, missing);
        resolve(handle, "OCITransCommit", l.transCommit, missing);
        resolve(handle, "OCITransRollback", l.transRollback, missing);
        resolve(handle, "OCIErrorGet", l.errorGet, missing);
        resolve(handle, "OCILobRead2", l.lobRead2, missing);
        resolve(handle, "OCILobWrite2", l.lobWrite2, missing);
        resolve(handle, "OCILobTrim2", l.lobTrim2, missing);
        // Any missing entry point discards the whole library, and the loop moves on to the next
        // place.
        if (!missing.empty()) {
            std::string names;
            for (const std::string& name : missing) {
                // Missing OCIStmtPrepare2 and OCILobTrim2 give "OCIStmtPrepare2, OCILobTrim2".
                names += (names.empty() ? "" : ", ") + name;
            }
            // Too old a client, or not Oracle's client at all.
            dlclose(handle);
            library->handle_ = nullptr;
            tried += "\n  " + place + ": knjižnici manjka " + names;
            continue;
        }
        return library;
    }
    throw DatabaseError("Knjižnice odjemalca Oracle (libclntsh.so) ni mogoče naložiti; iskano:" +
                        tried +
                        "\nNavedite jo v vrstici ORACLE_CLIENT datoteke seznama baz ali v "
                        "spremenljivki okolja ZUT_OCI_LIBRARY.");
}

// The library stays loaded to the end of the process: Oracle's client registers handlers of
// its own that must not outlive its code.
ClientLibrary::~ClientLibrary() = default;

}  // namespace zut::db::oci

// Tests of the stand-in client library: the library loaded with dlopen, as the backend loads
// a client library, a stand-in database behind the alias STANDIN, and logons with the handles
// a client makes.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "db/oci/oci_api.h"
#include "db/stand-in/stand_in.h"
#include "oci/client/stand_in_client.h"
#include "support/temp_dir.h"

namespace zut::oci::testing {

// The entry points of the loaded library, by their own names.
struct Client {
// Each use declares a field named after one entry point. Its type is a pointer to the function of
// that name in oci_api.h, so a call through the field is checked against that declaration. It
// stays null until load sets it.
#define ZUT_OCI_ENTRY(name) decltype(&::zut::oci::name) name = nullptr;
// The single list of entry points. It is expanded twice: once here, with the field-declaring
// ZUT_OCI_ENTRY, and once in load, with the dlsym-assigning one. A name added here therefore gets
// both a field and a lookup.
#define ZUT_OCI_ENTRIES                                                                           \
    ZUT_OCI_ENTRY(OCIEnvNlsCreate)                                                                \
    ZUT_OCI_ENTRY(OCIHandleAlloc) ZUT_OCI_ENTRY(OCIHandleFree) ZUT_OCI_ENTRY(OCIDescriptorAlloc)  \
        ZUT_OCI_ENTRY(OCIDescriptorFree) ZUT_OCI_ENTRY(OCIServerAttach)                           \
            ZUT_OCI_ENTRY(OCIServerDetach) ZUT_OCI_ENTRY(OCISessionBegin)                         \
                ZUT_OCI_ENTRY(OCISessionEnd) ZUT_OCI_ENTRY(OCIAttrSet) ZUT_OCI_ENTRY(OCIAttrGet)  \
                    ZUT_OCI_ENTRY(OCIStmtPrepare2) ZUT_OCI_ENTRY(OCIStmtRelease)                  \
                        ZUT_OCI_ENTRY(OCIBindByName) ZUT_OCI_ENTRY(OCIBindDynamic)                \
                            ZUT_OCI_ENTRY(OCIDefineByPos) ZUT_OCI_ENTRY(OCIStmtExecute)           \
                                ZUT_OCI_ENTRY(OCIStmtFetch2) ZUT_OCI_ENTRY(OCIParamGet)           \
                                    ZUT_OCI_ENTRY(OCITransCommit) ZUT_OCI_ENTRY(OCITransRollback) \
                                        ZUT_OCI_ENTRY(OCIErrorGet) ZUT_OCI_ENTRY(OCILobRead2)     \
                                            ZUT_OCI_ENTRY(OCILobWrite2) ZUT_OCI_ENTRY(OCILobTrim2)
    ZUT_OCI_ENTRIES
#undef ZUT_OCI_ENTRY
    decltype(&::ZutStandInRoundTrips) ZutStandInRoundTrips = nullptr;
    // These two counter functions sit outside the list because they are declared in the global
    // namespace, not in zut::oci. load looks them up by name like the rest.
    decltype(&::ZutStandInResetRoundTrips) ZutStandInResetRoundTrips = nullptr;

    // Loaded once and kept for the process, as a client library is.
    static const Client& instance() {
        // A function-local static, so the library is opened on the first call and every later test
        // reuses the same table. If load throws, the static stays uninitialised and the next call
        // tries again.
        static const Client client = load();
        return client;
    }

  private:
    static Client load() {
        // RTLD_NOW resolves the library's symbols while loading, so an unresolved dependency fails
        // here. RTLD_LOCAL keeps its symbols from resolving those of libraries loaded later.
        void* library = ::dlopen(ZUT_OCI_STAND_IN_CLIENT, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            throw std::runtime_error(std::string("cannot load the client library: ") + ::dlerror());
        }
        Client client;
#define ZUT_OCI_ENTRY(name) \
    client.name = reinterpret_cast<decltype(client.name)>(::dlsym(library, #name));
        ZUT_OCI_ENTRIES
        ZUT_OCI_ENTRY(ZutStandInRoundTrips)
        ZUT_OCI_ENTRY(ZutStandInResetRoundTrips)
#undef ZUT_OCI_ENTRY
        return client;
    }
};
#undef ZUT_OCI_ENTRIES

// The handles of one logon.
struct Logon {
    // All four handles are allocated from the fixture's env_ by logOn and are released only when
    // the destructor frees env_.
    OCIError* error = nullptr;
    OCIServer* server = nullptr;
    OCISvcCtx* service = nullptr;
    OCISession* session = nullptr;
};

class OciTest : public ::testing::Test {
  protected:
    OciTest() : oci(Client::instance()) {
        db::standin::createStandInDatabase(dir_.file("db"));
        const std::string aliases = dir_.file("aliases.ini");
        // The alias file maps STANDIN to the new database path. The temporary ofstream is
        // destroyed at the end of this statement, which flushes and closes the file before the
        // variable below points at it. Overwrite flag 1 replaces the path left by an earlier test.
        std::ofstream(aliases) << "STANDIN = " << dir_.file("db") << "\n";
        ::setenv("ZUT_STAND_IN_DATABASES", aliases.c_str(), 1);
        // Creates the environment in threaded mode, passing kAl32Utf8 as both the character set
        // and the national character set.
        EXPECT_EQ(oci.OCIEnvNlsCreate(&env_, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0,
                                      nullptr, kAl32Utf8, kAl32Utf8),
                  OCI_SUCCESS);
        // The counters live in the library, which stays loaded across tests. Resetting here makes
        // each test count from zero.
        oci.ZutStandInResetRoundTrips();
    }
    // Clears the lose-connection setting so one test's setting cannot reach later tests.
    // ZUT_STAND_IN_DATABASES needs no clearing because the next constructor overwrites it.
    ~OciTest() override {
        ::unsetenv("ZUT_STAND_IN_LOSE_CONNECTION_AT");
        oci.OCIHandleFree(env_, OCI_HTYPE_ENV);  // frees every handle made under it
    }

    // Attaches and begins a session; the handles stay for the test's error checks.
    sword logOn(Logon& logon, const std::string& connect, const std::string& user,
                const std::string& password) {
        // All four handles are allocated before any call and their statuses are not checked. On a
        // failed attach or session begin, the error handle still holds the message that errorOf
        // reads.
        oci.OCIHandleAlloc(env_, reinterpret_cast<void**>(&logon.error), OCI_HTYPE_ERROR, 0,
                           nullptr);
        oci.OCIHandleAlloc(env_, reinterpret_cast<void**>(&logon.server), OCI_HTYPE_SERVER, 0,
                           nullptr);
        oci.OCIHandleAlloc(env_, reinterpret_cast<void**>(&logon.service), OCI_HTYPE_SVCCTX, 0,
                           nullptr);
        oci.OCIHandleAlloc(env_, reinterpret_cast<void**>(&logon.session), OCI_HTYPE_SESSION, 0,
                           nullptr);
        const sword attached = oci.OCIServerAttach(logon.server, logon.error,
                                                   reinterpret_cast<const OraText*>(connect.data()),
                                                   static_cast<sb4>(connect.size()), OCI_DEFAULT);
        if (attached != OCI_SUCCESS) {
            return attached;
        }
        // The server goes onto the service context before OCISessionBegin, which reaches the
        // server through that context.
        oci.OCIAttrSet(logon.service, OCI_HTYPE_SVCCTX, logon.server, 0, OCI_ATTR_SERVER,
                       logon.error);
        // The user name and password are passed with their lengths, so no terminator is needed.
        // The const_cast is needed only because OCIAttrSet takes a non-const pointer.
        oci.OCIAttrSet(logon.session, OCI_HTYPE_SESSION, const_cast<char*>(user.data()),
                       static_cast<ub4>(user.size()), OCI_ATTR_USERNAME, logon.error);
        oci.OCIAttrSet(logon.session, OCI_HTYPE_SESSION, const_cast<char*>(password.data()),
                       static_cast<ub4>(password.size()), OCI_ATTR_PASSWORD, logon.error);
        const sword begun = oci.OCISessionBegin(logon.service, logon.error, logon.session,
                                                OCI_CRED_RDBMS, OCI_DEFAULT);
        if (begun != OCI_SUCCESS) {
            return begun;
        }
        // The session is put on the service context only after it has begun. Statements and
        // transactions then use that context.
        oci.OCIAttrSet(logon.service, OCI_HTYPE_SVCCTX, logon.session, 0, OCI_ATTR_SESSION,
                       logon.error);
        return begun;
    }
    Logon vork() {
        Logon logon;
        EXPECT_EQ(logOn(logon, "STANDIN", "VORK", db::standin::kVorkPassword), OCI_SUCCESS)
            << errorOf(logon);
        return logon;
    }
    // Ends the session and then detaches. Only the session end's status is returned; the detach's
    // status is dropped.
    sword logOff(const Logon& logon) {
        const sword ended = oci.OCISessionEnd(logon.service, logon.error, logon.session, 0);
        oci.OCIServerDetach(logon.server, logon.error, OCI_DEFAULT);
        return ended;
    }

    // The error handle's message, "" when it has none.
    std::string errorOf(OCIError* error) const {
        // Reads the first error record into a zero-filled 512-byte buffer. If OCIErrorGet does not
        // succeed, for example when the handle holds no error, the result is "".
        sb4 code = 0;
        OraText text[512] = {};
        if (oci.OCIErrorGet(error, 1, nullptr, &code, text, sizeof text, OCI_HTYPE_ERROR) !=
            OCI_SUCCESS) {
            return {};
        }
        return reinterpret_cast<const char*>(text);
    }
    std::string errorOf(const Logon& logon) const { return errorOf(logon.error); }
    sb4 errorCodeOf(const Logon& logon) const {
        // Starts at 0. The logon test expects 0 after a successful logon.
        sb4 code = 0;
        oci.OCIErrorGet(logon.error, 1, nullptr, &code, nullptr, 0, OCI_HTYPE_ERROR);
        return code;
    }

    // Passes no statement-cache key (null, 0). The statement is released with OCIStmtRelease by
    // run and column; tests that prepare directly decide for themselves whether to release.
    OCIStmt* prepare(const Logon& logon, const std::string& sql) {
        OCIStmt* stmt = nullptr;
        EXPECT_EQ(oci.OCIStmtPrepare2(logon.service, &stmt, logon.error,
                                      reinterpret_cast<const OraText*>(sql.data()),
                                      static_cast<ub4>(sql.size()), nullptr, 0, OCI_NTV_SYNTAX,
                                      OCI_DEFAULT),
                  OCI_SUCCESS);
        return stmt;
    }
    // Passes its arguments straight to OCIBindByName. The optional indicator and length pointers
    // default to null, and mode defaults to OCI_DEFAULT. Placeholder names are given with their
    // byte length.
    OCIBind* bind(const Logon& logon, OCIStmt* stmt, const std::string& name, void* value, sb4 size,
                  ub2 type, sb2* indicator = nullptr, ub2* length = nullptr,
                  ub4 mode = OCI_DEFAULT) {
        OCIBind* made = nullptr;
        EXPECT_EQ(oci.OCIBindByName(stmt, &made, logon.error,
                                    reinterpret_cast<const OraText*>(name.data()),
                                    static_cast<sb4>(name.size()), value, size, type, indicator,
                                    length, nullptr, 0, nullptr, mode),
                  OCI_SUCCESS)
            << errorOf(logon);
        return made;
    }
    // Positions count from 1. The tests define after execute, and the values are filled in by
    // fetch.
    OCIDefine* define(const Logon& logon, OCIStmt* stmt, ub4 position, void* value, sb4 size,
                      ub2 type, sb2* indicator, ub2* length = nullptr) {
        OCIDefine* made = nullptr;
        EXPECT_EQ(oci.OCIDefineByPos(stmt, &made, logon.error, position, value, size, type,
                                     indicator, length, nullptr, OCI_DEFAULT),
                  OCI_SUCCESS)
            << errorOf(logon);
        return made;
    }
    // iters must be 0 for a query, whose rows come by fetch, and 1 for a single DML statement or
    // block. The refusal test shows a query with 1 failing with ORA-24333.
    sword execute(const Logon& logon, OCIStmt* stmt, ub4 iters) {
        return oci.OCIStmtExecute(logon.service, stmt, logon.error, iters, 0, nullptr, nullptr,
                                  OCI_DEFAULT);
    }
    // Fetches one row per call and returns OCI_NO_DATA once the rows are used up.
    sword fetch(const Logon& logon, OCIStmt* stmt) {
        return oci.OCIStmtFetch2(stmt, logon.error, 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
    }
    // Runs a statement without binds (iters by its kind) and expects it to succeed.
    void run(const Logon& logon, const std::string& sql) {
        // Reads the statement kind so that a query is executed with 0 iterations and anything else
        // with 1.
        OCIStmt* stmt = prepare(logon, sql);
        ub2 kind = 0;
        oci.OCIAttrGet(stmt, OCI_HTYPE_STMT, &kind, nullptr, OCI_ATTR_STMT_TYPE, logon.error);
        EXPECT_EQ(execute(logon, stmt, kind == OCI_STMT_SELECT ? 0 : 1), OCI_SUCCESS)
            << sql << ": " << errorOf(logon);
        oci.OCIStmtRelease(stmt, logon.error, nullptr, 0, OCI_DEFAULT);
    }
    // The first column of a query's rows as text.
    std::vector<std::string> column(const Logon& logon, const std::string& sql) {
        // Defines after the execute into a 4001-byte text buffer and reads each value by its
        // returned length. The loop stops at the first status other than OCI_SUCCESS, so a
        // truncation (OCI_SUCCESS_WITH_INFO) also ends it and fails the OCI_NO_DATA check. A NULL
        // indicator yields "<null>".
        OCIStmt* stmt = prepare(logon, sql);
        EXPECT_EQ(execute(logon, stmt, 0), OCI_SUCCESS) << sql << ": " << errorOf(logon);
        char text[4001];
        sb2 indicator = 0;
        ub2 length = 0;
        define(logon, stmt, 1, text, sizeof text, SQLT_CHR, &indicator, &length);
        std::vector<std::string> values;
        sword status = OCI_SUCCESS;
        while ((status = fetch(logon, stmt)) == OCI_SUCCESS) {
            values.push_back(indicator == OCI_IND_NULL ? "<null>" : std::string(text, length));
        }
        EXPECT_EQ(status, OCI_NO_DATA) << sql << ": " << errorOf(logon);
        oci.OCIStmtRelease(stmt, logon.error, nullptr, 0, OCI_DEFAULT);
        return values;
    }
    // kind names one counter, such as "logon", "execute", "fetch", "lob_read" or "all".
    std::uint64_t roundTrips(const char* kind) const { return oci.ZutStandInRoundTrips(kind); }

    // Bound in the constructor to the process-wide Client.
    const Client& oci;
    // A per-test directory holding the database file, the alias file and, in one test, the counts
    // file.
    zut::testing::TempDir dir_;
    // Created by the constructor. Freeing it in the destructor also frees the handles made under
    // it.
    OCIEnv* env_ = nullptr;
};

}  // namespace zut::oci::testing

// How an entry point reports: every failure becomes OCI_ERROR with an Oracle message in the
// error handle the call was given, which OCIErrorGet then reads; nothing is thrown past the
// library's edge.
#pragma once

#include <exception>
#include <string>

#include "db/database_error.h"
#include "handles.h"

namespace zut::oci::client {

// Fails the call with an Oracle message ("ORA-03114: not connected to ORACLE").
[[noreturn]] inline void refuse(const std::string& oracleMessage) {
    throw db::DatabaseError(oracleMessage);
}

// Records a failure in the error handle (which may be null): texts that are no Oracle
// message are given as an internal error naming them.
void recordError(OCIError* error, const std::string& message);

// Runs one call's work: the error handle is cleared first, and anything the work throws is
// recorded there and returned as OCI_ERROR.
template <typename Work>
sword guarded(OCIError* error, Work&& work) {
    if (error != nullptr) {
        error->message.clear();
    }
    try {
        return work();
    } catch (const std::exception& e) {
        recordError(error, e.what());
    } catch (...) {
        recordError(error, "an unknown failure");
    }
    return OCI_ERROR;
}

// The code of an Oracle message (1017 for "ORA-01017: ..."); 0 when it has none.
sb4 oracleCode(const std::string& message);

}  // namespace zut::oci::client

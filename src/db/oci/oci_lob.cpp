/*
 * Manages CLOB locator descriptors of a logon's environment. newLobLocator allocates one, OciLob
 * takes it over and frees it in its destructor, and write sends a whole text through OCILobWrite2
 * in a single piece. Failures are raised as DatabaseError through the logon's check.
 */
#include "db/oci/oci_lob.h"

#include "db/database_error.h"

namespace zut::db::oci {

OCILobLocator* newLobLocator(const OciLogon& logon) {
    void* made = nullptr;
    if (logon.api().descriptorAlloc(logon.env(), &made, OCI_DTYPE_LOB, 0, nullptr) !=
            OCI_SUCCESS ||
        made == nullptr) {
        throw DatabaseError("ORA-22275: invalid LOB locator specified (the client made none)");
    }
    return static_cast<OCILobLocator*>(made);
}

void freeLobLocator(const OciLogon& logon, OCILobLocator* locator) noexcept {
    if (locator != nullptr) {
        logon.api().descriptorFree(locator, OCI_DTYPE_LOB);
    }
}

OciLob::OciLob(std::shared_ptr<OciLogon> logon, OCILobLocator* locator)
    : logon_(std::move(logon)), locator_(locator) {}

OciLob::~OciLob() {
    freeLobLocator(*logon_, locator_);
}

void OciLob::write(std::string_view text) {
    // With nothing to send, no call reaches the client and the value stays as it was.
    if (text.empty()) {
        return;
    }
    // The amount is given in bytes; characters stays 0. The offset 1 that follows is the first
    // position of the value.
    oraub8 bytes = text.size();
    oraub8 characters = 0;
    logon_->check(logon_->api().lobWrite2(logon_->svc(), logon_->err(), locator_, &bytes,
                                          &characters, 1, const_cast<char*>(text.data()),
                                          text.size(), OCI_ONE_PIECE, nullptr, nullptr, 0,
                                          SQLCS_IMPLICIT),
                  "OCILobWrite2");
}

}  // namespace zut::db::oci

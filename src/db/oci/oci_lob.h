// A CLOB value of the database reached through its locator: what a statement returned into a
// locator variable, written within the logon's transaction.
#pragma once

#include <memory>

#include "db/backend.h"
#include "db/oci/oci_logon.h"

namespace zut::db::oci {

class OciLob final : public LobHandle {
  public:
    // Takes over `locator` (a descriptor of the logon's environment) and frees it.
    OciLob(std::shared_ptr<OciLogon> logon, OCILobLocator* locator);
    ~OciLob() override;
    OciLob(const OciLob&) = delete;
    OciLob& operator=(const OciLob&) = delete;

    // The whole text, in one piece; an empty text leaves the value empty.
    void write(std::string_view text) override;

  private:
    std::shared_ptr<OciLogon> logon_;
    OCILobLocator* locator_;
};

// A new LOB locator of the logon's environment; DatabaseError when the client makes none.
OCILobLocator* newLobLocator(const OciLogon& logon);
void freeLobLocator(const OciLogon& logon, OCILobLocator* locator) noexcept;

}  // namespace zut::db::oci

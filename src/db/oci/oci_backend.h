// The databases of the alias file that are Oracle databases, reached through the Oracle
// client library; the library is loaded at the first logon.
#pragma once

#include <memory>

#include "db/alias_file.h"
#include "db/backend.h"
#include "db/oci/client_library.h"

namespace zut::db::oci {

class OciBackend final : public Backend {
  public:
    explicit OciBackend(AliasFile aliases) : aliases_(std::move(aliases)) {}

    // ORA-12154 for an alias that names no Oracle database; DatabaseError naming where the
    // client library was looked for when it cannot be loaded.
    std::unique_ptr<BackendConnection> connect(const std::string& alias, const std::string& user,
                                               const std::string& password) override;
    std::vector<std::string> aliases() const override { return aliases_.aliases(); }

  private:
    AliasFile aliases_;
    std::shared_ptr<const ClientLibrary> library_;
};

}  // namespace zut::db::oci

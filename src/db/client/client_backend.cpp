/*
 * Sends each logon to one of two backends, chosen by the alias file. An alias with a connect
 * string goes to the Oracle client backend, and every other alias, unknown ones included, goes to
 * the embedded engine. Both backends are built once from the same alias file and live as long as
 * this object.
 */
#include "db/client/client_backend.h"

#include "db/oci/oci_backend.h"
#include "db/stand-in/stand_in.h"

namespace zut::db::client {
namespace {

class ClientBackend final : public Backend {
  public:
    explicit ClientBackend(AliasFile aliases)
        : aliases_(aliases), embedded_(standin::standInBackend(aliases)),
          oracle_(std::make_shared<oci::OciBackend>(aliases)) {}

    std::unique_ptr<BackendConnection> connect(const std::string& alias, const std::string& user,
                                               const std::string& password) override {
        // Only a connect string selects Oracle. Unknown, blank and directory aliases all take the
        // embedded path.
        if (aliases_.connectStringOf(alias)) {
            return oracle_->connect(alias, user, password);
        }
        return embedded_->connect(alias, user, password);
    }
    // The alias list comes from the alias file itself, not from either backend.
    std::vector<std::string> aliases() const override { return aliases_.aliases(); }

  private:
    AliasFile aliases_;
    std::shared_ptr<Backend> embedded_;
    std::shared_ptr<Backend> oracle_;
};

}  // namespace

std::shared_ptr<Backend> clientBackend(AliasFile aliases) {
    return std::make_shared<ClientBackend>(std::move(aliases));
}

}  // namespace zut::db::client

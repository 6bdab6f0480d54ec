// The embedded engine as a backend: aliases from the alias file name database directories;
// stored routines registered here are known to every logon.
#pragma once

#include <memory>
#include <string>

#include "db/alias_file.h"
#include "db/backend.h"
#include "db/embedded/routines.h"

namespace zut::db::embedded {

class EmbeddedBackend final : public Backend {
  public:
    explicit EmbeddedBackend(AliasFile aliases,
                             std::shared_ptr<RoutineRegistry> routines = nullptr);

    // DatabaseError ORA-12154 for an alias the file does not name.
    std::unique_ptr<BackendConnection> connect(const std::string& alias, const std::string& user,
                                               const std::string& password) override;
    std::vector<std::string> aliases() const override { return aliases_.aliases(); }

    RoutineRegistry& routines() { return *routines_; }

  private:
    AliasFile aliases_;
    std::shared_ptr<RoutineRegistry> routines_;
};

}  // namespace zut::db::embedded

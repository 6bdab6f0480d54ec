// The prepared statements of a logon by their text. A statement a cursor still reads is lent
// out; the same text asked for meanwhile gets a statement of its own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/oci/oci_logon.h"
#include "db/oci/oci_statement.h"

namespace zut::db::oci {

class StatementCache {
  public:
    explicit StatementCache(std::shared_ptr<OciLogon> logon) : logon_(std::move(logon)) {}

    OciLogon& logon() { return *logon_; }
    // A statement of `sql`, prepared now when none is idle.
    std::unique_ptr<OciStatement> take(const std::string& sql);
    // Keeps the statement for its text's next run.
    void giveBack(std::unique_ptr<OciStatement> statement);

  private:
    std::shared_ptr<OciLogon> logon_;
    std::map<std::string, std::vector<std::unique_ptr<OciStatement>>> idle_;
    std::size_t idleCount_ = 0;
};

}  // namespace zut::db::oci

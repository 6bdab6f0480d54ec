// The rows of a query run through the Oracle client, read forward; the statement goes back to
// its logon's cache when the rows are read or the cursor dies.
#pragma once

#include <memory>

#include "db/backend.h"
#include "db/oci/statement_cache.h"

namespace zut::db::oci {

class OciCursor final : public RowCursor {
  public:
    OciCursor(std::shared_ptr<StatementCache> cache, std::unique_ptr<OciStatement> statement);
    ~OciCursor() override;

    bool next() override;
    int columnCount() const override { return static_cast<int>(names_.size()); }
    const std::string& columnName(int column) const override { return names_[column]; }
    Value value(int column) const override;
    // Deletes the current row by the ROWID the query selected, from the table it reads.
    void deleteCurrentRow() override;

  private:
    void giveBack();

    std::shared_ptr<StatementCache> cache_;
    std::unique_ptr<OciStatement> statement_;
    std::vector<std::string> names_;
    std::vector<Value> row_;
    std::string table_;
    bool onRow_ = false;
};

}  // namespace zut::db::oci

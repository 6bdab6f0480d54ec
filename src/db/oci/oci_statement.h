// One SQL text prepared on a logon, kept to be run again with new values: its placeholders are
// found once, its bind buffers and, for a query, its column buffers are made once, and every
// run rebinds the variables by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/backend.h"
#include "db/oci/oci_logon.h"
#include "db/oci/placeholders.h"

namespace zut::db::oci {

class OciStatement {
  public:
    OciStatement(std::shared_ptr<OciLogon> logon, std::string sql);
    ~OciStatement();
    OciStatement(const OciStatement&) = delete;
    OciStatement& operator=(const OciStatement&) = delete;

    const std::string& sql() const { return sql_; }
    bool isQuery() const { return kind_ == OCI_STMT_SELECT; }

    // Binds the variables the text names (ORA-01008 for one the map lacks) and runs the text:
    // a query is opened and its first rows come with the call; any other statement runs once
    // and sets its output variables ("returning ... into", a block's variables). Returns the
    // rows a DML statement touched.
    std::int64_t execute(VariableMap& variables);

    // A query's next row; false at its end.
    bool fetch();
    // Ends a query read only in part, so that the server lets go of its cursor.
    void cancel() noexcept;
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const std::string& columnName(int column) const;
    const Value& value(int column) const { return row_[column]; }

    // The buffers of a placeholder and of a column (defined with the statement's code).
    struct Slot;
    struct Column;

  private:

    void bind(Slot& slot, Variable& variable, bool block, bool returning);
    void describe();
    Value columnValue(Column& column);
    std::string readLob(OCILobLocator* locator) const;
    void setOutputs(VariableMap& variables, bool block);

    std::shared_ptr<OciLogon> logon_;
    std::string sql_;
    OCIStmt* stmt_ = nullptr;
    ub2 kind_ = 0;
    Placeholders placeholders_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::unique_ptr<Column>> columns_;
    std::vector<Value> row_;
    bool described_ = false;
};

}  // namespace zut::db::oci

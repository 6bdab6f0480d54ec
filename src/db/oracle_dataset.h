// TOracleDataSet: a statement with rows, read forward one row at a time, fetched as they are
// read. Opening an anonymous block runs it; its output variables are read afterwards.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "db/oracle_statement.h"
#include "db/value_text.h"

namespace zut::db {

// One column of the current row.
class TField {
  public:
    explicit TField(Value value) : value_(std::move(value)) {}
    bool IsNull() const { return isNull(value_); }
    std::string AsString() const { return valueAsText(value_); }       // NULL: ""
    std::int64_t AsInteger() const { return valueAsInteger(value_); }  // NULL: 0
    double AsFloat() const { return valueAsFloat(value_); }
    DateTime AsDateTime() const { return valueAsDateTime(value_); }
    const Value& AsValue() const { return value_; }

  private:
    Value value_;
};

class TOracleDataSet : public TOracleStatement {
  public:
    using TOracleStatement::TOracleStatement;

    // Runs the statement and stands on the first row; Eof() at once for no rows.
    void Open();
    void Close();
    bool Active() const { return active_; }
    bool Eof() const { return !active_ || !onRow_; }
    void Next();

    int FieldCount() const;
    std::string FieldName(int index) const;  // 0-based, upper-cased
    // The column of the current row by name, without regard to case; DatabaseError
    // ORA-00904 when the result has no such column.
    TField FieldByName(std::string_view name) const;
    TField Field(int index) const;

    // Deletes the current row in the database (a query that selects a ROWID) and moves on.
    void Delete();

    // How many rows the client fetches at a time. The rows are read as they are asked for
    // in any case; the setting is kept for callers that tune it.
    void SetFetchRows(int rows) { fetchRows_ = rows; }
    int FetchRows() const { return fetchRows_; }

  private:
    int columnIndex(std::string_view name) const;

    std::unique_ptr<RowCursor> rows_;
    bool active_ = false;
    bool onRow_ = false;
    int fetchRows_ = 1000;
};

}  // namespace zut::db

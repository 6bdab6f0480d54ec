/*
 * Reads a statement's result forward through a RowCursor. Open runs the statement through the base
 * class and fetches the first row, Next advances while a row is current, and field access reads
 * that row. active_ marks the set as open, and onRow_ marks that a row is current until the cursor
 * runs out or Close is called.
 */
#include "db/oracle_dataset.h"

#include "db/database_error.h"
#include "text/ascii_case.h"

namespace zut::db {

void TOracleDataSet::Open() {
    // Closing first makes a reopened set drop its earlier cursor before running again.
    Close();
    BackendConnection::Outcome outcome = run();
    rows_ = std::move(outcome.rows);
    active_ = true;
    // A run without a cursor, such as an anonymous block, leaves the set active but at Eof, while
    // its output variables stay readable.
    onRow_ = rows_ != nullptr && rows_->next();
}

void TOracleDataSet::Close() {
    rows_.reset();
    active_ = false;
    onRow_ = false;
}

void TOracleDataSet::Next() {
    if (onRow_) {
        onRow_ = rows_->next();
    }
}

int TOracleDataSet::FieldCount() const {
    return rows_ ? rows_->columnCount() : 0;
}

std::string TOracleDataSet::FieldName(int index) const {
    if (!rows_ || index < 0 || index >= rows_->columnCount()) {
        return {};
    }
    return rows_->columnName(index);
}

int TOracleDataSet::columnIndex(std::string_view name) const {
    const std::string wanted = text::upperAscii(name);
    // Cursor column names are compared exactly with the upper-cased name. Without a cursor the
    // loop never runs, so a closed set also raises ORA-00904.
    for (int i = 0; rows_ && i < rows_->columnCount(); ++i) {
        if (rows_->columnName(i) == wanted) {
            return i;
        }
    }
    throw DatabaseError("ORA-00904: \"" + wanted + "\": invalid identifier");
}

TField TOracleDataSet::FieldByName(std::string_view name) const {
    return Field(columnIndex(name));
}

TField TOracleDataSet::Field(int index) const {
    // Off a row or out of range, the field reads as NULL rather than raising.
    if (!onRow_ || index < 0 || index >= rows_->columnCount()) {
        return TField(std::monostate{});
    }
    return TField(rows_->value(index));
}

void TOracleDataSet::Delete() {
    if (!onRow_) {
        throw DatabaseError("ORA-01403: no data found");
    }
    rows_->deleteCurrentRow();
    Next();
}

}  // namespace zut::db

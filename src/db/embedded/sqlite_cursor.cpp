/*
 * Moves values between the database layer's Value variant and SQLite statements, and implements a
 * cursor that steps a leased statement row by row. bindVariables gives each collected bind name
 * its :NAME parameter, and columnValue turns a column of the current row back into a Value,
 * recognising stored dates. SqliteCursor registers with its connection core when built and
 * unregisters when destroyed. Once the lease is empty, after detach or after the last row, next
 * and value read from rows_ at position_ instead of the statement. deleteCurrentRow relies on the
 * ROWID column found at construction.
 */
#include "db/embedded/sqlite_cursor.h"

#include <cstring>

#include "db/database_error.h"
#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

// The binding follows the variant's alternative, and anything other than int64, double, string or
// DateTime binds NULL. SQLITE_TRANSIENT makes SQLite copy the bytes, which matters for the local
// `stored`, since it dies at the end of its branch.
void bindValue(sqlite3_stmt* stmt, int index, const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(stmt, index, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(stmt, index, *d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        if (s->empty()) {
            sqlite3_bind_null(stmt, index);  // the empty string is NULL
        } else {
            sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()),
                              SQLITE_TRANSIENT);
        }
    } else if (const auto* t = std::get_if<DateTime>(&value)) {
        // A DateTime is bound as text in the stored date form, the form columnValue later parses
        // back with parseStoredDate.
        const std::string stored = toStoredDate(*t);
        sqlite3_bind_text(stmt, index, stored.data(), static_cast<int>(stored.size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

// The declared type must equal DATE as a whole, ignoring ASCII case, so "date" qualifies and
// "DATE(7)" or "TIMESTAMP" does not.
bool declaredDate(sqlite3_stmt* stmt, int column) {
    const char* declared = sqlite3_column_decltype(stmt, column);
    return declared != nullptr && text::equalsIgnoringAsciiCase(declared, "DATE");
}

}  // namespace

void bindVariables(sqlite3_stmt* stmt, const std::vector<std::string>& names,
                   const VariableMap& variables) {
    for (const std::string& name : names) {
        // SQLite names parameters with their colon, so the lookup key is ":" + name, and index 0
        // means there is no such parameter. Every occurrence of one name shares one index, so a
        // single bind covers them all.
        const int index = sqlite3_bind_parameter_index(stmt, (":" + name).c_str());
        if (index == 0) {
            continue;  // not in this part of the text (a step of a block)
        }
        const auto it = variables.find(name);
        if (it == variables.end()) {
            throw DatabaseError("ORA-01008: not all variables bound (" + name + ")");
        }
        bindValue(stmt, index, it->second.value);
    }
}

// The storage class of the current value decides. Text and blobs both fall through to the text
// path, read as sqlite3_column_bytes bytes, so zero bytes inside the value are kept.
Value columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL: return std::monostate{};
        case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(stmt, column)};
        case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
        default: break;
    }
    const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    std::string text(raw, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    // A column declared DATE is parsed. An expression with no declared type is parsed only when
    // its text looks like a stored date. A column of any other declared type keeps its text, and
    // text that fails to parse is returned unchanged.
    if (declaredDate(stmt, column) ||
        (sqlite3_column_decltype(stmt, column) == nullptr && looksLikeStoredDate(text))) {
        if (const auto date = parseStoredDate(text)) {
            return *date;
        }
    }
    return text;
}

// core_ is declared before lease_, so it is initialised while the lease pointer is still valid.
// Its shared ownership keeps the core alive for cursorClosed in the destructor, even after lease_
// has been reset.
SqliteCursor::SqliteCursor(std::unique_ptr<StatementLease> lease)
    : core_(lease->core().shared_from_this()), lease_(std::move(lease)) {
    sqlite3_stmt* stmt = lease_->get();
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) {
        names_.push_back(text::upperAscii(sqlite3_column_name(stmt, i)));
        const char* declared = sqlite3_column_decltype(stmt, i);
        declaredTypes_.push_back(declared == nullptr ? std::string() : text::upperAscii(declared));
        // Only the first ROWID column that SQLite traces to a table and a database counts. For an
        // expression, SQLite reports no table name, so a computed ROWID leaves rowidColumn_ at -1.
        if (names_.back() == "ROWID" && rowidColumn_ < 0) {
            const char* table = sqlite3_column_table_name(stmt, i);
            const char* schema = sqlite3_column_database_name(stmt, i);
            if (table != nullptr && schema != nullptr) {
                rowidColumn_ = i;
                rowidTable_ = table;
                rowidSchema_ = schema;
            }
        }
    }
    core_->cursorOpened(*this);
}

SqliteCursor::~SqliteCursor() {
    core_->cursorClosed(*this);
}

// In memory, an unstarted cursor's first next does not advance, because rows_[0] is then the first
// row to yield. Example: detach while on a row with two rows to come gives three rows at position
// 0, and next moves to 1, then 2, then returns false at 3.
bool SqliteCursor::next() {
    if (!lease_) {
        if (position_ < rows_.size() && onRow_) {
            ++position_;
        }
        onRow_ = position_ < rows_.size();
        done_ = !onRow_;
        return onRow_;
    }
    if (done_) {
        return false;
    }
    const int rc = sqlite3_step(lease_->get());
    if (rc == SQLITE_ROW) {
        onRow_ = true;
        return true;
    }
    // After the reset, later calls take the in-memory path, where rows_ is empty, so they keep
    // returning false.
    onRow_ = false;
    done_ = true;
    // The statement has nothing more to give: given back now, it holds no snapshot while
    // the cursor lives on.
    lease_.reset();
    if (rc != SQLITE_DONE) {
        raise(core_->db());
    }
    return false;
}

// Off a row in memory, the value is NULL. With the statement still leased, SQLite is read
// directly.
Value SqliteCursor::value(int column) const {
    if (!lease_) {
        if (!onRow_) {
            return std::monostate{};
        }
        return rows_[position_][static_cast<std::size_t>(column)];
    }
    return columnValue(lease_->get(), column);
}

// Reads every column from the live statement, so it is only usable while lease_ holds one, as in
// detach.
std::vector<Value> SqliteCursor::currentRow() const {
    std::vector<Value> row;
    row.reserve(names_.size());
    for (int i = 0; i < columnCount(); ++i) {
        row.push_back(columnValue(lease_->get(), i));
    }
    return row;
}

// A second call does nothing. If stepping fails, raise throws before rows_ or lease_ change, so
// the cursor keeps its statement and its previous state.
void SqliteCursor::detach() {
    if (!lease_) {
        return;
    }
    std::vector<std::vector<Value>> rows;
    if (onRow_) {
        rows.push_back(currentRow());
    }
    for (;;) {
        const int rc = sqlite3_step(lease_->get());
        if (rc == SQLITE_ROW) {
            rows.push_back(currentRow());
            continue;
        }
        if (rc != SQLITE_DONE) {
            raise(core_->db());
        }
        break;
    }
    // Position 0 matches the rule in next: with onRow_ set, index 0 is the current row, otherwise
    // it is the first row next will yield.
    rows_ = std::move(rows);
    position_ = 0;
    lease_.reset();
}

// The delete is a separate statement on the same connection, naming the schema and table as SQLite
// reported them, each in double quotes.
void SqliteCursor::deleteCurrentRow() {
    if (rowidColumn_ < 0 || !onRow_) {
        throw DatabaseError(
            "ORA-01446: cannot select ROWID from this query; the row cannot be deleted");
    }
    const Value rowid = value(rowidColumn_);
    core_->beginIfNeeded();  // detaches this cursor too, which keeps its current row
    sqlite3* db = core_->db();
    StatementHandle erase =
        prepare(db, "DELETE FROM \"" + rowidSchema_ + "\".\"" + rowidTable_ + "\" WHERE rowid = ?");
    // This check runs after beginIfNeeded, so a refused delete, for a NULL or non-integer rowid,
    // may already have begun a transaction.
    const auto* id = std::get_if<std::int64_t>(&rowid);
    if (id == nullptr) {
        throw DatabaseError(
            "ORA-01446: cannot select ROWID from this query; the row cannot be deleted");
    }
    sqlite3_bind_int64(erase.get(), 1, *id);
    // Deleting no row is not an error. Only a result other than SQLITE_DONE raises.
    if (sqlite3_step(erase.get()) != SQLITE_DONE) {
        raise(db);
    }
}

}  // namespace zut::db::embedded

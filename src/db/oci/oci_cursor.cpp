/*
 * Reads a prepared query's rows forward for the backend and copies each fetched row into its own
 * vector. The statement goes back to the shared cache as soon as a fetch finds no row. If rows are
 * still unread when the cursor dies, the query is cancelled first and then the statement goes
 * back. deleteCurrentRow takes a DELETE statement from the same cache and runs it with the current
 * row's ROWID.
 */
#include "db/oci/oci_cursor.h"

#include "db/database_error.h"
#include "db/oci/placeholders.h"

namespace zut::db::oci {

OciCursor::OciCursor(std::shared_ptr<StatementCache> cache, std::unique_ptr<OciStatement> statement)
    : cache_(std::move(cache)), statement_(std::move(statement)),
      table_(firstTableOf(statement_->sql())) {
    // The statement's columns exist only once its first execution has described them, so the names
    // are taken from an executed statement and copied once.
    for (int i = 0; i < statement_->columnCount(); ++i) {
        names_.push_back(statement_->columnName(i));
    }
}

OciCursor::~OciCursor() {
    // statement_ is still set only while rows remain unread; the cancel lets the server drop that
    // cursor before the statement is reused.
    if (statement_) {
        statement_->cancel();
    }
    giveBack();
}

void OciCursor::giveBack() {
    if (statement_) {
        cache_->giveBack(std::move(statement_));
    }
}

bool OciCursor::next() {
    // After the statement has gone back, every further call reports no row.
    if (!statement_) {
        onRow_ = false;
        return false;
    }
    onRow_ = statement_->fetch();
    if (!onRow_) {
        // Read to its end: the statement is free for the text's next run.
        giveBack();
        row_.clear();
        return false;
    }
    // The values are copied out because the statement's own row is overwritten once the cache
    // hands it to another run.
    row_.assign(names_.size(), Value{});
    for (int i = 0; i < columnCount(); ++i) {
        row_[static_cast<std::size_t>(i)] = statement_->value(i);
    }
    return true;
}

Value OciCursor::value(int column) const {
    if (!onRow_) {
        // Off a row, every column reads as NULL.
        return std::monostate{};
    }
    return row_[static_cast<std::size_t>(column)];
}

void OciCursor::deleteCurrentRow() {
    int rowid = -1;
    for (int i = 0; i < columnCount(); ++i) {
        // The match is exact and case-sensitive, so the query must name a column exactly "ROWID".
        if (names_[static_cast<std::size_t>(i)] == "ROWID") {
            rowid = i;
            break;
        }
    }
    if (rowid < 0 || !onRow_ || table_.empty()) {
        throw DatabaseError(
            "ORA-01446: cannot select ROWID from this query; the row cannot be deleted");
    }
    VariableMap variables;
    Variable id;
    // Upper-case because the statement looks variables up by its slot names, which are
    // upper-cased.
    id.name = "ZUT_ROWID";
    id.type = VariableType::String;
    id.value = row_[static_cast<std::size_t>(rowid)];
    variables.emplace("ZUT_ROWID", std::move(id));
    std::unique_ptr<OciStatement> erase =
        cache_->take("delete from " + table_ + " where rowid = :zut_rowid");
    // If execute throws, the statement is destroyed with its unique_ptr instead of going back to
    // the cache.
    erase->execute(variables);
    cache_->giveBack(std::move(erase));
}

}  // namespace zut::db::oci

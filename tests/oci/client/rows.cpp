/*
 * Turns a query's cursor into what fetches hand out. Rows are buffered in stmt.ahead up to the
 * prefetch count, each column gets an OCI type and size, and fillDefines copies one buffered row
 * into the defines set by position. Column types come from the declared type when the cursor is a
 * SqliteCursor and from the rows read ahead otherwise, so openRows reads ahead before it
 * describes. CLOB columns reach the caller through locators, and the rest through writeValue into
 * the caller's buffers.
 */
#include "rows.h"

#include <algorithm>
#include <cctype>

#include "calls.h"
#include "db/embedded/sqlite_cursor.h"
#include "text/ascii_case.h"
#include "values.h"

namespace zut::oci::client {
namespace {

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The first number in a declared type ("VARCHAR2(40)" gives 40), or `otherwise`.
ub2 declaredLength(const std::string& type, ub2 otherwise) {
    const auto open = type.find('(');
    if (open == std::string::npos) {
        return otherwise;
    }
    // Only digits right after '(' count. "NUMBER(10,2)" gives 10, "CHAR( 5)" or "(0)" gives
    // otherwise, and a length over 32767 is capped.
    std::size_t end = open + 1;
    int length = 0;
    while (end < type.size() && std::isdigit(static_cast<unsigned char>(type[end]))) {
        length = length * 10 + (type[end] - '0');
        ++end;
    }
    return length > 0 ? static_cast<ub2>(std::min(length, 32767)) : otherwise;
}

// The checks run in order: anything containing CLOB, then a DATE prefix, then the number prefixes
// (so INTEGER or DECIMAL match). Next comes a fixed CHAR type such as NCHAR(10), with default
// length 1. Everything else, such as VARCHAR2 or TEXT, is SQLT_CHR of its declared length or 4000.
Column byDeclaredType(const std::string& type) {
    if (type.find("CLOB") != std::string::npos) {
        return {{}, SQLT_CLOB, 4000};
    }
    if (startsWith(type, "DATE")) {
        return {{}, SQLT_DAT, kDateBytes};
    }
    for (std::string_view number :
         {"NUMBER", "INT", "FLOAT", "REAL", "DEC", "NUMERIC", "DOUBLE", "SMALLINT"}) {
        if (startsWith(type, number)) {
            return {{}, SQLT_NUM, 22};
        }
    }
    if (type.find("CHAR") != std::string::npos && type.find("VARCHAR") == std::string::npos) {
        return {{}, SQLT_AFC, declaredLength(type, 1)};
    }
    return {{}, SQLT_CHR, declaredLength(type, 4000)};
}

// An expression's column, by its first value that is not NULL among the rows read ahead.
Column byValues(const std::deque<std::vector<db::Value>>& rows, std::size_t column) {
    // NULLs are skipped, and the first string, or no value at all among the rows, gives SQLT_CHR
    // of 4000.
    for (const auto& row : rows) {
        const db::Value& value = row[column];
        if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value)) {
            return {{}, SQLT_NUM, 22};
        }
        if (std::holds_alternative<db::DateTime>(value)) {
            return {{}, SQLT_DAT, kDateBytes};
        }
        if (std::holds_alternative<std::string>(value)) {
            break;
        }
    }
    return {{}, SQLT_CHR, 4000};
}

void describe(OCIStmt& stmt) {
    const db::RowCursor& cursor = *stmt.cursor;
    const auto* declared = dynamic_cast<const db::embedded::SqliteCursor*>(&cursor);
    stmt.columns.clear();
    for (int i = 0; i < cursor.columnCount(); ++i) {
        const std::string& name = cursor.columnName(i);
        const std::string type =
            declared != nullptr ? text::upperAscii(declared->declaredType(i)) : std::string();
        // A column named ROWID is SQLT_RDD whatever its type. An empty declared type, as for an
        // expression, falls back to the values.
        Column column = name == "ROWID" ? Column{{}, SQLT_RDD, 18}
                        : !type.empty() ? byDeclaredType(type)
                                        : byValues(stmt.ahead, static_cast<std::size_t>(i));
        column.name = name;
        stmt.columns.push_back(std::move(column));
    }
}

// The define's buffer holds a pointer to the caller's locator. The target is dropped, so a fetched
// locator cannot be written. A text of at most the session's lobPrefetch bytes counts as having
// come with the row, so reading it costs no round trip. NULL gives an empty text.
void fillLocator(const OCIDefine& define, const db::Value& value, OCISession* session) {
    auto* const* place = static_cast<OCILobLocator* const*>(define.value);
    if (place == nullptr || *place == nullptr) {
        refuse("ORA-22275: invalid LOB locator specified");
    }
    OCILobLocator& locator = **place;
    locator.text = db::isNull(value) ? std::string() : oracleText(value);
    locator.target.reset();
    locator.session = session;
    locator.reading = false;
    locator.readAt = 0;
    locator.cameWithRow = session != nullptr && locator.text.size() <= session->lobPrefetch;
}

}  // namespace

void readAhead(OCIStmt& stmt) {
    // At least one row is read even with prefetch 0. Reaching the cursor's end sets endSeen, so no
    // later call touches the cursor.
    const ub4 wanted = std::max<ub4>(stmt.prefetch, 1);
    while (!stmt.endSeen && stmt.ahead.size() < wanted) {
        if (!stmt.cursor->next()) {
            stmt.endSeen = true;
            break;
        }
        std::vector<db::Value> row;
        for (int i = 0; i < stmt.cursor->columnCount(); ++i) {
            row.push_back(stmt.cursor->value(i));
        }
        stmt.ahead.push_back(std::move(row));
    }
}

void openRows(OCIStmt& stmt, std::unique_ptr<db::RowCursor> cursor) {
    if (!cursor) {
        refuse("ORA-24374: define not done before fetch or execute and fetch (no rows)");
    }
    stmt.cursor = std::move(cursor);
    readAhead(stmt);
    describe(stmt);
}

bool fillDefines(OCIStmt& stmt, const std::vector<db::Value>& row) {
    bool whole = true;
    for (const auto& [position, define] : stmt.defines) {
        // Defines are 1-based. OCIDefineByPos refuses only position 0, so a position past the
        // select list is refused here, at each fetch.
        if (position == 0 || position > stmt.columns.size()) {
            refuse("ORA-01007: variable not in select list");
        }
        const Column& column = stmt.columns[position - 1];
        const db::Value& value = row[position - 1];
        sb2 indicator = OCI_IND_NOTNULL;
        std::size_t length = 0;
        if (define->type == SQLT_CLOB) {
            if (column.type != SQLT_CLOB) {
                refuse("ORA-00932: inconsistent datatypes: expected CLOB got " + column.name);
            }
            fillLocator(*define, value, stmt.session);
            indicator = db::isNull(value) ? OCI_IND_NULL : OCI_IND_NOTNULL;
        } else {
            if (define->type == SQLT_CHR && (column.type == SQLT_DAT || column.type == SQLT_CLOB)) {
                refuse("ORA-00932: inconsistent datatypes: " + column.name +
                       " is defined only as SQLT_DAT or SQLT_CLOB");
            }
            Target target{define->value, static_cast<std::size_t>(std::max(define->capacity, 0))};
            // writeValue comes before &&, so every define is still written after a truncation;
            // whole only records that one happened.
            whole = writeValue(define->type, value, target) && whole;
            indicator = target.indicator;
            length = target.length;
        }
        if (define->indicator != nullptr) {
            *define->indicator = indicator;
        }
        if (define->length != nullptr) {
            *define->length = static_cast<ub2>(length);
        }
    }
    return whole;
}

}  // namespace zut::oci::client

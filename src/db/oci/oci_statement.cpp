/*
 * Prepares one SQL text on a logon and runs it repeatedly. The constructor asks the server for the
 * statement's kind and keeps one Slot per placeholder. Every execute rebinds those slots by name
 * from the caller's variables. A query's first execution describes its columns and defines a
 * buffer for each, which fetch then reads one row at a time into row_. Other statements copy their
 * block or returning outputs back into the variables. CLOB columns are read whole on fetch, and
 * returning CLOB locators are handed to OciLob.
 */
#include "db/oci/oci_statement.h"

#include <algorithm>
#include <cstring>

#include "db/database_error.h"
#include "db/lob_locator.h"
#include "db/oci/oci_lob.h"
#include "db/oci/oci_values.h"
#include "db/value_text.h"

namespace zut::db::oci {
namespace {

// Rows the server sends with a query's execution and with each fetch after, the batches of
// 1000 the large forward reads of the transfers want: an existence
// query gets its row, and the knowledge that there is no other, in one round trip.
constexpr ub4 kPrefetchRows = 1000;
// The longest text a PL/SQL variable holds, which an output text variable may receive.
constexpr std::size_t kLongestText = 32767;

// Anonymous blocks and calls: every placeholder of theirs is bound for both input and output.
bool isBlock(ub2 kind) {
    return kind == OCI_STMT_BEGIN || kind == OCI_STMT_DECLARE || kind == OCI_STMT_CALL;
}

// Only these kinds keep their "returning ... into" placeholders.
bool isDml(ub2 kind) {
    return kind == OCI_STMT_INSERT || kind == OCI_STMT_UPDATE || kind == OCI_STMT_DELETE ||
           kind == OCI_STMT_MERGE;
}

}  // namespace

// The buffer of one placeholder, alive as long as the statement so that the client may read
// and write it during an execution.
struct OciStatement::Slot {
    std::string name;  // upper-cased, without the colon
    // The name with its colon, ":" + name, as bindByName expects.
    std::string placeholder;
    ub2 dty = SQLT_CHR;
    std::vector<char> buffer;
    // The client reads this on input and writes it on output; OCI_IND_NULL marks NULL.
    sb2 indicator = OCI_IND_NULL;
    // The client writes the output length here; it is also the input length of a text.
    ub2 length = 0;           // in/out binds of blocks
    // Set to the buffer's capacity before a returning value arrives; the client then writes the
    // received length.
    ub4 returnedLength = 0;   // returning binds
    // Returned to the client by returningIn, always NULL.
    sb2 inIndicator = OCI_IND_NULL;
    ub2 returnCode = 0;
    OCIBind* bind = nullptr;
    OCILobLocator* lob = nullptr;  // a returning CLOB's locator, handed on after the run
    VariableType type = VariableType::String;
};

// The buffer of one column of a query.
struct OciStatement::Column {
    std::string name;
    ub2 describedType = 0;
    ub2 dty = SQLT_CHR;
    std::vector<char> buffer;
    sb2 indicator = OCI_IND_NULL;  // the original length when the value was cut short
    ub2 length = 0;
    OCILobLocator* lob = nullptr;
    OCIDefine* define = nullptr;
};

namespace {

// The callbacks of a returning bind. The input one gives NULL, since the value only comes
// back; the output one tells the client where to put the value the statement returned.
sb4 returningIn(void* context, OCIBind* /*bind*/, ub4 /*iter*/, ub4 /*index*/, void** buffer,
                ub4* length, ub1* piece, void** indicator) {
    // The context is the Slot passed to bindDynamic; no input value exists, so only the NULL
    // indicator is given.
    auto* slot = static_cast<OciStatement::Slot*>(context);
    slot->inIndicator = OCI_IND_NULL;
    *buffer = nullptr;
    *length = 0;
    *indicator = &slot->inIndicator;
    *piece = OCI_ONE_PIECE;
    return OCI_CONTINUE;
}

sb4 returningOut(void* context, OCIBind* /*bind*/, ub4 /*iter*/, ub4 /*index*/, void** buffer,
                 ub4** length, ub1* piece, void** indicator, ub2** returnCode) {
    // For a CLOB the buffer is the locator itself and the length is the pointer's size; for other
    // types it is the slot's whole buffer.
    auto* slot = static_cast<OciStatement::Slot*>(context);
    *buffer = slot->dty == SQLT_CLOB ? static_cast<void*>(slot->lob)
                                     : static_cast<void*>(slot->buffer.data());
    slot->returnedLength = slot->dty == SQLT_CLOB ? sizeof(OCILobLocator*)
                                                  : static_cast<ub4>(slot->buffer.size());
    *length = &slot->returnedLength;
    *indicator = &slot->indicator;
    *returnCode = &slot->returnCode;
    *piece = OCI_ONE_PIECE;
    return OCI_CONTINUE;
}

}  // namespace

OciStatement::OciStatement(std::shared_ptr<OciLogon> logon, std::string sql)
    : logon_(std::move(logon)), sql_(std::move(sql)), placeholders_(findPlaceholders(sql_)) {
    const ClientLibrary& a = logon_->api();
    logon_->check(a.stmtPrepare2(logon_->svc(), &stmt_, logon_->err(),
                                 reinterpret_cast<const OraText*>(sql_.data()),
                                 static_cast<ub4>(sql_.size()), nullptr, 0, OCI_NTV_SYNTAX,
                                 OCI_DEFAULT),
                  "OCIStmtPrepare2");
    try {
        // The statement kind decides whether a query prefetch is set, how placeholders are bound,
        // and how execute runs.
        logon_->check(a.attrGet(stmt_, OCI_HTYPE_STMT, &kind_, nullptr, OCI_ATTR_STMT_TYPE,
                                logon_->err()),
                      "OCI_ATTR_STMT_TYPE");
        if (isQuery()) {
            // Prefetch of 1000 rows, which the server sends with the execution and with each fetch
            // after it.
            ub4 prefetch = kPrefetchRows;
            logon_->check(a.attrSet(stmt_, OCI_HTYPE_STMT, &prefetch, 0, OCI_ATTR_PREFETCH_ROWS,
                                    logon_->err()),
                          "OCI_ATTR_PREFETCH_ROWS");
        }
    } catch (...) {
        // The destructor will not run for a constructor that throws, so the prepared handle is
        // released here.
        a.stmtRelease(stmt_, logon_->err(), nullptr, 0, OCI_DEFAULT);
        throw;
    }
    // Statements of any other kind, such as DDL, get no placeholders and therefore no binds.
    if (!isBlock(kind_) && !isDml(kind_) && !isQuery()) {
        // DDL and the like take no binds; a ":new" in a trigger's text is no placeholder.
        placeholders_ = {};
    }
    // Outside DML, a name from the returning list is bound as an ordinary placeholder.
    if (!isDml(kind_)) {
        placeholders_.returning.clear();
    }
    for (const std::string& name : placeholders_.names) {
        // Each Slot lives behind its own unique_ptr, so its address stays the same while the
        // vector grows. The client keeps pointers to its buffers and uses it as the callback
        // context.
        auto slot = std::make_unique<Slot>();
        slot->name = name;
        slot->placeholder = ":" + name;
        slots_.push_back(std::move(slot));
    }
}

OciStatement::~OciStatement() {
    for (const auto& column : columns_) {
        freeLobLocator(*logon_, column->lob);
    }
    for (const auto& slot : slots_) {
        freeLobLocator(*logon_, slot->lob);
    }
    logon_->api().stmtRelease(stmt_, logon_->err(), nullptr, 0, OCI_DEFAULT);
}

void OciStatement::bind(Slot& slot, Variable& variable, bool block, bool returning) {
    const ClientLibrary& a = logon_->api();
    const Value& value = variable.value;
    const bool output = block || returning;
    // Runs on every execution, so the type, buffer and indicator follow the variable given this
    // time.
    slot.type = variable.type;
    slot.indicator = isNull(value) ? OCI_IND_NULL : OCI_IND_NOTNULL;
    void* data = nullptr;
    sb4 size = 0;
    switch (variable.type) {
        case VariableType::Integer: {
            slot.dty = SQLT_INT;
            slot.buffer.resize(sizeof(std::int64_t));
            // A null value leaves 0 in the buffer behind the NULL indicator.
            const auto* number = std::get_if<std::int64_t>(&value);
            const std::int64_t whole = number != nullptr ? *number : 0;
            std::memcpy(slot.buffer.data(), &whole, sizeof whole);
            break;
        }
        case VariableType::Float: {
            slot.dty = SQLT_FLT;
            slot.buffer.resize(sizeof(double));
            const auto* number = std::get_if<double>(&value);
            const double real = number != nullptr ? *number : 0;
            std::memcpy(slot.buffer.data(), &real, sizeof real);
            break;
        }
        case VariableType::Date: {
            slot.dty = SQLT_DAT;
            // A null date leaves zeroed bytes behind the NULL indicator.
            slot.buffer.assign(kDateBytes, '\0');
            if (const auto* date = std::get_if<DateTime>(&value)) {
                const auto bytes = toOracleDate(*date);
                std::memcpy(slot.buffer.data(), bytes.data(), bytes.size());
            }
            break;
        }
        case VariableType::Clob:
            if (returning && variable.locator) {
                slot.dty = SQLT_CLOB;
                // A locator of its own for every row: the one of the row before may still be
                // held by its handle.
                freeLobLocator(*logon_, slot.lob);
                // Cleared before the new allocation, so a throw there leaves no pointer that the
                // destructor would free a second time.
                slot.lob = nullptr;
                slot.lob = newLobLocator(*logon_);
                break;
            }
            // A CLOB that is not a returning locator variable is bound as text.
            [[fallthrough]];  // a CLOB's text given as a value
        case VariableType::String: {
            slot.dty = SQLT_CHR;
            const auto* text = std::get_if<std::string>(&value);
            const std::size_t used = text != nullptr ? text->size() : 0;
            // Output text gets at least 32767 bytes, so the value written back fits: "abc" in a
            // block gets 32767 bytes. Input text gets exactly its length, at least 1, so the
            // buffer's data pointer is never that of an empty vector: "abc" gets 3 bytes.
            slot.buffer.assign(output ? std::max(kLongestText, used) : std::max<std::size_t>(used, 1),
                               '\0');
            if (text != nullptr) {
                std::memcpy(slot.buffer.data(), text->data(), used);
            }
            if (used == 0) {
                // An empty text binds as NULL.
                slot.indicator = OCI_IND_NULL;  // the empty text is NULL
            }
            // The length field is a ub2, so it is capped at 65535.
            slot.length = static_cast<ub2>(std::min<std::size_t>(used, 65535));
            if (!output) {
                slot.buffer.resize(std::max<std::size_t>(used, 1));
            }
            break;
        }
    }
    data = slot.buffer.data();
    size = static_cast<sb4>(slot.buffer.size());
    // A CLOB is bound by its locator, so the size is that of the pointer.
    if (slot.dty == SQLT_CLOB) {
        data = slot.lob;
        size = sizeof(OCILobLocator*);
    }
    if (returning) {
        slot.returnedLength = static_cast<ub4>(size);
        // Returning binds pass no value pointer; with OCI_DATA_AT_EXEC the client asks returningIn
        // and returningOut for their buffers during the execution.
        logon_->check(a.bindByName(stmt_, &slot.bind, logon_->err(),
                                   reinterpret_cast<const OraText*>(slot.placeholder.data()),
                                   static_cast<sb4>(slot.placeholder.size()), nullptr, size,
                                   slot.dty, nullptr, nullptr, nullptr, 0, nullptr,
                                   OCI_DATA_AT_EXEC),
                      "OCIBindByName");
        logon_->check(a.bindDynamic(slot.bind, logon_->err(), &slot, returningIn, &slot,
                                    returningOut),
                      "OCIBindDynamic");
        return;
    }
    if (slot.dty == SQLT_CHR && !output) {
        // An input text passes its own length, or 0 when NULL.
        size = slot.indicator == OCI_IND_NULL ? 0 : static_cast<sb4>(slot.length);
    }
    logon_->check(a.bindByName(stmt_, &slot.bind, logon_->err(),
                               reinterpret_cast<const OraText*>(slot.placeholder.data()),
                               static_cast<sb4>(slot.placeholder.size()), data, size, slot.dty,
                               &slot.indicator, output && slot.dty == SQLT_CHR ? &slot.length : nullptr,
                               nullptr, 0, nullptr, OCI_DEFAULT),
                  "OCIBindByName");
}

std::int64_t OciStatement::execute(VariableMap& variables) {
    const bool block = isBlock(kind_);
    for (const auto& slot : slots_) {
        // Slot names are upper-cased, so the map's keys must be upper-case too.
        const auto it = variables.find(slot->name);
        if (it == variables.end()) {
            throw DatabaseError("ORA-01008: not all variables bound (" + slot->name + ")");
        }
        const bool returning =
            std::find(placeholders_.returning.begin(), placeholders_.returning.end(),
                      slot->name) != placeholders_.returning.end();
        bind(*slot, it->second, block, returning);
    }
    const ClientLibrary& a = logon_->api();
    // A query runs with 0 iterations, which opens it and brings the prefetched rows; any other
    // statement runs once.
    logon_->check(a.stmtExecute(logon_->svc(), stmt_, logon_->err(), isQuery() ? 0 : 1, 0,
                                nullptr, nullptr, OCI_DEFAULT),
                  "OCIStmtExecute");
    if (isQuery()) {
        // The defines stay on the statement handle, so later runs of the same query reuse the
        // column buffers.
        if (!described_) {
            describe();
        }
        return 0;
    }
    // Outputs are read before the row count; a query returns 0 because it has no row count yet.
    setOutputs(variables, block);
    ub4 rows = 0;
    logon_->check(a.attrGet(stmt_, OCI_HTYPE_STMT, &rows, nullptr, OCI_ATTR_ROW_COUNT,
                            logon_->err()),
                  "OCI_ATTR_ROW_COUNT");
    return rows;
}

void OciStatement::setOutputs(VariableMap& variables, bool block) {
    for (const auto& slot : slots_) {
        const bool returning =
            std::find(placeholders_.returning.begin(), placeholders_.returning.end(),
                      slot->name) != placeholders_.returning.end();
        // A block sets every placeholder's variable; DML sets only its returning ones.
        if (!block && !returning) {
            continue;
        }
        // execute has already checked that every slot has a variable, so the lookup finds one.
        Variable& target = variables.at(slot->name);
        if (slot->dty == SQLT_CLOB) {
            if (target.locator) {
                target.locator->attach(std::make_shared<OciLob>(logon_, slot->lob));
                // Cleared so that neither the destructor nor the next bind frees the locator the
                // OciLob now frees.
                slot->lob = nullptr;  // the handle owns it now
            }
            continue;
        }
        if (slot->indicator == OCI_IND_NULL) {
            target.value = std::monostate{};
            continue;
        }
        Value value;
        switch (slot->dty) {
            case SQLT_INT: {
                std::int64_t whole = 0;
                std::memcpy(&whole, slot->buffer.data(), sizeof whole);
                value = whole;
                break;
            }
            case SQLT_FLT: {
                double real = 0;
                std::memcpy(&real, slot->buffer.data(), sizeof real);
                value = real;
                break;
            }
            case SQLT_DAT:
                value = fromOracleDate(reinterpret_cast<const ub1*>(slot->buffer.data()));
                break;
            default: {
                // Returning binds report their length in returnedLength, block binds in length;
                // either is clamped to the buffer size.
                const std::size_t used = returning ? slot->returnedLength : slot->length;
                value = std::string(slot->buffer.data(), std::min(used, slot->buffer.size()));
                break;
            }
        }
        // The raw value is converted to the variable's declared type, for example an integer into
        // a Float variable.
        target.value = convertForVariable(value, target.type);
    }
}

void OciStatement::describe() {
    const ClientLibrary& a = logon_->api();
    ub4 count = 0;
    logon_->check(a.attrGet(stmt_, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT,
                            logon_->err()),
                  "OCI_ATTR_PARAM_COUNT");
    // Column positions count from 1.
    for (ub4 position = 1; position <= count; ++position) {
        void* param = nullptr;
        logon_->check(a.paramGet(stmt_, OCI_HTYPE_STMT, logon_->err(), &param, position),
                      "OCIParamGet");
        auto column = std::make_unique<Column>();
        OraText* name = nullptr;
        ub4 nameSize = 0;
        ub2 size = 0;
        // The three statuses are kept and checked only after the parameter descriptor is freed, so
        // a failing attribute does not leak it.
        const sword typeRc = a.attrGet(param, OCI_DTYPE_PARAM, &column->describedType, nullptr,
                                       OCI_ATTR_DATA_TYPE, logon_->err());
        const sword nameRc = a.attrGet(param, OCI_DTYPE_PARAM, &name, &nameSize, OCI_ATTR_NAME,
                                       logon_->err());
        const sword sizeRc = a.attrGet(param, OCI_DTYPE_PARAM, &size, nullptr,
                                       OCI_ATTR_DATA_SIZE, logon_->err());
        if (name != nullptr) {
            column->name.assign(reinterpret_cast<const char*>(name), nameSize);
        }
        a.descriptorFree(param, OCI_DTYPE_PARAM);
        logon_->check(typeRc, "OCI_ATTR_DATA_TYPE");
        logon_->check(nameRc, "OCI_ATTR_NAME");
        logon_->check(sizeRc, "OCI_ATTR_DATA_SIZE");
        void* data = nullptr;
        sb4 bytes = 0;
        switch (column->describedType) {
            case SQLT_DAT:
            case SQLT_TIMESTAMP:
            case SQLT_TIMESTAMP_TZ:
            case SQLT_TIMESTAMP_LTZ:
                // Dates and every timestamp kind are fetched in the DATE format, which
                // fromOracleDate reads.
                column->dty = SQLT_DAT;
                column->buffer.assign(kDateBytes, '\0');
                break;
            case SQLT_CLOB:
                column->dty = SQLT_CLOB;
                column->lob = newLobLocator(*logon_);
                break;
            default:
                // Texts, numbers (as the server writes them), ROWIDs: as text. Four bytes per
                // byte of the column, since the server's character set may be narrower than
                // UTF-8.
                column->dty = SQLT_CHR;
                // Four bytes per described byte, clamped to 64..65535: VARCHAR2(100) gets 400
                // bytes, a described size of 10 gets 64, a size of 20000 gets 65535.
                column->buffer.assign(std::clamp<std::size_t>(std::size_t{size} * 4, 64, 65535),
                                      '\0');
                break;
        }
        if (column->dty == SQLT_CLOB) {
            // A CLOB column is defined by the address of its locator pointer, so each fetch fills
            // that locator.
            data = &column->lob;
            bytes = sizeof(OCILobLocator*);
        } else {
            data = column->buffer.data();
            bytes = static_cast<sb4>(column->buffer.size());
        }
        logon_->check(a.defineByPos(stmt_, &column->define, logon_->err(), position, data, bytes,
                                    column->dty, &column->indicator, &column->length, nullptr,
                                    OCI_DEFAULT),
                      "OCIDefineByPos");
        columns_.push_back(std::move(column));
    }
    // One value per column, overwritten by each fetch.
    row_.assign(columns_.size(), Value{});
    described_ = true;
}

void OciStatement::cancel() noexcept {
    // A fetch of no rows is the cancel; when it fails the next execution closes the cursor.
    logon_->api().stmtFetch2(stmt_, logon_->err(), 0, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
}

const std::string& OciStatement::columnName(int column) const {
    return columns_[static_cast<std::size_t>(column)]->name;
}

bool OciStatement::fetch() {
    // One row per call; the server's prefetch keeps most fetches from needing a round trip.
    const sword rc = logon_->check(
        logon_->api().stmtFetch2(stmt_, logon_->err(), 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT),
        "OCIStmtFetch2");
    if (rc == OCI_NO_DATA) {
        return false;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& column = *columns_[i];
        // A positive indicator means the value did not fit its buffer.
        if (column.indicator > 0) {
            // Never a value cut short without a word.
            throw DatabaseError("ORA-01406: fetched column value was truncated (" + column.name +
                                ")");
        }
        row_[i] = columnValue(column);
    }
    return true;
}

Value OciStatement::columnValue(Column& column) {
    if (column.indicator == OCI_IND_NULL) {
        return std::monostate{};
    }
    switch (column.dty) {
        case SQLT_DAT: return fromOracleDate(reinterpret_cast<const ub1*>(column.buffer.data()));
        case SQLT_CLOB: {
            // Reads the whole CLOB during the fetch; an empty value is treated as NULL, like an
            // empty text.
            std::string text = readLob(column.lob);
            if (text.empty()) {
                return std::monostate{};
            }
            return text;
        }
        default: break;
    }
    // Text columns, numbers and ROWIDs arrive as text of the reported length.
    const std::string_view text(column.buffer.data(), column.length);
    switch (column.describedType) {
        case SQLT_NUM:
        case SQLT_INT:
        case SQLT_FLT:
        case SQLT_BFLOAT:
        case SQLT_BDOUBLE:
        case SQLT_IBFLOAT:
        // Numeric columns are parsed from the text the server wrote.
        case SQLT_IBDOUBLE: return numberFromText(text);
        default: break;
    }
    if (text.empty()) {
        return std::monostate{};
    }
    return std::string(text);
}

std::string OciStatement::readLob(OCILobLocator* locator) const {
    std::string text;
    // An amount of 0 with OCI_FIRST_PIECE asks for the whole value; the client fills 64 KiB pieces
    // and returns OCI_NEED_DATA while more remain.
    std::vector<char> piece(64 * 1024);
    ub1 which = OCI_FIRST_PIECE;
    for (;;) {
        oraub8 bytes = 0;
        oraub8 characters = 0;
        const sword rc = logon_->check(
            logon_->api().lobRead2(logon_->svc(), logon_->err(), locator, &bytes, &characters, 1,
                                   piece.data(), piece.size(), which, nullptr, nullptr, 0,
                                   SQLCS_IMPLICIT),
            "OCILobRead2");
        // bytes holds the count of this piece, clamped to the buffer size.
        text.append(piece.data(), std::min<std::size_t>(bytes, piece.size()));
        if (rc != OCI_NEED_DATA) {
            return text;
        }
        which = OCI_NEXT_PIECE;
    }
}

}  // namespace zut::db::oci

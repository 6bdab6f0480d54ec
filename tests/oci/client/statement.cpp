// Statements: prepare, binds, execute and what comes back through output binds.
#include <algorithm>

#include "calls.h"
#include "rows.h"
#include "sessions.h"
#include "statement_kind.h"
#include "text/ascii_case.h"
#include "traffic.h"
#include "values.h"

namespace zut::oci {
namespace {

using client::guarded;
using client::refuse;

bool isQuery(const OCIStmt& stmt) {
    return stmt.kind == OCI_STMT_SELECT;
}

// A block's plain binds are written back after execute. kind comes from statementKind at prepare.
bool isBlock(const OCIStmt& stmt) {
    return stmt.kind == OCI_STMT_BEGIN || stmt.kind == OCI_STMT_DECLARE;
}

// A plain bind's value is read from the caller's buffer now, at execute, not at bind time. An
// at-execution bind needs both callbacks, and the in callback is called once, for iteration 0 and
// index 0. A CLOB variable gets a new locator of the session for the statement to return into.
db::Variable variableOf(OCIBind& bind, db::TOracleSession& session) {
    db::Variable variable{bind.name, client::variableTypeOf(bind.type), {}, {}};
    if (!bind.atExecution) {
        variable.value =
            client::readValue(bind.type, bind.value, bind.capacity, bind.length, bind.indicator);
        return variable;
    }
    if (bind.inCallback == nullptr || bind.outCallback == nullptr) {
        refuse("ORA-01008: not all variables bound (" + bind.name + " has no callbacks)");
    }
    // The value a returning bind gives going in is not used; the callback is asked as a
    // client asks it.
    void* buffer = nullptr;
    ub4 length = 0;
    ub1 piece = OCI_ONE_PIECE;
    void* indicator = nullptr;
    bind.inCallback(bind.inContext, &bind, 0, 0, &buffer, &length, &piece, &indicator);
    if (variable.type == db::VariableType::Clob) {
        variable.locator = std::make_shared<db::TLOBLocator>(session, SQLT_CLOB);
    }
    return variable;
}

// Gives a returned value to a bind by its output callback.
void giveByCallback(OCIBind& bind, const db::Variable& variable, OCISession* session) {
    void* buffer = nullptr;
    ub4* length = nullptr;
    ub1 piece = OCI_ONE_PIECE;
    void* indicator = nullptr;
    ub2* code = nullptr;
    // The out callback, called once for iteration 0 and index 0, supplies the buffer, a length
    // pointer, an indicator and a place for a return code.
    bind.outCallback(bind.outContext, &bind, 0, 0, &buffer, &length, &piece, &indicator, &code);
    sb2 nullness = OCI_IND_NOTNULL;
    std::size_t written = 0;
    if (bind.type == SQLT_CLOB) {
        // For a CLOB the buffer is the caller's locator itself, not a pointer to it as in a
        // define. It gets the returned locator as its target only when that locator was attached;
        // otherwise it is NULL and cannot be written.
        auto* locator = static_cast<OCILobLocator*>(buffer);
        if (locator == nullptr) {
            refuse("ORA-22275: invalid LOB locator specified");
        }
        const bool returned = variable.locator && variable.locator->attached();
        locator->target = returned ? variable.locator : nullptr;
        locator->text =
            db::isNull(variable.value) ? std::string() : client::oracleText(variable.value);
        locator->session = session;
        locator->reading = false;
        nullness = returned ? OCI_IND_NOTNULL : OCI_IND_NULL;
    } else {
        client::Target target{buffer, length != nullptr ? *length : 0};
        // Unlike a fetch, a truncated returned value fails the execute.
        if (!client::writeValue(bind.type, variable.value, target)) {
            refuse("ORA-01406: fetched column value was truncated (" + bind.name + ")");
        }
        nullness = target.indicator;
        written = target.length;
    }
    // A CLOB's length is reported as 0.
    if (length != nullptr) {
        *length = static_cast<ub4>(written);
    }
    if (indicator != nullptr) {
        *static_cast<sb2*>(indicator) = nullness;
    }
    if (code != nullptr) {
        *code = 0;
    }
}

// A block's binds are all in and out: each gets its variable's value after the block ran.
void giveBack(OCIBind& bind, const db::Variable& variable) {
    client::Target target{bind.value, static_cast<std::size_t>(std::max(bind.capacity, 0))};
    // A value too long for the buffer fails the whole execute with ORA-06502.
    if (!client::writeValue(bind.type, variable.value, target)) {
        refuse("ORA-06502: PL/SQL: numeric or value error: character string buffer too small (" +
               bind.name + ")");
    }
    if (bind.indicator != nullptr) {
        *bind.indicator = target.indicator;
    }
    if (bind.length != nullptr) {
        *bind.length = static_cast<ub2>(target.length);
    }
}

// The last result is cleared first, so an execute that fails later leaves the statement
// unexecuted, and fetches and OCIParamGet refuse it.
void resetResult(OCIStmt& stmt) {
    stmt.executed = false;
    stmt.cursor.reset();
    stmt.columns.clear();
    stmt.ahead.clear();
    stmt.endSeen = false;
    stmt.rowCount = 0;
}

// Queries take iters 0 and all other statements take 1. The execute round trip is counted before
// anything runs, including a lost connection. For a writing statement, a lost connection rolls the
// session back and fails with ORA-03113. On success the statement belongs to the service's
// session, which may differ from the one at prepare.
sword execute(OCISvcCtx& service, OCIStmt& stmt, ub4 iters) {
    OCISession* session = service.session;
    db::TOracleSession& logon = client::live(session);
    if (isQuery(stmt) && iters != 0) {
        refuse("ORA-24333: a query is executed with iters 0 and its rows fetched");
    }
    if (!isQuery(stmt) && iters != 1) {
        refuse(iters == 0 ? "ORA-24333: zero iteration count"
                          : "ORA-24333: array execution is not supported");
    }
    client::Traffic::instance().roundTrip("execute");
    resetResult(stmt);
    if (client::writesRows(stmt.kind) && client::Traffic::instance().writeLosesConnection()) {
        client::loseConnection(*session);
        refuse("ORA-03113: end-of-file on communication channel");
    }
    db::VariableMap variables;
    for (const auto& [name, bind] : stmt.binds) {
        variables.emplace(name, variableOf(*bind, logon));
    }
    db::BackendConnection::Outcome outcome = logon.connection().run(stmt.sql, variables);
    // executed is set before openRows, so a query that gives no cursor counts as executed but has
    // none, and fetch refuses it.
    stmt.executed = true;
    stmt.session = session;
    if (isQuery(stmt)) {
        client::openRows(stmt, std::move(outcome.rows));
        return OCI_SUCCESS;
    }
    stmt.rowCount = static_cast<ub4>(outcome.rowsProcessed);
    // Only at-execution binds and the binds of a block get values back; a DML statement's plain
    // binds are left as they were.
    for (const auto& [name, bind] : stmt.binds) {
        const db::Variable& variable = variables.at(name);
        if (bind->atExecution) {
            giveByCallback(*bind, variable, session);
        } else if (isBlock(stmt)) {
            giveBack(*bind, variable);
        }
    }
    return OCI_SUCCESS;
}

// A fetch of no rows cancels the cursor: the client forgets its rows, and the server is told
// only when it had not yet sent the end.
sword cancel(OCIStmt& stmt) {
    // The session must be live. A cancel round trip is counted only while the end is unseen, and
    // the dropped cursor makes later fetches refuse.
    client::live(stmt.session);
    if (!stmt.executed || !isQuery(stmt)) {
        refuse("ORA-24338: statement handle not executed");
    }
    if (!stmt.endSeen) {
        client::Traffic::instance().roundTrip("cancel");
    }
    stmt.cursor.reset();
    stmt.ahead.clear();
    stmt.endSeen = true;
    return OCI_SUCCESS;
}

// Rows come from stmt.ahead. Only when it is empty and the end is unseen does a fetch cost a round
// trip to read the next batch. With prefetch 10 and 20 rows, execute reads rows 1 to 10 and fetch
// 11 reads rows 11 to 20. Fetch 21 costs a round trip that finds the end and gives OCI_NO_DATA,
// and any further fetch gives it with no round trip.
sword fetch(OCIStmt& stmt, OCIError* error) {
    client::live(stmt.session);
    if (!stmt.executed || !isQuery(stmt) || !stmt.cursor) {
        refuse("ORA-24338: statement handle not executed");
    }
    if (stmt.ahead.empty()) {
        if (stmt.endSeen) {
            return OCI_NO_DATA;
        }
        client::Traffic::instance().roundTrip("fetch");
        client::readAhead(stmt);
        if (stmt.ahead.empty()) {
            return OCI_NO_DATA;
        }
    }
    const std::vector<db::Value> row = std::move(stmt.ahead.front());
    stmt.ahead.pop_front();
    ++stmt.rowCount;
    // A truncated row is still used up and counted. The warning goes to the error handle, with
    // OCI_SUCCESS_WITH_INFO.
    if (!client::fillDefines(stmt, row)) {
        client::recordError(error, "ORA-01406: fetched column value was truncated");
        return OCI_SUCCESS_WITH_INFO;
    }
    return OCI_SUCCESS;
}

}  // namespace

extern "C" {

// The statement is a child of the service's environment, so ending a session finds it there. It
// takes the service's session now, and execute replaces it.
sword OCIStmtPrepare2(OCISvcCtx* svchp, OCIStmt** stmthp, OCIError* errhp, const OraText* stmttext,
                      ub4 stmt_len, const OraText* key, ub4 keylen, ub4 language, ub4 mode) {
    if (svchp == nullptr || stmthp == nullptr || svchp->parent() == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        if (key != nullptr || keylen != 0 || language != OCI_NTV_SYNTAX || mode != OCI_DEFAULT) {
            refuse("ORA-24300: bad value for mode (only native syntax, without a cache key)");
        }
        if (stmttext == nullptr || stmt_len == 0) {
            refuse("ORA-24373: invalid length specified for statement");
        }
        auto& stmt = svchp->parent()->adopt<OCIStmt>();
        stmt.sql.assign(reinterpret_cast<const char*>(stmttext), stmt_len);
        stmt.kind = client::statementKind(stmt.sql);
        stmt.session = svchp->session;
        *stmthp = &stmt;
        return OCI_SUCCESS;
    });
}

sword OCIStmtRelease(OCIStmt* stmthp, OCIError* errhp, const OraText* /*key*/, ub4 /*keylen*/,
                     ub4 /*mode*/) {
    if (stmthp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] { return stmthp->free() ? OCI_SUCCESS : OCI_INVALID_HANDLE; });
}

sword OCIBindByName(OCIStmt* stmtp, OCIBind** bindpp, OCIError* errhp, const OraText* placeholder,
                    sb4 placeh_len, void* valuep, sb4 value_sz, ub2 dty, void* indp, ub2* alenp,
                    ub2* rcodep, ub4 maxarr_len, ub4* curelep, ub4 mode) {
    if (stmtp == nullptr || bindpp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        if (rcodep != nullptr || maxarr_len != 0 || curelep != nullptr ||
            (mode != OCI_DEFAULT && mode != OCI_DATA_AT_EXEC)) {
            refuse("ORA-24300: bad value for mode (no arrays, no return codes)");
        }
        if (placeholder == nullptr || placeh_len <= 0) {
            refuse("ORA-01036: illegal variable name/number");
        }
        std::string name(reinterpret_cast<const char*>(placeholder),
                         static_cast<std::size_t>(placeh_len));
        // placeh_len is at least 1 here, so the name has a first character.
        if (name.front() == ':') {
            name.erase(0, 1);
        }
        // With the ':' dropped and the name upper-cased, ":id" and "ID" name the same bind.
        name = text::upperAscii(name);
        client::variableTypeOf(dty);  // refuses a type it cannot take
        if (mode != OCI_DATA_AT_EXEC) {
            client::checkBindSize(dty, value_sz);
        }
        if (dty == SQLT_CLOB && mode != OCI_DATA_AT_EXEC) {
            refuse(
                "ORA-03115: unsupported network datatype or representation (a CLOB is "
                "bound only to be returned into, with OCI_DATA_AT_EXEC)");
        }
        // A name bound again keeps its bind handle, with what the new bind says.
        OCIBind*& bind = stmtp->binds[name];
        if (bind == nullptr) {
            bind = &stmtp->adopt<OCIBind>();
        }
        bind->name = name;
        bind->value = valuep;
        bind->capacity = value_sz;
        bind->type = dty;
        bind->indicator = static_cast<sb2*>(indp);
        bind->length = alenp;
        bind->atExecution = mode == OCI_DATA_AT_EXEC;
        // The callbacks are cleared on each bind, so OCIBindDynamic must follow every
        // OCI_DATA_AT_EXEC bind, rebinds included.
        bind->inContext = nullptr;
        bind->inCallback = nullptr;
        bind->outContext = nullptr;
        bind->outCallback = nullptr;
        *bindpp = bind;
        return OCI_SUCCESS;
    });
}

// Refused for a plain bind, since execute calls these callbacks only for OCI_DATA_AT_EXEC binds.
sword OCIBindDynamic(OCIBind* bindp, OCIError* errhp, void* ictxp, OCICallbackInBind icbfp,
                     void* octxp, OCICallbackOutBind ocbfp) {
    if (bindp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        if (!bindp->atExecution) {
            refuse("ORA-24300: bad value for mode (the bind was not made with OCI_DATA_AT_EXEC)");
        }
        bindp->inContext = ictxp;
        bindp->inCallback = icbfp;
        bindp->outContext = octxp;
        bindp->outCallback = ocbfp;
        return OCI_SUCCESS;
    });
}

sword OCIStmtExecute(OCISvcCtx* svchp, OCIStmt* stmtp, OCIError* errhp, ub4 iters, ub4 rowoff,
                     const OCISnapshot* snap_in, OCISnapshot* snap_out, ub4 mode) {
    if (svchp == nullptr || stmtp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        // Anything but the default mode, offset 0 and no snapshots is refused before execute
        // checks iters.
        if (rowoff != 0 || snap_in != nullptr || snap_out != nullptr || mode != OCI_DEFAULT) {
            refuse("ORA-24300: bad value for mode (only OCI_DEFAULT, no snapshots)");
        }
        return execute(*svchp, *stmtp, iters);
    });
}

sword OCIStmtFetch2(OCIStmt* stmthp, OCIError* errhp, ub4 nrows, ub2 orientation, sb4 fetchOffset,
                    ub4 mode) {
    if (stmthp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        if (nrows > 1 || orientation != OCI_FETCH_NEXT || fetchOffset != 0 ||
            mode != OCI_DEFAULT) {
            refuse("ORA-24300: bad value for mode (rows are fetched one at a time, forward)");
        }
        // nrows 0 cancels the cursor, and 1 fetches one row.
        return nrows == 0 ? cancel(*stmthp) : fetch(*stmthp, errhp);
    });
}

sword OCIDefineByPos(OCIStmt* stmtp, OCIDefine** defnpp, OCIError* errhp, ub4 position,
                     void* valuep, sb4 value_sz, ub2 dty, void* indp, ub2* rlenp, ub2* rcodep,
                     ub4 mode) {
    if (stmtp == nullptr || defnpp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return guarded(errhp, [&] {
        if (rcodep != nullptr || mode != OCI_DEFAULT) {
            refuse("ORA-24300: bad value for mode (no return codes)");
        }
        // Only these three types can be defined; fillDefines matches them against the column's
        // type at fetch.
        if (dty != SQLT_CHR && dty != SQLT_DAT && dty != SQLT_CLOB) {
            refuse("ORA-03115: unsupported network datatype or representation (" +
                   std::to_string(dty) +
                   "; columns are defined as SQLT_CHR, SQLT_DAT or "
                   "SQLT_CLOB)");
        }
        if (position == 0) {
            refuse("ORA-01007: variable not in select list");
        }
        // A position defined again keeps its handle with the new settings. A position past the
        // select list is refused only at fetch.
        OCIDefine*& define = stmtp->defines[position];
        if (define == nullptr) {
            define = &stmtp->adopt<OCIDefine>();
        }
        define->position = position;
        define->value = valuep;
        define->capacity = value_sz;
        define->type = dty;
        define->indicator = static_cast<sb2*>(indp);
        define->length = rlenp;
        *defnpp = define;
        return OCI_SUCCESS;
    });
}

sword OCIParamGet(const void* hndlp, ub4 htype, OCIError* errhp, void** parmdpp, ub4 pos) {
    if (hndlp == nullptr || parmdpp == nullptr || htype != OCI_HTYPE_STMT) {
        return OCI_INVALID_HANDLE;
    }
    // The handle is taken as a statement on htype alone.
    auto& stmt = *static_cast<OCIStmt*>(const_cast<void*>(hndlp));
    return guarded(errhp, [&] {
        if (!stmt.executed || !isQuery(stmt)) {
            refuse("ORA-24338: statement handle not executed");
        }
        if (pos == 0 || pos > stmt.columns.size()) {
            refuse("ORA-24334: no descriptor for this position");
        }
        // The parameter is a child of the statement and holds a copy of the column at 1-based
        // position pos.
        auto& param = stmt.adopt<OCIParam>();
        param.column = stmt.columns[pos - 1];
        *parmdpp = &param;
        return OCI_SUCCESS;
    });
}

}  // extern "C"

}  // namespace zut::oci

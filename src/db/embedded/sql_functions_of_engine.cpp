/*
 * Implements the SQLite callbacks behind ora_call and ora_nextval, which reach the logon through
 * the ConnectionCore registered as their user data, and converts between SQLite values and the
 * database layer's Value. ora_call resolves its first argument as a routine path, passes the
 * remaining arguments as Values and returns the routine's result. ora_nextval steps a row of the
 * schema's zut_sequence table. Every failure is reported with sqlite3_result_error, so it fails
 * the calling statement instead of leaving the callback as an exception.
 */
#include "db/embedded/sql_functions_of_engine.h"

#include <string>

#include "db/database_error.h"
#include "db/embedded/connection_core.h"
#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

std::string textOf(sqlite3_value* v) {
    const auto* t = sqlite3_value_text(v);
    // A SQL NULL gives an empty string.
    return t == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(t));
}

void callRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto& core = *static_cast<ConnectionCore*>(sqlite3_user_data(ctx));
    const std::string path = text::upperAscii(textOf(argv[0]));
    const auto dot = path.find('.');
    const Routine* routine = core.routines().resolve(
        path, [&core](const std::string& schema) { return core.hasSchema(schema); });
    if (routine == nullptr) {
        const std::string message = "ORA-06550: identifier '" + path + "' must be declared";
        sqlite3_result_error(ctx, message.c_str(), -1);
        return;
    }
    // Without a dot, substr with npos makes the whole path the schema; resolve returns a routine
    // for such a path only through a fixed entry.
    RoutineCall call{core.db(), path.substr(0, dot), core.user(), {}, &core};
    for (int i = 1; i < argc; ++i) {
        call.arguments.push_back(valueOf(argv[i]));
    }
    // A routine's exception must not cross SQLite's C callback, so its message becomes the
    // statement's error.
    try {
        resultOf(ctx, (*routine)(call));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void nextValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto& core = *static_cast<ConnectionCore*>(sqlite3_user_data(ctx));
    const std::string name = text::upperAscii(textOf(argv[0]));
    const auto dot = name.find('.');
    // An unqualified name belongs to the logon user's schema: KA000HED is looked up there, while
    // VORK.KA000HED is looked up in VORK.
    const std::string schema = dot == std::string::npos ? core.user() : name.substr(0, dot);
    const std::string sequence = dot == std::string::npos ? name : name.substr(dot + 1);
    try {
        if (!core.hasSchema(schema)) {
            throw DatabaseError("ORA-02289: sequence does not exist");
        }
        // Increments and reads in one statement, returning the value held before the step: a row
        // holding 5 yields 5 and then holds 6. When no row matches, the sequence is reported as
        // missing.
        StatementHandle next =
            prepare(core.db(), "UPDATE \"" + schema +
                                   "\".zut_sequence SET next_value = next_value + 1 "
                                   "WHERE name = ? RETURNING next_value - 1");
        sqlite3_bind_text(next.get(), 1, sequence.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(next.get()) != SQLITE_ROW) {
            throw DatabaseError("ORA-02289: sequence does not exist");
        }
        sqlite3_result_int64(ctx, sqlite3_column_int64(next.get(), 0));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace

Value valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return std::int64_t{sqlite3_value_int64(v)};
        case SQLITE_FLOAT: return sqlite3_value_double(v);
        case SQLITE_NULL: return std::monostate{};
        // Text and blobs both come back as text.
        default: return textOf(v);
    }
}

void resultOf(sqlite3_context* ctx, const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        sqlite3_result_int64(ctx, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_result_double(ctx, *d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the string is gone once this
        // function returns.
        sqlite3_result_text(ctx, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else if (const auto* t = std::get_if<DateTime>(&value)) {
        const std::string stored = toStoredDate(*t);
        sqlite3_result_text(ctx, stored.c_str(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_result_null(ctx);
    }
}

void registerEngineFunctions(ConnectionCore& core) {
    // ora_call takes any number of arguments (-1), with the path first. Only the core's address is
    // stored, so the core must outlive every statement that can call these functions.
    sqlite3_create_function(core.db(), "ora_call", -1, SQLITE_UTF8, &core, callRoutine, nullptr,
                            nullptr);
    sqlite3_create_function(core.db(), "ora_nextval", 1, SQLITE_UTF8, &core, nextValue, nullptr,
                            nullptr);
}

}  // namespace zut::db::embedded

// SQL functions that need the logon itself: ora_call (stored routines by name) and
// ora_nextval (schema sequences). The translation of Oracle texts emits calls to them.
#pragma once

#include <sqlite3.h>

#include "db/variable.h"

namespace zut::db::embedded {

class ConnectionCore;

void registerEngineFunctions(ConnectionCore& core);

// A value of SQLite as the database layer's value (no date detection).
Value valueOf(sqlite3_value* value);
// Sets a function's result from a value (dates in their stored form).
void resultOf(sqlite3_context* ctx, const Value& value);

}  // namespace zut::db::embedded

// Values between the program's buffers and the engine: bind buffers read into values of the
// engine, and values written into bind and define buffers in the external type asked for.
#pragma once

#include <cstddef>

#include "db/oci/oci_api.h"
#include "db/variable.h"

namespace zut::oci::client {

// The engine's variable type for a bind's external type; ORA-03115 for one not supported
// (SQLT_CLOB is supported only for returning binds, which the caller checks).
db::VariableType variableTypeOf(ub2 type);
// Refuses a bind buffer whose size its type cannot have (an integer of 3 bytes). A returning
// bind's buffer is checked when its callback gives it.
void checkBindSize(ub2 type, sb4 size);

// A bind's value from its buffer: `length` is the bind's *alenp when given. NULL when the
// indicator says so, and an empty text is NULL as in Oracle.
db::Value readValue(ub2 type, const void* buffer, sb4 capacity, const ub2* length,
                    const sb2* indicator);

// Where a value goes: a buffer of `capacity` bytes, its length and its indicator.
struct Target {
    void* buffer = nullptr;
    std::size_t capacity = 0;
    std::size_t length = 0;  // set: the bytes written
    sb2 indicator = 0;       // set: -1 for NULL, else 0, or a truncated text's full length
};

// Writes the value in the external type; returns false when a text was truncated to the
// capacity. ORA-00932 for a value that the type cannot take.
bool writeValue(ub2 type, const db::Value& value, Target& target);

// A number or text as Oracle gives it in a character buffer ("12", "-3.5", "0.25").
std::string oracleText(const db::Value& value);

}  // namespace zut::oci::client

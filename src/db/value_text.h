// How a value reads as text, a number or a date, as the program sees values of the database:
// NULL is empty text or 0; numbers are written as Oracle writes them with "."; dates as
// "DD.MM.YYYY", followed by " HH:MM:SS" unless the time is midnight.
#pragma once

#include <cstdint>
#include <string>

#include "db/variable.h"

namespace zut::db {

std::string valueAsText(const Value& value);
std::int64_t valueAsInteger(const Value& value);
double valueAsFloat(const Value& value);
// NULL and values that are no date give the zero DateTime.
DateTime valueAsDateTime(const Value& value);

// The value converted to a variable's type, as binding does it: "" is NULL; text to a number
// or date is read (',' or '.' as decimal separator); DatabaseError when it cannot be.
Value convertForVariable(const Value& value, VariableType type);

}  // namespace zut::db

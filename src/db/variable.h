// Values that travel between the program and the database, and the bind variables of a
// statement with their type codes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "db/date_time.h"

namespace zut::db {

class TLOBLocator;

// Type codes of bind variables, as the program declares them.
enum class VariableType {
    Integer = 3,
    Float = 4,
    String = 5,
    Date = 12,
    Clob = 112,
};

// A value: NULL, a whole number, a decimal number, text (UTF-8) or a date and time.
using Value = std::variant<std::monostate, std::int64_t, double, std::string, DateTime>;

inline bool isNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

struct Variable {
    std::string name;  // as declared, without the colon
    VariableType type = VariableType::String;
    Value value;
    // A CLOB locator bound as a complex variable; the statement points it at the row it wrote.
    std::shared_ptr<TLOBLocator> locator;
};

}  // namespace zut::db

/*
 * Turns a Value into text, a whole or decimal number, or a date, and converts a value to a bind
 * variable's declared type. Text that must read as a number goes through numberFromText, which
 * accepts a decimal comma when the text has no point and then hands the text to parseOracleNumber.
 * The valueAs readers never fail: unreadable input gives 0, empty text or the zero DateTime.
 * convertForVariable raises DatabaseError with an Oracle error code instead.
 */
#include "db/value_text.h"

#include <cmath>

#include "db/database_error.h"

namespace zut::db {
namespace {

// Combines one lambda per alternative into a single visitor, so each std::visit below handles all
// five Value alternatives in one place.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Takes the text by value because it rewrites commas in its own copy. Every ',' becomes '.' only
// when there is no '.', so "3,5" reads as 3.5, while "1,234.5" keeps its comma and its result
// rests on parseOracleNumber.
std::optional<double> numberFromText(std::string text) {
    // People and DBF files of some installations write a decimal comma.
    if (text.find('.') == std::string::npos) {
        for (char& c : text) {
            if (c == ',') {
                c = '.';
            }
        }
    }
    return parseOracleNumber(text);
}

}  // namespace

std::string valueAsText(const Value& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](std::int64_t v) { return formatOracleNumber(v); },
                          [](double v) { return formatOracleNumber(v); },
                          [](const std::string& v) { return v; },
                          [](const DateTime& v) { return toDisplayDate(v); },
                      },
                      value);
}

std::int64_t valueAsInteger(const Value& value) {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::int64_t { return 0; },
                          [](std::int64_t v) { return v; },
                          [](double v) { return static_cast<std::int64_t>(std::trunc(v)); },
                          [](const std::string& v) -> std::int64_t {
                              const auto n = numberFromText(v);
                              return n ? static_cast<std::int64_t>(std::trunc(*n)) : 0;
                          },
                          [](const DateTime&) -> std::int64_t { return 0; },
                      },
                      value);
}

double valueAsFloat(const Value& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](std::int64_t v) { return static_cast<double>(v); },
                          [](double v) { return v; },
                          [](const std::string& v) { return numberFromText(v).value_or(0.0); },
                          [](const DateTime&) { return 0.0; },
                      },
                      value);
}

// Only a DateTime, or text that parseDisplayDate accepts, gives a date; a number gives the zero
// DateTime just as NULL does.
DateTime valueAsDateTime(const Value& value) {
    if (const auto* d = std::get_if<DateTime>(&value)) {
        return *d;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (const auto parsed = parseDisplayDate(*s)) {
            return *parsed;
        }
    }
    return DateTime{};
}

Value convertForVariable(const Value& value, VariableType type) {
    if (isNull(value)) {
        return value;
    }
    // Checked before the switch, so an empty string becomes NULL for every type, String and Clob
    // included, rather than failing as a number or date.
    if (const auto* s = std::get_if<std::string>(&value); s != nullptr && s->empty()) {
        return std::monostate{};  // the empty string is NULL
    }
    switch (type) {
        case VariableType::Integer:
        case VariableType::Float: {
            if (const auto* s = std::get_if<std::string>(&value)) {
                const auto n = numberFromText(*s);
                if (!n) {
                    throw DatabaseError("ORA-01722: invalid number");
                }
                // A string becomes an int64 only for an Integer variable, only when it is whole,
                // and only below 9.2e18 in magnitude, just under the int64 limit, so the cast
                // cannot overflow; "12,0" gives 12, while "12,5" stays the double 12.5.
                if (type == VariableType::Integer && *n == std::trunc(*n) &&
                    std::fabs(*n) < 9.2e18) {
                    return static_cast<std::int64_t>(*n);
                }
                return *n;
            }
            if (std::holds_alternative<DateTime>(value)) {
                throw DatabaseError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
            }
            // Numbers pass through unchanged, so an Integer variable can still hold a double and a
            // Float variable an int64.
            return value;
        }
        case VariableType::Date: {
            if (const auto* s = std::get_if<std::string>(&value)) {
                const auto d = parseDisplayDate(*s);
                if (!d) {
                    throw DatabaseError("ORA-01861: literal does not match format string");
                }
                return *d;
            }
            // NULL has already returned, so anything here that is neither text nor a date is a
            // number.
            if (!std::holds_alternative<DateTime>(value)) {
                throw DatabaseError("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
            }
            return value;
        }
        // A number or date bound to a text variable is written as valueAsText writes it.
        case VariableType::String:
        case VariableType::Clob: return valueAsText(value);
    }
    // Reached only for a type code outside the enumerators, which a cast from an integer can
    // produce; the value is then returned unconverted.
    return value;
}

}  // namespace zut::db

/*
 * Converts between the program's DateTime and the seven-byte DATE the client uses, and turns the
 * number text the server writes into a Value. Empty text is NULL, a whole number that fits is an
 * int64, and anything else is a double.
 */
#include "db/oci/oci_values.h"

#include <charconv>

#include "db/database_error.h"

namespace zut::db::oci {

using zut::oci::ub1;

std::array<ub1, zut::oci::kDateBytes> toOracleDate(const DateTime& date) {
    // Century and year-in-century are each stored plus 100, and the time parts plus 1. For
    // example, 2024-03-05 14:07:09 gives 120,124,3,5,15,8,10.
    return {static_cast<ub1>(date.year / 100 + 100), static_cast<ub1>(date.year % 100 + 100),
            static_cast<ub1>(date.month),            static_cast<ub1>(date.day),
            static_cast<ub1>(date.hour + 1),         static_cast<ub1>(date.minute + 1),
            static_cast<ub1>(date.second + 1)};
}

DateTime fromOracleDate(const ub1* bytes) {
    DateTime date;
    // This reverses toOracleDate: bytes 120 and 124 give 20*100+24 = 2024.
    date.year = (bytes[0] - 100) * 100 + (bytes[1] - 100);
    date.month = bytes[2];
    date.day = bytes[3];
    date.hour = bytes[4] - 1;
    date.minute = bytes[5] - 1;
    date.second = bytes[6] - 1;
    return date;
}

Value numberFromText(std::string_view text) {
    if (text.empty()) {
        return std::monostate{};
    }
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // Text with a decimal point or an exponent skips the integer read, so "1.0E+20" goes straight
    // to double.
    if (text.find_first_of(".eE") == std::string_view::npos) {
        std::int64_t whole = 0;
        const auto [end, error] = std::from_chars(first, last, whole);
        // When the integer read overflows or stops early, the text falls through to the double
        // read. For example, "99999999999999999999" is out of int64 range and becomes a double.
        if (error == std::errc() && end == last) {
            return whole;
        }
    }
    double number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last) {
        throw DatabaseError("ORA-01722: invalid number (" + std::string(text) + ")");
    }
    return number;
}

}  // namespace zut::db::oci

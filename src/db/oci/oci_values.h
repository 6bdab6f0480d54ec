// Values between the program's forms and the forms the Oracle client gives and takes: DATE in
// its 7-byte form, numbers as the text the server writes with '.' as decimal sign.
#pragma once

#include <array>
#include <string_view>

#include "db/oci/oci_api.h"
#include "db/variable.h"

namespace zut::db::oci {

std::array<zut::oci::ub1, zut::oci::kDateBytes> toOracleDate(const DateTime& date);
DateTime fromOracleDate(const zut::oci::ub1* bytes);

// "12" -> 12, "-3.5" -> -3.5, ".25" -> 0.25, "1.0E+20" -> 1e20: a whole number that fits is an
// integer, as the embedded engine gives it. DatabaseError ORA-01722 for text that is no number.
Value numberFromText(std::string_view text);

}  // namespace zut::db::oci

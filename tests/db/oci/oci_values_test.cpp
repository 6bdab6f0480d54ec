/*
 * Checks the conversion between DateTime and the seven-byte Oracle DATE in both directions, and
 * how numberFromText chooses between an integer, a double, NULL and an error.
 */
#include "db/oci/oci_values.h"

#include <gtest/gtest.h>

#include "db/database_error.h"

namespace zut::db::oci {
namespace {

TEST(OracleDate, TheSevenBytesCarryEveryPartOfADateBothWays) {
    const DateTime date{2026, 12, 13, 0, 59, 7};
    // 2026 splits into century 20 and year 26, each stored plus 100 (120, 126); hour, minute and
    // second are stored plus one, so 0:59:07 becomes 1, 60, 8.
    const auto bytes = toOracleDate(date);
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.end()),
              (std::vector<int>{120, 126, 12, 13, 1, 60, 8}));
    EXPECT_EQ(fromOracleDate(bytes.data()), date);
    const DateTime early{1899, 1, 1, 23, 0, 0};
    EXPECT_EQ(fromOracleDate(toOracleDate(early).data()), early);
}

TEST(NumberFromText, WholeNumbersAreIntegersAndTheRestDecimal) {
    EXPECT_EQ(numberFromText("12"), Value{std::int64_t{12}});
    EXPECT_EQ(numberFromText("-9223372036854775808"),
              Value{std::int64_t{-9223372036854775807LL - 1}});
    EXPECT_EQ(numberFromText("-3.5"), Value{-3.5});
    EXPECT_EQ(numberFromText(".25"), Value{0.25});
    EXPECT_EQ(numberFromText("-.5"), Value{-0.5});
    EXPECT_EQ(numberFromText("1.0E+20"), Value{1e20});
    // A whole number too large for std::int64_t comes back as a double rather than failing.
    EXPECT_EQ(numberFromText("123456789012345678901234"), Value{123456789012345678901234.0});
    EXPECT_TRUE(isNull(numberFromText("")));
    EXPECT_THROW(numberFromText("1,5"), DatabaseError);
}

}  // namespace
}  // namespace zut::db::oci

/*
 * Tests that upper-casing and case-blind comparison change only the ASCII letters a to z, and that
 * trimming treats every control character as blank, like a space.
 */
#include "text/ascii_case.h"

#include <gtest/gtest.h>

#include "text/trim.h"

namespace zut::text {
namespace {

TEST(AsciiCase, OnlyLettersAToZChange) {
    EXPECT_EQ(upperAscii("šifra čž abc xyz 123"), "šIFRA čž ABC XYZ 123");
    EXPECT_EQ(upperAscii("\xE8\x9A"), "\xE8\x9A");  // č š in Windows-1250 stay as they are
}

TEST(AsciiCase, ComparisonIgnoresOnlyAsciiCase) {
    EXPECT_TRUE(equalsIgnoringAsciiCase("ka000hed.dbf", "KA000HED.DBF"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("č", "Č"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("ab", "abc"));
}

TEST(Trim, EveryControlCharacterCountsAsBlank) {
    // The length 7 keeps the trailing NUL, which is trimmed along with the tab, CR and LF.
    EXPECT_EQ(trimRight(std::string_view("ab \t\r\n\0", 7)), "ab");
    EXPECT_EQ(trimLeft("  ab "), "ab ");
    // \x01 counts as blank, so nothing is left.
    EXPECT_EQ(trim(" \x01 "), "");
}

}  // namespace
}  // namespace zut::text

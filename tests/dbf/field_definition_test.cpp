/*
 * Checks how one field-definition line becomes a field: its name, type letter, length and
 * decimals. A parameterised suite runs each line through parseDefinitionLine and compares all four
 * parts. A plain test pins down intOrDefault, the number reader the lengths depend on.
 */
#include "dbf/field_definition.h"

#include <gtest/gtest.h>

namespace zut::dbf {
namespace {

struct DefinitionCase {
    const char* line;
    int index;
    const char* name;
    char type;
    int length;
    int decimals;
};

class DefinitionLine : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(DefinitionLine, GivesTheClampedField) {
    const DefinitionCase& c = GetParam();
    const FieldDefinition f = parseDefinitionLine(c.line, c.index);
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.type, c.type);
    EXPECT_EQ(f.length, c.length);
    EXPECT_EQ(f.decimals, c.decimals);
}

// Rules the cases expect: names are trimmed, upper-cased and cut to 10 characters; C lengths are
// held between 1 and 255 and N lengths go up to 18; D, M and L have fixed sizes. Decimals are at
// most length - 2, so N2,1 gets 0, and they are dropped for other types. A missing length gives
// 10, but text that is no number gives 8. A line with no type letter, such as X=35, is a C field.
INSTANTIATE_TEST_SUITE_P(
    Lines, DefinitionLine,
    ::testing::Values(
        DefinitionCase{"NAZIV=C40", 0, "NAZIV", 'C', 40, 0},
        DefinitionCase{"CENA=N12,2", 0, "CENA", 'N', 12, 2},
        DefinitionCase{"DATUM=D", 0, "DATUM", 'D', 8, 0},
        DefinitionCase{"OPIS=M", 0, "OPIS", 'M', 10, 0},
        DefinitionCase{"AKTIVEN=L", 0, "AKTIVEN", 'L', 1, 0},
        DefinitionCase{" naziv = c 40 , 3 ", 0, "NAZIV", 'C', 40, 0},
        DefinitionCase{"CENA=N2,1", 0, "CENA", 'N', 2, 0},    // too short for decimals
        DefinitionCase{"CENA=N10,9", 0, "CENA", 'N', 10, 8},  // at most length - 2
        DefinitionCase{"X=N30", 0, "X", 'N', 18, 0}, DefinitionCase{"X=C0", 0, "X", 'C', 1, 0},
        DefinitionCase{"X=C300", 0, "X", 'C', 255, 0}, DefinitionCase{"X=C-5", 0, "X", 'C', 1, 0},
        DefinitionCase{"X=N8,-2", 0, "X", 'N', 8, 0},
        DefinitionCase{"DATUM=D20", 0, "DATUM", 'D', 8, 0},
        DefinitionCase{"X=M200", 0, "X", 'M', 10, 0}, DefinitionCase{"X=L9,3", 0, "X", 'L', 1, 0},
        DefinitionCase{"X=Q5", 0, "X", 'C', 8, 0},  // Q is no type: "Q5" is no number
        DefinitionCase{"X=", 0, "X", 'C', 10, 0}, DefinitionCase{"X=C", 0, "X", 'C', 10, 0},
        DefinitionCase{"X=N12,", 0, "X", 'N', 12, 0}, DefinitionCase{"X=N12,x", 0, "X", 'N', 12, 0},
        DefinitionCase{"X=35", 0, "X", 'C', 35, 0},
        DefinitionCase{"C20", 3, "FIELD3", 'C', 20, 0},  // no '=': a generated name
        DefinitionCase{"VERYLONGFIELDNAME=C5", 0, "VERYLONGFI", 'C', 5, 0},
        DefinitionCase{"A=C1=2", 0, "A", 'C', 8, 0}));  // "1=2" is no number

// Only a whole decimal number with at most one sign is read. Inner spaces, a doubled sign or a
// value outside int all give the default.
TEST(IntOrDefault, ReadsOnlyWholeDecimalNumbers) {
    EXPECT_EQ(intOrDefault("42", 8), 42);
    EXPECT_EQ(intOrDefault("+42", 8), 42);
    EXPECT_EQ(intOrDefault("-3", 8), -3);
    EXPECT_EQ(intOrDefault("", 8), 8);
    EXPECT_EQ(intOrDefault("4 2", 8), 8);
    EXPECT_EQ(intOrDefault("+-3", 8), 8);
    EXPECT_EQ(intOrDefault("99999999999", 8), 8);
}

}  // namespace
}  // namespace zut::dbf

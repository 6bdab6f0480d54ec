/*
 * Tests TXBase's typed field calls on one inserted record of T.DBF. GetFieldInt and GetFieldNum
 * parse a field's text. The UpdFieldNum calls write numbers as fixed text. UpdFieldDat and
 * GetFieldDat convert dates between the set DateFormat and the stored YYYYMMDD text. Every case
 * writes through the typed call and checks the raw text with FieldByName.
 */
#include <gtest/gtest.h>

#include "dbf_fixture.h"

namespace zut::dbf {
namespace {

class Typed : public DbfTest {
  protected:
    void SetUp() override {
        t_.SetFilename(create("T.DBF", {"ST=N10", "CENA=N12,3", "DATUM=D", "TXT=C30"}));
        t_.Open();
        t_.Insert();
    }
    TXBase t_;
};

TEST_F(Typed, IntegersAndNumbersReadWithADotWhateverTheText) {
    struct Case {
        const char* text;
        int asInt;
        double asNum;
    };
    // GetFieldInt gives 0 for anything but a plain integer, so "12.5" and "1e3" read as 0.
    // GetFieldNum accepts a dot and an exponent but gives 0 for a comma. Empty or non-numeric text
    // is 0 for both.
    const Case cases[] = {
        {"42", 42, 42}, {"  -7", -7, -7}, {"12.5", 0, 12.5}, {"", 0, 0},
        {"abc", 0, 0},  {"1e3", 0, 1000}, {"12,5", 0, 0},
    };
    for (const Case& c : cases) {
        t_.UpdFieldStr("TXT", c.text);
        EXPECT_EQ(t_.GetFieldInt("TXT"), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(t_.GetFieldNum("TXT"), c.asNum) << c.text;
    }
}

TEST_F(Typed, NumbersAreWrittenFixedWithTheFieldsDecimals) {
    t_.UpdFieldNum("CENA", 12.5);
    // CENA is N12,3, so 12.5 is written with three decimals and right-aligned in twelve
    // characters.
    EXPECT_EQ(t_.FieldByName("CENA"), "      12.500");
    t_.UpdFieldNum("TXT", -0.25);  // no decimals on a character field
    // On the character field, -0.25 rounds to zero but keeps its minus sign, and the text is not
    // padded to the field's 30 characters.
    EXPECT_EQ(t_.FieldByName("TXT"), "-0");
    t_.UpdFieldNum2D("TXT", 3.14159);
    EXPECT_EQ(t_.FieldByName("TXT"), "3.14");
    t_.UpdFieldNum5D("TXT", 2);
    EXPECT_EQ(t_.FieldByName("TXT"), "2.00000");
    t_.UpdFieldNum2D("TXT", 1e300);
    // A value as large as 1e300 is written as "0.00" rather than as a long number. With -0.0 the
    // 5D call writes no sign, unlike the case above.
    EXPECT_EQ(t_.FieldByName("TXT"), "0.00");
    t_.UpdFieldNum5D("TXT", -0.0);
    EXPECT_EQ(t_.FieldByName("TXT"), "0.00000");
    t_.UpdFieldInt("ST", -123);
    // ST is N10 with no decimals, so the integer is right-aligned in ten characters.
    EXPECT_EQ(t_.FieldByName("ST"), "      -123");
}

TEST_F(Typed, DatesFollowTheDateOrder) {
    struct Case {
        char order;
        char separator;
        const char* written;
        const char* stored;
        const char* read;
    };
    // A time after the date is ignored and a leading non-digit is skipped. Out-of-range parts
    // clamp to 31.12.9999, and zeros rise to 01.01.0000. Single digits are read back padded, as in
    // 05.03.2024. With the unknown separator '#', the date reads back with '/'.
    const Case cases[] = {
        {'D', '.', "15.03.2024", "20240315", "15.03.2024"},
        {'D', '.', "5.3.2024 13:45", "20240305", "05.03.2024"},
        {'D', '.', "x15.03.2024", "20240315", "15.03.2024"},
        {'D', '.', "45.13.12345", "99991231", "31.12.9999"},
        {'D', '.', "0.0.0", "00000101", "01.01.0000"},
        {'M', '/', "03/15/2024", "20240315", "03/15/2024"},
        {'Y', '-', "2024-03-15", "20240315", "2024-03-15"},
        {'D', '#', "15.03.2024", "20240315", "15/03/2024"},
    };
    for (const Case& c : cases) {
        t_.SetDateFormat(DateFormat{c.order, c.separator});
        t_.UpdFieldDat("DATUM", c.written);
        EXPECT_EQ(t_.FieldByName("DATUM"), c.stored) << c.written;
        EXPECT_EQ(t_.GetFieldDat("DATUM"), c.read) << c.written;
    }
}

}  // namespace
}  // namespace zut::dbf

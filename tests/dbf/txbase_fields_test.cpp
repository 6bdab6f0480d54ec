/*
 * Creates a six-field table with one inserted record, the current record for every test. It checks
 * how field names are looked up and how put values are cut, padded and read back before and after
 * Post. It checks which error numbers reach ShownErrors, what the descriptors report, how the
 * deletion flag is set, kept or refused, and that lower-case names written by others are
 * upper-cased on open.
 */
#include <gtest/gtest.h>

#include "dbf/xbase_exception.h"
#include "dbf_fixture.h"

namespace zut::dbf {
namespace {

class Fields : public DbfTest {
  protected:
    void SetUp() override {
        p_ = create("F.DBF", {"POPRAVI=C1", "SIFRA000=N10", "NAZIV=C10", "CENA=N8,2", "DATUM=D",
                              "AKTIVEN=L"});
        t_.SetFilename(p_);
        t_.Open();
        t_.Insert();
    }
    std::string p_;
    TXBase t_;
};

// GetFieldNumberFromName gives the 1-based field number, or 0 when no field matches.
TEST_F(Fields, NamesAreFoundAsTheEngineHasAlwaysFoundThem) {
    struct Case {
        const char* asked;
        int number;
    };
    const Case cases[] = {
        {"POPRAVI", 1},
        {"popravi", 1},          // first letter lower case: the whole name is upper-cased
        {"Popravi", 0},          // first letter upper case: compared as it stands
        {"SIFRA000 NUMBER", 2},  // a column line: cut at its first space
        {"sifra000 number(10)", 2},
        {" NAZIV", 0},  // a space at the first position is kept
        {"NAZIVX", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t_.GetFieldNumberFromName(c.asked), c.number) << c.asked;
    }
}

// Each case is read back twice: once from the record buffer right after the put, and once after
// Post and RefreshRecord reload it. Both must give `read`.
TEST_F(Fields, ValuesAreFittedToTheirFieldByType) {
    struct Case {
        const char* field;
        std::string put;
        std::string stored;  // the field's bytes in the record
        std::string read;    // what reading gives back
    };
    const Case cases[] = {
        {"NAZIV", "ABCDEFGHIJKL", "ABCDEFGHIJ", "ABCDEFGHIJ"},  // cut at the right
        {"NAZIV", "  \xE8\x9A\x9E", "  \xE8\x9A\x9E     ",
         "  \xE8\x9A\x9E"},  // leading spaces kept
        {"NAZIV", "", "          ", ""},
        {"SIFRA000", "123456789012", "3456789012", "3456789012"},  // numbers keep their right end
        {"SIFRA000", "42", "        42", "        42"},
        {"CENA", "12.50", "   12.50", "   12.50"},
        {"CENA", "12,50", "   12,50", "   12,50"},  // stored all the same (error 21 is silent)
        {"DATUM", "2024031599", "20240315", "20240315"},
        {"AKTIVEN", "TRUE", "T", "T"},
        {"AKTIVEN", "", " ", ""},
    };
    for (const Case& c : cases) {
        t_.PutFieldByName(c.field, c.put);
        EXPECT_EQ(t_.FieldByName(c.field), c.read) << c.field << " " << c.put;
        t_.Post();
        t_.RefreshRecord();
        EXPECT_EQ(t_.GetFieldByName(c.field), c.read) << c.field << " " << c.put;
    }
    // The integer overload right-aligns in the field's 10 bytes.
    t_.PutFieldByName("SIFRA000", 1234);
    EXPECT_EQ(t_.GetFieldStr("SIFRA000"), "      1234");
}

// Tab, CR, LF and 0x01 at the end are all dropped from what is read.
TEST_F(Fields, ReadingStopsAtTrailingControlCharacters) {
    t_.PutFieldByName("NAZIV", std::string("AB\t\r\n\x01", 6));
    EXPECT_EQ(t_.FieldByName("NAZIV"), "AB");
}

// Two of the three puts report error 21. The first comes from "12,50", and field # 4 is CENA's
// 1-based number.
TEST_F(Fields, DecimalPointOutOfPlaceIsReportedInDebugMode) {
    ShownErrors shown;
    shown.attach(t_);
    t_.PutFieldByName("CENA", "12,50");
    t_.PutFieldByName("CENA", "12.50");
    t_.PutFieldByName("CENA", "");
    EXPECT_EQ(shown.numbers(), (std::vector<int>{21, 21}));
    EXPECT_EQ(shown.texts[0],
              "ERROR:21 *\rDECIMAL POINT OUT OF GOOD POSITION  field # 4\r on File " + p_);
}

// 0, 7 (one past six fields) and -1 each raise eight errors, one per call in call order: name 6,
// type 7, type char 7, size 8, decimals 9, get 12, put 14, memo 11. Texts are cleared per number
// so the same eight are expected each time.
TEST_F(Fields, BadFieldNumbersGiveEmptyValuesAndTheirErrors) {
    ShownErrors shown;
    shown.attach(t_);
    for (const int bad : {0, 7, -1}) {
        shown.texts.clear();
        EXPECT_EQ(t_.GetFieldName(bad), "");
        EXPECT_EQ(t_.GetFieldType(bad), TFieldType::xbfUnknown);
        EXPECT_EQ(t_.GetFieldTypeChar(bad), ' ');
        EXPECT_EQ(t_.GetFieldSize(bad), 0);
        EXPECT_EQ(t_.GetFieldDecimals(bad), 0);
        EXPECT_EQ(t_.GetFieldByNumber(bad), "");
        t_.PutFieldByNumber(bad, "x");
        t_.UpdateMemoData(bad, "x");
        EXPECT_EQ(shown.numbers(), (std::vector<int>{6, 7, 7, 8, 9, 12, 14, 11}));
    }
    // An unknown name gives 10 then 13 for the get, and 10 then 17 for the put.
    shown.texts.clear();
    EXPECT_EQ(t_.GetFieldByName("NIC"), "");
    t_.PutFieldByName("NIC", "x");
    EXPECT_EQ(shown.numbers(), (std::vector<int>{10, 13, 10, 17}));
    EXPECT_EQ(shown.texts[1], "ERROR:13 *\rGetFieldByName  : FIELD NOT Found \r on File " + p_);
}

// With no ShownErrors attached, these calls return empty or zero and throw nothing.
TEST_F(Fields, ErrorsBelowFiftyAreSilentOutsideDebugMode) {
    EXPECT_EQ(t_.GetFieldByName("NIC"), "");
    t_.PutFieldByName("NIC", "x");
    EXPECT_EQ(t_.GetFieldSize(99), 0);
}

TEST_F(Fields, DescriptorsDescribeTheFields) {
    EXPECT_EQ(t_.FieldCount(), 6);
    // Deletion flag 1 + C1 1 + N10 10 + C10 10 + N8 8 + D 8 + L 1 = 39.
    EXPECT_EQ(t_.RecordLength(), 1 + 1 + 10 + 10 + 8 + 8 + 1);
    EXPECT_EQ(t_.GetFieldName(2), "SIFRA000");
    EXPECT_EQ(t_.GetFieldType(4), TFieldType::xbfNumber);
    EXPECT_EQ(t_.GetFieldType(5), TFieldType::xbfDate);
    EXPECT_EQ(t_.GetFieldType(6), TFieldType::xbfLogic);
    EXPECT_EQ(t_.GetFieldTypeChar(3), 'C');
    EXPECT_EQ(t_.GetFieldSize(4), 8);
    EXPECT_EQ(t_.GetFieldDecimals(4), 2);
}

TEST_F(Fields, DeletionFlagIsTheFirstByteAndCanBeRefused) {
    EXPECT_FALSE(t_.Deleted());
    t_.SetDeleted(true);
    EXPECT_TRUE(t_.Deleted());
    EXPECT_TRUE(t_.Modified());
    t_.Post();
    t_.RefreshRecord();
    EXPECT_TRUE(t_.Deleted());
    // A handler that clears `allowed` leaves the flag as it was, so SetDeleted(false) has no
    // effect.
    t_.SetOnDeleting([](TXBase&, bool& allowed) { allowed = false; });
    t_.SetDeleted(false);
    EXPECT_TRUE(t_.Deleted());
    t_.Close();
    EXPECT_FALSE(t_.Deleted());
    // 32 header bytes + 6 × 32 descriptor bytes + 1 terminator = 225, the first byte of record 1,
    // which holds '*'.
    EXPECT_EQ(testing::readBytes(p_)[32 * 6 + 33], '*');
}

TEST_F(Fields, LowerCaseNamesOfOtherWritersAreUpperCasedOnOpen) {
    t_.Close();
    std::string bytes = testing::readBytes(p_);
    // Field 3's descriptor starts at 32 × 3 = 96, since descriptors begin at byte 32.
    bytes.replace(32 * 3, 5, "naziv");
    testing::writeBytes(p_, bytes);
    TXBase t;
    t.SetFilename(p_);
    t.Open();
    EXPECT_EQ(t.GetFieldName(3), "NAZIV");
    EXPECT_EQ(t.GetFieldNumberFromName("naziv"), 3);
}

}  // namespace
}  // namespace zut::dbf

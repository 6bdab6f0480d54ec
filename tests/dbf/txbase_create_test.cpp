/*
 * Checks that DBFCreate writes a dBASE III header and field descriptors byte for byte, takes at
 * most 128 field lines, and refuses a record too long for the buffer without leaving a file. It
 * also checks that an empty list gives a table with no fields, that a memo field brings a
 * one-block memo file, and that a structure is listed in both forms and copied.
 */
#include <gtest/gtest.h>

#include "dbf/xbase_exception.h"
#include "dbf_fixture.h"

namespace zut::dbf {
namespace {

using testing::readBytes;

class Create : public DbfTest {};

TEST_F(Create, WritesTheExactDBaseIIILayout) {
    const std::string p = create("T.DBF", {"NAZIV=C40", "CENA=N12,2", "DATUM=D"});
    const std::string b = readBytes(p);
    ASSERT_EQ(b.size(), 32u * 3 + 33);  // header, three descriptors, 0x0D; no 0x1A
    const auto today = todayYmd();
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(static_cast<unsigned char>(b[1]), today[0]);
    EXPECT_EQ(static_cast<unsigned char>(b[2]), today[1]);
    EXPECT_EQ(static_cast<unsigned char>(b[3]), today[2]);
    EXPECT_EQ(readU32(&b[4]), 0u);
    // Header length: 32 header bytes + 3 × 32 descriptor bytes + 1 terminator = 129.
    EXPECT_EQ(readU16(&b[8]), 129);
    // Record length: 1 deletion-flag byte + 40 + 12 + 8 = 61.
    EXPECT_EQ(readU16(&b[10]), 1 + 40 + 12 + 8);
    EXPECT_EQ(b.substr(12, 20), std::string(20, '\0'));

    struct Expected {
        const char* name;
        char type;
        std::uint32_t offset;
        int length;
        int decimals;
    };
    // Offsets count from the first field and leave out the deletion byte: NAZIV at 0, CENA at 40,
    // DATUM at 40 + 12 = 52.
    const Expected fields[] = {
        {"NAZIV", 'C', 0, 40, 0}, {"CENA", 'N', 40, 12, 2}, {"DATUM", 'D', 52, 8, 0}};
    for (int i = 0; i < 3; ++i) {
        const std::string d = b.substr(32 + 32 * i, 32);
        std::string name(fields[i].name);
        name.resize(11, '\0');
        EXPECT_EQ(d.substr(0, 11), name);
        EXPECT_EQ(d[11], fields[i].type);
        EXPECT_EQ(readU32(&d[12]), fields[i].offset);
        EXPECT_EQ(static_cast<unsigned char>(d[16]), fields[i].length);
        EXPECT_EQ(static_cast<unsigned char>(d[17]), fields[i].decimals);
        EXPECT_EQ(d.substr(18, 6), std::string(6, '\0'));
        EXPECT_EQ(d.substr(24, 7), std::string(7, '\xFF'));
        EXPECT_EQ(d[31], '\0');
    }
    EXPECT_EQ(b.back(), '\x0D');
}

// 32 header bytes + the 0x0D terminator make 33. The record is only the deletion flag, so one
// Insert and Close add exactly one byte, giving 34.
TEST_F(Create, EmptyListGivesATableWithoutFields) {
    const std::string p = create("E.DBF", {});
    EXPECT_EQ(readBytes(p).size(), 33u);
    TXBase t;
    t.SetFilename(p);
    t.Open();
    EXPECT_EQ(t.FieldCount(), 0);
    EXPECT_EQ(t.RecordLength(), 1);
    EXPECT_TRUE(t.Eof());
    t.Insert();
    t.Close();
    EXPECT_EQ(readBytes(p).size(), 34u);
}

// Of 129 lines, F128 is dropped. Field numbers are 1-based, so field 128 is F127.
TEST_F(Create, OnlyTheFirst128LinesCount) {
    std::vector<std::string> lines;
    for (int i = 0; i < 129; ++i) {
        lines.push_back("F" + std::to_string(i) + "=C2");
    }
    const std::string p = create("W.DBF", lines);
    TXBase t;
    t.SetFilename(p);
    t.Open();
    EXPECT_EQ(t.FieldCount(), 128);
    EXPECT_EQ(t.GetFieldName(128), "F127");
}

// 18 fields give 1 + 18 × 255 = 4591 bytes and are accepted. The 19th raises error 56 with the
// refused length in its text and creates no file.
TEST_F(Create, RefusesARecordLongerThanTheBuffer) {
    std::vector<std::string> lines(19, "X=C255");  // 1 + 19 * 255 = 4846 bytes
    TXBase t;
    try {
        t.DBFCreate(path("L.DBF"), lines);
        FAIL() << "no error";
    } catch (const EXBaseException& e) {
        EXPECT_EQ(e.number(), 56);
        EXPECT_NE(std::string(e.what()).find("4846"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(path("L.DBF")));
    lines.pop_back();
    EXPECT_TRUE(t.DBFCreate(path("L.DBF"), lines));  // 4591 bytes fit
}

// The version byte marks a memo table. The memo file is a single block whose first two 32-bit
// words hold 1 and 512.
TEST_F(Create, AMemoFieldBringsAnEmptyMemoFile) {
    const std::string p = create("M.DBF", {"NAZIV=C10", "OPIS=M"});
    EXPECT_EQ(static_cast<unsigned char>(readBytes(p)[0]), kVersionWithMemo);
    const std::string memo = readBytes(path("M.DBT"));
    ASSERT_EQ(memo.size(), kMemoBlockSize);
    EXPECT_EQ(readU32(&memo[0]), 1u);
    EXPECT_EQ(readU32(&memo[4]), 512u);
}

// DBFExtractStruct returns false on a closed table. Short form is NAME=Tlen,dec. Padded form pads
// the name to 10 and the numbers to 3 digits.
TEST_F(Create, StructureListsInBothFormsAndCopies) {
    const std::string p = create("S.DBF", {"NAZIV=C40", "CENA=N12,2", "DATUM=D", "OPIS=M"});
    TXBase t;
    std::vector<std::string> lines{"left over"};
    EXPECT_FALSE(t.DBFExtractStruct(lines, false));  // closed
    t.SetFilename(p);
    t.Open();
    ASSERT_TRUE(t.DBFExtractStruct(lines, false));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"NAZIV=C40,0", "CENA=N12,2", "DATUM=D8,0", "OPIS=M10,0"}));
    ASSERT_TRUE(t.DBFExtractStruct(lines, true));
    EXPECT_EQ(lines[0], "NAZIV     =C040,000");
    EXPECT_EQ(lines[1], "CENA      =N012,002");

    // The copy is named without an extension, is opened by the same name, and carries a memo file
    // because OPIS is a memo field.
    ASSERT_TRUE(t.DBFCopyStruct(path("COPY")));
    TXBase copy;
    copy.SetFilename(path("COPY"));
    copy.Open();
    std::vector<std::string> copied;
    copy.DBFExtractStruct(copied, false);
    // lines is refilled in short form, since the padded call above left it in the other form.
    t.DBFExtractStruct(lines, false);
    EXPECT_EQ(copied, lines);
    EXPECT_TRUE(copy.HasMemoFile());
}

}  // namespace
}  // namespace zut::dbf

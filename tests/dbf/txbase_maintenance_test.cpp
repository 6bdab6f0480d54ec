/*
 * Exercises upkeep operations on TXBase: emptying with DBFZap, including the memo file, squeezing
 * out deleted rows with DBFPack, copying with DBFCopyFile, and reading raw record bytes. The
 * `table` helper writes a file of numbered rows with some marked deleted. `numbers` reads any file
 * back as a list of its ST values, with '*' in front of deleted ones, so each test compares whole
 * files as short string lists.
 */
#include <gtest/gtest.h>

#include "dbf_fixture.h"
#include "text/trim.h"

namespace zut::dbf {
namespace {

class Maintenance : public DbfTest {
  protected:
    // n records with ST 1..n; every third one (3, 6, ...) deleted.
    std::string table(const std::string& name, int n) {
        const std::string p = create(name, {"ST=N5", "NAZIV=C10"});
        TXBase t;
        t.SetFilename(p);
        t.Open();
        for (int i = 1; i <= n; ++i) {
            t.Insert();
            t.PutFieldByName("ST", i);
            t.PutFieldByName("NAZIV", "\xC8rka " + std::to_string(i));
            // For n = 10 this marks records 3, 6 and 9, which leaves seven live rows.
            t.SetDeleted(i % 3 == 0);
        }
        t.Close();
        return p;
    }
    static std::vector<std::string> numbers(const std::string& p) {
        TXBase t;
        t.SetFilename(p);
        t.Open();
        std::vector<std::string> result;
        // Reading starts at the first record because a freshly opened table stands on record 1,
        // and it stops at Eof.
        for (; !t.Eof(); t.GotoNext()) {
            result.push_back(std::string(t.Deleted() ? "*" : "") +
                             std::string(text::trimLeft(t.FieldByName("ST"))));
        }
        return result;
    }
};

TEST_F(Maintenance, ZapLeavesTheHeaderAlone) {
    const std::string p = table("Z.DBF", 100);
    TXBase t;
    t.SetFilename(p);
    t.Open();
    t.GotoRecord(50);
    t.PutFieldByName("NAZIV", "changed");
    // Record 50 had an unposted change when the zap ran; only the row inserted afterwards is read
    // back, so that change did not survive.
    EXPECT_TRUE(t.DBFZap(0));
    EXPECT_EQ(t.RecordCount(), 0u);
    EXPECT_TRUE(t.Eof());
    t.Insert();
    t.PutFieldByName("ST", 7);
    t.Close();
    EXPECT_EQ(numbers(p), (std::vector<std::string>{"7"}));

    t.Open();
    EXPECT_TRUE(t.DBFZap(0));
    t.Close();
    // 32 * 2 + 33 = 97 bytes. For the two fields ST and NAZIV this is the header, the field
    // descriptors and a terminator with no room for a record, so the second zap cut the file back
    // to its header.
    EXPECT_EQ(testing::readBytes(p).size(), 32u * 2 + 33);
    EXPECT_EQ(headerOnDisk(p).NumRecords, 0u);
}

// An export empties its table and refills it; the texts of earlier exports must not travel
// with the new rows.
TEST_F(Maintenance, ZapEmptiesTheMemoFileToo) {
    const std::string p = create("MZ.DBF", {"NAZIV=C10", "OPIS=M"});
    TXBase t;
    t.SetFilename(p);
    t.Open();
    for (int i = 0; i < 5; ++i) {
        t.Insert();
        // The memo header takes block 0, so five texts of two blocks each move NextBlock to 1 + 5
        // * 2 = 11.
        t.UpdateMemoData(2, std::string(700, static_cast<char>('a' + i)));  // two blocks each
    }
    t.Post();
    ASSERT_EQ(t.GetDBTHeader().NextBlock, 11u);

    EXPECT_TRUE(t.DBFZap(0));
    EXPECT_EQ(t.GetDBTHeader().NextBlock, 1u);
    const std::string emptied = testing::readBytes(path("MZ.DBT"));
    // After the zap the memo file is a single header block: the next free block (1) is at offset 0
    // and the block size at offset 4.
    EXPECT_EQ(emptied.size(), kMemoBlockSize);
    EXPECT_EQ(readU32(&emptied[0]), 1u);
    EXPECT_EQ(readU32(&emptied[4]), kMemoBlockSize);  // the block size is kept

    t.Insert();
    t.UpdateMemoData(2, "edini");
    t.Close();
    t.Open();
    // The first memo after the zap starts at block 1 again, which the field shows as "1"
    // right-aligned in ten characters.
    EXPECT_EQ(t.FieldByName("OPIS"), "         1");
    EXPECT_EQ(t.GetMemoField(2), "edini");
    t.Close();
    // The memo file grows past its header block by 7 bytes: the 5 bytes of "edini" plus the 2-byte
    // end mark.
    EXPECT_EQ(testing::readBytes(path("MZ.DBT")).size(), kMemoBlockSize + 7);
}

TEST_F(Maintenance, PackSqueezesOutDeletedRecords) {
    const std::string p = table("P.DBF", 10);
    TXBase t;
    t.SetFilename(p);
    t.Open();
    // DBFPack returns the 10 records it went through, not the 7 it kept, and leaves the pointer at
    // 0.
    EXPECT_EQ(t.DBFPack(), 10u);
    EXPECT_EQ(t.RecordCount(), 7u);
    EXPECT_EQ(t.Recno(), 0u);
    t.Close();
    EXPECT_EQ(numbers(p), (std::vector<std::string>{"1", "2", "4", "5", "7", "8", "10"}));
}

TEST_F(Maintenance, CopyTakesLiveRecordsUpToTheLimitAndCountsThem) {
    const std::string p = table("C.DBF", 10);
    TXBase t;
    t.SetFilename(p);
    t.Open();
    // The third argument true also copies deleted records, and a limit of 0 sets no limit. ALL.DBF
    // therefore matches the source exactly, asterisks included.
    ASSERT_TRUE(t.DBFCopyFile(path("ALL.DBF"), 0, true));
    ASSERT_TRUE(t.DBFCopyFile(path("LIVE.DBF"), 0, false));
    // The limit counts only copied live records: 4 stops after ST 5, having skipped the deleted 3.
    ASSERT_TRUE(t.DBFCopyFile(path("FOUR.DBF"), 4, false));
    t.Close();
    EXPECT_EQ(numbers(path("ALL.DBF")), numbers(p));
    EXPECT_EQ(numbers(path("LIVE.DBF")),
              (std::vector<std::string>{"1", "2", "4", "5", "7", "8", "10"}));
    EXPECT_EQ(numbers(path("FOUR.DBF")), (std::vector<std::string>{"1", "2", "4", "5"}));
    // The header of the copy counts only what was written, not the source's ten records.
    EXPECT_EQ(headerOnDisk(path("FOUR.DBF")).NumRecords, 4u);
}

TEST_F(Maintenance, RecordBytesAndTodayAreAvailableRaw) {
    const std::string p = table("R.DBF", 1);
    TXBase t;
    t.SetFilename(p);
    t.Open();
    char buffer[64];
    // The return value is the number of bytes copied. A record is 1 flag byte + 5 for ST + 10 for
    // NAZIV = 16, so the expected text is a blank flag followed by "    1" and the padded name.
    ASSERT_EQ(t.DBFReadRecordToBuffer(buffer), 16u);
    EXPECT_EQ(std::string(buffer, 16), "     1\xC8rka 1    ");
    // With a 3-byte span only the first 3 bytes are copied and 3 is returned, so the buffer size
    // caps the copy.
    EXPECT_EQ(t.DBFReadRecordToBuffer(std::span<char>(buffer, 3)), 3u);
    std::array<std::uint8_t, 3> date{};
    // DBFSetDateAMJ is static and needs no open table; it fills three bytes that are compared with
    // todayYmd.
    TXBase::DBFSetDateAMJ(date);
    EXPECT_EQ(date, todayYmd());
}

}  // namespace
}  // namespace zut::dbf

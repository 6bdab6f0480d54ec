// The memo check: every kind of memo damage is refused before the first row is read, naming
// the table, the record and the field, and a sound table passes with its pointer left alone.
#include "dbf/memo_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbf_fixture.h"

namespace zut::dbf {
namespace {

// A table and its memo file as bytes, to be damaged.
struct MemoFiles {
    std::string table;
    std::string memo;

    // The OPIS field of a record (1-3) put to `value`, right-aligned in its 10 bytes.
    void setPointer(int record, const std::string& value) {
        const std::size_t at = readU16(&table[8]) + readU16(&table[10]) * (record - 1) + 1 + 10;
        table.replace(at, 10, TXBase::PadLeft(value, 10));
    }
};

// NAZIV C10, OPIS M; three records whose memo texts take block 1, blocks 2-4, and block 5.
// A table as the engine writes it; each case then damages its bytes.
class MemoCheck : public DbfTest {
  protected:
    void SetUp() override {
        const std::string p = create("T.DBF", {"NAZIV=C10", "OPIS=M"});
        TXBase t;
        t.SetFilename(p);
        t.Open();
        for (const std::string& text :
             {std::string("kratko"), std::string(1200, 'd'), std::string("\xC8\x8A\x8E")}) {
            t.Insert();
            t.PutFieldByName("NAZIV", "vrstica");
            t.UpdateMemoData(2, text);
        }
        t.Close();
        files_.table = testing::readBytes(p);
        files_.memo = testing::readBytes(path("T.DBT"));
        ASSERT_EQ(files_.memo.size(), 5 * kMemoBlockSize + 5);
    }

    void writeFiles() {
        testing::writeBytes(path("T.DBF"), files_.table);
        testing::writeBytes(path("T.DBT"), files_.memo);
    }

    MemoFiles files_;
};

struct DamageCase {
    const char* name;
    void (*damage)(MemoFiles& files);
    int record;
    const char* what;  // a part of the message after "record R, field OPIS: "
};

const std::vector<DamageCase> kDamage = {
    {"PointerPastTheEnd", [](MemoFiles& f) { f.setPointer(2, "99"); }, 2,
     "memo block 99 lies past the end of"},
    {"PointerNotANumber", [](MemoFiles& f) { f.setPointer(1, "x1"); }, 1,
     "holds 'x1', which is no memo block number"},
    {"PointerNegative", [](MemoFiles& f) { f.setPointer(2, "-2"); }, 2,
     "holds '-2', which is no memo block number"},
    {"PointerTooLargeForAnyFile", [](MemoFiles& f) { f.setPointer(3, "9999999999"); }, 3,
     "memo block 9999999999 lies past the end of"},
    {"MemoFileCutInsideAText", [](MemoFiles& f) { f.memo.resize(4 * kMemoBlockSize - 100); }, 2,
     "the memo text at block 2 runs into the end of"},
    {"MemoFileCutBeforeTheLastEndMark", [](MemoFiles& f) { f.memo.resize(f.memo.size() - 2); }, 3,
     "the memo text at block 5 runs into the end of"},
    {"MemoFileLeftWithItsHeaderOnly", [](MemoFiles& f) { f.memo.resize(kMemoBlockSize); }, 1,
     "memo block 1 lies past the end of"},
    {"MemoFileEmpty", [](MemoFiles& f) { f.memo.clear(); }, 1, "memo block 1 lies past the end of"},
    {"VersionByteCleared", [](MemoFiles& f) { f.table[0] = static_cast<char>(kVersionPlain); }, 1,
     "points to memo block 1, but the table has no memo file (its version byte is 3"},
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class MemoDamage : public MemoCheck, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(MemoDamage, IsRefusedNamingTheTableRecordAndField) {
    const DamageCase& c = GetParam();
    c.damage(files_);
    writeFiles();

    for (const bool debugMode : {false, true}) {
        TXBase t;
        t.SetDebugErr(debugMode);  // the check raises all the same
        t.SetErrorDisplay([](const std::string&) {});
        t.SetFilename(path("T.DBF"));
        t.Open();
        try {
            checkMemoFile(t);
            ADD_FAILURE() << "the damaged memo file passed the check";
        } catch (const EXBaseException& e) {
            const std::string text = e.what();
            EXPECT_EQ(e.number(), xberr::Damaged) << text;
            EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
            EXPECT_EQ(e.place().file, path("T.DBF"));
            EXPECT_EQ(e.place().record, c.record);
            EXPECT_EQ(e.place().field, "OPIS");
            const std::string where = "record " + std::to_string(c.record) + ", field OPIS: ";
            EXPECT_NE(text.find(where + c.what), std::string::npos) << text;
            EXPECT_NE(text.find(" on File " + path("T.DBF")), std::string::npos) << text;
        }
        EXPECT_EQ(t.Recno(), 1u);
    }

    // Reading the damaged field raises the same error; reading the text cannot give "".
    TXBase t;
    t.SetFilename(path("T.DBF"));
    t.Open();
    t.GotoRecord(c.record);
    try {
        (void)t.GetMemoField(2);
        ADD_FAILURE() << "the damaged memo text was read";
    } catch (const EXBaseException& e) {
        EXPECT_EQ(e.number(), xberr::Damaged) << e.what();
        EXPECT_EQ(e.place().record, c.record);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MemoDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemoCheck, ASoundTableWithBlankAndZeroPointersPassesAndKeepsItsPosition) {
    files_.setPointer(3, "");
    files_.setPointer(1, "0");
    writeFiles();
    TXBase t;
    t.SetFilename(path("T.DBF"));
    t.Open();
    t.GotoRecord(2);
    EXPECT_NO_THROW(checkMemoFile(t));
    EXPECT_EQ(t.Recno(), 2u);
    EXPECT_EQ(t.GetMemoField(2), std::string(1200, 'd'));
}

TEST_F(MemoCheck, ATableWithoutMemoFieldsNeedsNoMemoFile) {
    const std::string p = create("BREZ.DBF", {"NAZIV=C10"});
    TXBase t;
    t.SetFilename(p);
    t.Open();
    t.Insert();
    t.PutFieldByName("NAZIV", "x1");
    EXPECT_NO_THROW(checkMemoFile(t));
}

TEST_F(MemoCheck, GetMemoDataRefusesABlockPastTheEnd) {
    TXBase t;
    t.SetFilename(path("T.DBF"));
    t.Open();
    EXPECT_EQ(t.GetMemoData(5), "\xC8\x8A\x8E");
    try {
        (void)t.GetMemoData(6);
        ADD_FAILURE() << "a block past the end read as text";
    } catch (const EXBaseException& e) {
        EXPECT_EQ(e.number(), xberr::Damaged) << e.what();
        EXPECT_NE(std::string(e.what()).find("memo block 6 lies past the end of"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace zut::dbf

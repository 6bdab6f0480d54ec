// Replacing a table on a disk that fails: whatever step fails (a write, the disk filling
// midway, the sync, the rename), the old table and its memo file stay as they were, no new
// file is left beside them, and the error names the file and the system's reason.
#include <gtest/gtest.h>

#include <filesystem>

#include "dbf/table_replacement.h"
#include "dbf/xbase_exception.h"
#include "manifest/sha256.h"
#include "dbf_fixture.h"
#include "faulty_file_system.h"

namespace zut::dbf {
namespace {

namespace fs = std::filesystem;

// Each test starts from PAKET.DBF with one record whose memo holds "stari opis", and keeps that
// table's and memo file's bytes to compare against after a failed replacement.
class TableReplacementTest : public DbfTest {
  protected:
    void SetUp() override {
        target_ = path("PAKET.DBF");
        TXBase maker;
        // The table is made through a plain TXBase, not through disk_, so the starting files are
        // written without any fault in play.
        ASSERT_TRUE(maker.DBFCreate(target_, {"A=C5", "OPIS=M"}));
        maker.SetFilename(target_);
        maker.Open();
        maker.Insert();
        maker.PutFieldByName("A", "star");
        maker.UpdateMemoData(2, "stari opis");
        // The bytes are read only after Close, so the snapshots are what lies on disk.
        maker.Close();
        oldTable_ = testing::readBytes(target_);
        oldMemo_ = testing::readBytes(path("PAKET.DBT"));
    }

    // Writes `rows` records with memo text through a replacement and commits it.
    void replaceWith(int rows) {
        // The replacement is built before any row is inserted, and commit comes last; an error
        // from any Insert, Post or commit leaves the loop before commit is reached.
        TableReplacement replacement(table_, target_);
        for (int r = 0; r < rows; ++r) {
            table_.Insert();
            table_.PutFieldByName("A", "nov");
            table_.UpdateMemoData(2, std::string(600, 'x'));
            table_.Post();
        }
        replacement.commit();
    }

    // A failure must leave both old files byte for byte, no PAKET~ file beside them, and table_ no
    // longer active.
    void expectOldTableWhole() {
        EXPECT_EQ(testing::readBytes(target_), oldTable_);
        EXPECT_EQ(testing::readBytes(path("PAKET.DBT")), oldMemo_);
        EXPECT_FALSE(fs::exists(path("PAKET~.DBF")));
        EXPECT_FALSE(fs::exists(path("PAKET~.DBT")));
        EXPECT_FALSE(table_.Active());
    }

    Faults faults_;
    // Members are built in declaration order: faults_ before disk_, and disk_ before table_. Each
    // case assigns faults_ after disk_ is built and counts on that change reaching the writes made
    // through table_.
    std::shared_ptr<FaultyFileSystem> disk_ = std::make_shared<FaultyFileSystem>(faults_);
    TXBase table_{disk_};
    std::string target_;
    std::string oldTable_;
    std::string oldMemo_;
};

TEST_F(TableReplacementTest, AFailureAtAnyStepLeavesTheOldTableAndNamesTheFileAndTheReason) {
    struct Case {
        const char* name;
        Faults faults;
        std::string file;    // named by the error
        std::string reason;  // the system's words in it
    };
    // "PAKET~." matches either new file, since which one fills first depends on the order of
    // writes. Forty writes run out partway through the 20 rows of 600-byte memos. "PAKET" matches
    // both the old and the new names in a failed rename.
    const Case cases[] = {
        {"a full disk at the first record", {.failWrites = true}, "PAKET~.DBF", kDiskFull},
        {"a disk filling midway", {.writesBeforeFull = 40}, "PAKET~.", kDiskFull},
        {"a failed sync", {.failSyncs = true}, "PAKET~.DBF", "Input/output error"},
        {"a failed rename", {.failRenames = true}, "PAKET", "Read-only file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faults_ = c.faults;
        try {
            replaceWith(20);
            ADD_FAILURE() << "no error";
        } catch (const ZutError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
            // The file is looked for as a full path, as path() gives it.
            EXPECT_NE(std::string(e.what()).find(path(c.file)), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // Faults are cleared before the old files are checked.
        faults_ = Faults{};
        expectOldTableWhole();
    }
}

// Three rows replace the old one, and the old memo text must be gone from the new memo file.
TEST_F(TableReplacementTest, ACommittedReplacementHoldsOnlyTheNewRows) {
    replaceWith(3);
    EXPECT_FALSE(fs::exists(path("PAKET~.DBF")));
    TXBase check;
    check.SetFilename(target_);
    check.Open();
    EXPECT_EQ(check.RecordCount(), 3u);
    EXPECT_EQ(check.FieldByName("A"), "nov");
    EXPECT_EQ(testing::readBytes(path("PAKET.DBT")).find("stari opis"), std::string::npos);
}

// 300 rows with 700-byte memos make files of some size. written() stays empty until commit. It
// then lists the table and then the memo file, each with its name, record count (-1 for the memo
// file), size, and the SHA-256 hex of the bytes now at the target.
TEST_F(TableReplacementTest, TheFilesWrittenAreNamedWithTheDigestsOfTheFilesPutInPlace) {
    TableReplacement replacement(table_, target_);
    for (int r = 0; r < 300; ++r) {
        table_.Insert();
        table_.PutFieldByName("A", std::to_string(r));
        table_.UpdateMemoData(2, std::string(700, static_cast<char>('a' + r % 26)));
        table_.Post();
    }
    EXPECT_TRUE(replacement.written().empty());
    replacement.commit();
    const std::string table = testing::readBytes(target_);
    const std::string memo = testing::readBytes(path("PAKET.DBT"));
    const std::vector<manifest::ManifestFile> expected = {
        {"PAKET.DBF", 300, static_cast<std::int64_t>(table.size()), manifest::sha256Hex(table)},
        {"PAKET.DBT", -1, static_cast<std::int64_t>(memo.size()), manifest::sha256Hex(memo)}};
    EXPECT_EQ(replacement.written(), expected);
}

// The field list makes NOVA.DBF where there was none. check still holds it open, so a second
// replacement fails at construction with CannotOpen and leaves no NOVA~.DBF.
TEST_F(TableReplacementTest, GivenFieldsMakeATableWhereNoneWasAndRefuseOneInUse) {
    const std::string fresh = path("NOVA.DBF");
    {
        TableReplacement replacement(table_, fresh, {"B=C3"});
        table_.Insert();
        table_.PutFieldByName("B", "abc");
        replacement.commit();
    }
    TXBase check;
    check.SetFilename(fresh);
    check.Open();
    EXPECT_EQ(check.FieldByName("B"), "abc");
    try {
        TableReplacement replacement(table_, fresh, {"B=C3"});
        ADD_FAILURE() << "a table in use was replaced";
    } catch (const EXBaseException& e) {
        EXPECT_EQ(e.number(), xberr::CannotOpen);
    }
    EXPECT_FALSE(fs::exists(path("NOVA~.DBF")));
}

}  // namespace
}  // namespace zut::dbf

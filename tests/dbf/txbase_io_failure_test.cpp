// Failures of the disk under the engine: a file system that lets a test decide when reads
// and writes fail.
#include <gtest/gtest.h>

#include "dbf/xbase_exception.h"
#include "dbf_fixture.h"
#include "faulty_file_system.h"

namespace zut::dbf {
namespace {

class IoFailure : public DbfTest {
  protected:
    void SetUp() override {
        p_ = createWithRows("F.DBF", {"A=C5"}, {{"ena"}, {"dva"}});
        t_.SetFilename(p_);
        t_.Open();
    }
    static int errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const EXBaseException& e) {
            return e.number();
        }
        return -1;
    }
    Faults faults_;
    std::string p_;
    TXBase t_{std::make_shared<FaultyFileSystem>(faults_)};
};

TEST_F(IoFailure, AFailedAppendIsRaisedAndNotCounted) {
    faults_.failWrites = true;
    EXPECT_EQ(errorOf([&] { t_.Insert(); }), 55);
    EXPECT_EQ(t_.RecordCount(), 2u);
    faults_.failWrites = false;
    t_.Close();
    EXPECT_EQ(headerOnDisk(p_).NumRecords, 2u);
}

TEST_F(IoFailure, AFailedRecordWriteIsRaised) {
    t_.PutFieldByName("A", "tri");
    faults_.failWrites = true;
    EXPECT_EQ(errorOf([&] { t_.Post(); }), 54);
    EXPECT_FALSE(t_.Modified());
}

TEST_F(IoFailure, AFailedReadIsRaisedWithABlankBuffer) {
    faults_.failReads = true;
    EXPECT_EQ(errorOf([&] { t_.GotoNext(); }), 53);
    EXPECT_EQ(t_.FieldByName("A"), "");
}

TEST_F(IoFailure, CloseReleasesTheFileEvenWhenItsWritesFail) {
    t_.PutFieldByName("A", "tri");
    faults_.failWrites = true;
    EXPECT_EQ(errorOf([&] { t_.Close(); }), 54);
    EXPECT_FALSE(t_.Active());
    TXBase other;
    other.SetFilename(p_);
    other.Open();  // the lock went with the file
}

TEST_F(IoFailure, AnUnreadableHeaderLeavesTheTableClosed) {
    t_.Close();
    faults_.failReads = true;
    EXPECT_EQ(errorOf([&] { t_.Open(); }), 51);
    EXPECT_FALSE(t_.Active());
}

TEST_F(IoFailure, CreateReportsAFailedWriteAsFalse) {
    faults_.failWrites = true;
    EXPECT_FALSE(t_.DBFCreate(path("NEW.DBF"), {"A=C5"}));
}

}  // namespace
}  // namespace zut::dbf

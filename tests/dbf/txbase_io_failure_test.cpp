// Failures of the disk under the engine: a file system that lets a test decide when reads
// and writes fail.
#include <gtest/gtest.h>

#include "dbf/xbase_exception.h"
#include "dbf_fixture.h"

namespace zut::dbf {
namespace {

struct Faults {
    bool failWrites = false;
    bool failReads = false;
};

class FaultyFile final : public TableFile {
  public:
    FaultyFile(std::unique_ptr<TableFile> inner, const Faults& faults)
        : inner_(std::move(inner)), faults_(faults) {}
    std::optional<std::size_t> read(std::uint64_t offset, std::span<char> dst) override {
        if (faults_.failReads) {
            return std::nullopt;
        }
        return inner_->read(offset, dst);
    }
    bool write(std::uint64_t offset, std::span<const char> src) override {
        return !faults_.failWrites && inner_->write(offset, src);
    }
    std::uint64_t size() const override { return inner_->size(); }
    bool truncate(std::uint64_t size) override {
        return !faults_.failWrites && inner_->truncate(size);
    }

  private:
    std::unique_ptr<TableFile> inner_;
    const Faults& faults_;
};

class FaultyFileSystem final : public FileSystem {
  public:
    explicit FaultyFileSystem(const Faults& faults) : faults_(faults) {}
    bool exists(const std::string& path) const override { return real_->exists(path); }
    OpenedFile openExclusive(const std::string& path) const override {
        return wrap(real_->openExclusive(path));
    }
    OpenedFile createExclusive(const std::string& path) const override {
        return wrap(real_->createExclusive(path));
    }

  private:
    OpenedFile wrap(OpenedFile opened) const {
        if (opened.file) {
            opened.file = std::make_unique<FaultyFile>(std::move(opened.file), faults_);
        }
        return opened;
    }
    std::shared_ptr<const FileSystem> real_ = FileSystem::real();
    const Faults& faults_;
};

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

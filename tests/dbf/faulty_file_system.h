// The real file system with failures a test switches on: writes that fail (a full disk) at
// once or after a number of writes (a disk filling midway), reads that fail, files that may not
// grow past a size, syncs and renames that fail. The switches are read at every call, so a test
// can let a table open and then make its disk fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "dbf/table_file.h"
#include "error/zut_error.h"

namespace zut::dbf {

struct Faults {
    bool failWrites = false;
    bool failReads = false;
    bool failSyncs = false;
    bool failRenames = false;
    std::uint64_t sizeLimit = std::numeric_limits<std::uint64_t>::max();
    // Writes (of any file of the file system) that succeed before every further one fails.
    std::uint64_t writesBeforeFull = std::numeric_limits<std::uint64_t>::max();
};

inline const std::string kDiskFull = "No space left on device";

// A case of a table of disk faults: what fails, the file the error must name and the
// system's words it must give.
struct DiskFaultCase {
    const char* name;
    Faults faults;
    std::string file;
    std::string reason;
};

// Runs `work`, which must end with an InputOutput error whose text names `path` and `reason`.
inline void expectDiskFaultNamed(const std::function<void()>& work, const std::string& path,
                                 const std::string& reason) {
    try {
        work();
        ADD_FAILURE() << "no error";
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
}

class FaultyFile final : public TableFile {
  public:
    FaultyFile(std::unique_ptr<TableFile> inner, const Faults& faults,
               std::shared_ptr<std::uint64_t> writes)
        : inner_(std::move(inner)), faults_(faults), writes_(std::move(writes)) {}
    std::optional<std::size_t> read(std::uint64_t offset, std::span<char> dst) override {
        if (faults_.failReads) {
            return std::nullopt;
        }
        return inner_->read(offset, dst);
    }
    FileOutcome write(std::uint64_t offset, std::span<const char> src) override {
        if (faults_.failWrites || offset + src.size() > faults_.sizeLimit ||
            (*writes_)++ >= faults_.writesBeforeFull) {
            return FileOutcome::failed(kDiskFull);
        }
        return inner_->write(offset, src);
    }
    std::uint64_t size() const override { return inner_->size(); }
    FileOutcome truncate(std::uint64_t size) override {
        if (faults_.failWrites) {
            return FileOutcome::failed("Input/output error");
        }
        return inner_->truncate(size);
    }

  private:
    std::unique_ptr<TableFile> inner_;
    const Faults& faults_;
    std::shared_ptr<std::uint64_t> writes_;
};

// Holds its faults by reference: they must outlive the file system and every file it opened.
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
    FileOutcome sync(const std::string& path) const override {
        if (faults_.failSyncs) {
            return FileOutcome::failed("Input/output error");
        }
        return real_->sync(path);
    }
    FileOutcome rename(const std::string& from, const std::string& to) const override {
        if (faults_.failRenames) {
            return FileOutcome::failed("Read-only file system");
        }
        return real_->rename(from, to);
    }
    FileOutcome remove(const std::string& path) const override { return real_->remove(path); }
    // Writes tried so far, failed ones included.
    std::uint64_t writes() const { return *writes_; }

  private:
    OpenedFile wrap(OpenedFile opened) const {
        if (opened.file) {
            opened.file = std::make_unique<FaultyFile>(std::move(opened.file), faults_, writes_);
        }
        return opened;
    }
    std::shared_ptr<const FileSystem> real_ = FileSystem::real();
    const Faults& faults_;
    std::shared_ptr<std::uint64_t> writes_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace zut::dbf

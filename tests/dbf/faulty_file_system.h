// The real file system with failures a test switches on: writes that fail (a full disk),
// reads that fail, or files that may not grow past a size. The switches are read at every
// call, so a test can let a table open and then make its disk fail.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "dbf/table_file.h"

namespace zut::dbf {

struct Faults {
    bool failWrites = false;
    bool failReads = false;
    std::uint64_t sizeLimit = std::numeric_limits<std::uint64_t>::max();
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
        return !faults_.failWrites && offset + src.size() <= faults_.sizeLimit &&
               inner_->write(offset, src);
    }
    std::uint64_t size() const override { return inner_->size(); }
    bool truncate(std::uint64_t size) override {
        return !faults_.failWrites && inner_->truncate(size);
    }

  private:
    std::unique_ptr<TableFile> inner_;
    const Faults& faults_;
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

}  // namespace zut::dbf

#include "manifest/file_digest.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace zut::manifest {
namespace {

// The record count of a DBF file: four bytes, low byte first, at offset 4 of its header.
constexpr std::int64_t kRecordCountAt = 4;
constexpr std::int64_t kRecordCountEnd = 8;

// Large pieces: the file comes in few system calls, mostly from the page cache.
constexpr std::size_t kPiece = 1u << 20;

}  // namespace

bool digestOpenFile(int fd, FileDigest& digest) {
    std::vector<char> piece(kPiece);
    while (true) {
        const ssize_t n = ::read(fd, piece.data(), piece.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        digest.update(piece.data(), static_cast<std::size_t>(n));
    }
}

void FileDigest::update(const char* data, std::size_t size) {
    if (table_ && bytes_ < kRecordCountEnd) {
        const auto taken = std::min<std::int64_t>(kRecordCountEnd - bytes_,
                                                  static_cast<std::int64_t>(size));
        std::copy(data, data + taken, head_ + bytes_);
        if (bytes_ + taken == kRecordCountEnd) {
            records_ = 0;
            for (std::int64_t i = kRecordCountEnd - 1; i >= kRecordCountAt; --i) {
                records_ = records_ << 8 | head_[i];
            }
        }
    }
    hash_.update(data, size);
    bytes_ += static_cast<std::int64_t>(size);
}

ManifestFile FileDigest::finish(std::string name) {
    return ManifestFile{std::move(name), records_, bytes_, hash_.finishHex()};
}

}  // namespace zut::manifest

#include "manifest/file_digest.h"

#include <algorithm>

namespace zut::manifest {
namespace {

// The record count of a DBF file: four bytes, low byte first, at offset 4 of its header.
constexpr std::int64_t kRecordCountAt = 4;
constexpr std::int64_t kRecordCountEnd = 8;

}  // namespace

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

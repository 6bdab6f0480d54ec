// What a package's manifest says of one file, taken from its bytes as they are read in order:
// the size, the SHA-256 digest and, for a DBF table, the record count its header holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "manifest/package_manifest.h"
#include "manifest/sha256.h"

namespace zut::manifest {

class FileDigest;

// Feeds the open file `fd` from its start to its end into `digest`, in large pieces; false
// (errno set) when a read failed.
bool digestOpenFile(int fd, FileDigest& digest);

class FileDigest {
  public:
    // `table`: the file is a DBF table, whose record count is read from its header.
    explicit FileDigest(bool table) : table_(table) {}

    // The next piece of the file.
    void update(const char* data, std::size_t size);

    std::int64_t bytes() const { return bytes_; }
    // The header's record count; -1 for a file that is no table (or too short to hold one).
    std::int64_t records() const { return records_; }

    // The file's entry under `name`; the object is spent afterwards.
    ManifestFile finish(std::string name);

  private:
    Sha256 hash_;
    bool table_;
    std::int64_t bytes_ = 0;
    std::int64_t records_ = -1;
    unsigned char head_[8] = {};
};

}  // namespace zut::manifest

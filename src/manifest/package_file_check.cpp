/*
 * Compares a file on the disk with its manifest entry and says in words what differs. The checks
 * go from cheapest to dearest: open, then the size from fstat, then one read through FileDigest
 * for the bytes, the header's record count and the SHA-256 digest.
 */
#include "manifest/package_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "manifest/file_digest.h"
#include "text/path_case.h"

namespace zut::manifest {
namespace {

// Uses errno as it stands, so it is called right after the call that failed.
std::string unreadable() {
    return std::string("ni berljiva: ") + std::strerror(errno);
}

}  // namespace

std::optional<std::string> fileDifference(const std::string& path, const ManifestFile& expected) {
    const std::string native = text::resolvePathCase(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file is "manjka"; any other failure to open, such as missing permission,
        // is reported as unreadable.
        return errno == ENOENT ? std::string("manjka") : unreadable();
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat facts {};
    if (::fstat(fd, &facts) != 0) {
        return unreadable();
    }
    const auto otherSize = [&](std::int64_t bytes) {
        // Expected 12 bytes, found 10: "je prekratka: 10 bajtov namesto 12"; a longer file reads
        // "je spremenjena".
        return std::string(bytes < expected.bytes ? "je prekratka: " : "je spremenjena: ") +
               std::to_string(bytes) + " bajtov namesto " + std::to_string(expected.bytes);
    };
    // A file of another size is not read at all.
    if (facts.st_size != expected.bytes) {
        return otherSize(facts.st_size);
    }
    FileDigest digest(expected.records >= 0);
    if (!digestOpenFile(fd, digest)) {
        return unreadable();
    }
    // The file may have changed while it was read.
    if (digest.bytes() != expected.bytes) {
        return otherSize(digest.bytes());
    }
    if (expected.records >= 0 && digest.records() != expected.records) {
        return "je spremenjena: " + std::to_string(digest.records()) + " zapisov namesto " +
               std::to_string(expected.records);
    }
    // The digest is compared as text with the entry's.
    if (digest.finish(expected.name).sha256 != expected.sha256) {
        return std::string("je spremenjena: izvleček SHA-256 se razlikuje");
    }
    return std::nullopt;
}

}  // namespace zut::manifest

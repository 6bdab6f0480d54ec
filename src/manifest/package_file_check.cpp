#include "manifest/package_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "manifest/sha256.h"
#include "text/path_case.h"

namespace zut::manifest {
namespace {

// Large pieces: the file comes in few system calls, mostly from the page cache.
constexpr std::size_t kPiece = 1u << 20;
// The record count of a DBF file: four bytes, low byte first, at offset 4 of its header.
constexpr std::size_t kRecordCountEnd = 8;

std::string unreadable() {
    return std::string("ni berljiva: ") + std::strerror(errno);
}

}  // namespace

std::optional<std::string> fileDifference(const std::string& path, const ManifestFile& expected) {
    const std::string native = text::resolvePathCase(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? std::string("manjka") : unreadable();
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat facts {};
    if (::fstat(fd, &facts) != 0) {
        return unreadable();
    }
    const auto bytes = static_cast<std::int64_t>(facts.st_size);
    if (bytes != expected.bytes) {
        return std::string(bytes < expected.bytes ? "je prekratka: " : "je spremenjena: ") +
               std::to_string(bytes) + " bajtov namesto " + std::to_string(expected.bytes);
    }
    Sha256 hash;
    std::vector<char> piece(kPiece);
    std::int64_t records = -1;
    std::int64_t at = 0;
    while (true) {
        const ssize_t n = ::read(fd, piece.data(), piece.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return unreadable();
        }
        if (n == 0) {
            break;
        }
        if (at == 0 && static_cast<std::size_t>(n) >= kRecordCountEnd) {
            const auto* b = reinterpret_cast<const unsigned char*>(piece.data());
            records = std::int64_t{b[4]} | std::int64_t{b[5]} << 8 | std::int64_t{b[6]} << 16 |
                      std::int64_t{b[7]} << 24;
        }
        hash.update(piece.data(), static_cast<std::size_t>(n));
        at += n;
    }
    if (at != expected.bytes) {
        return std::string(at < expected.bytes ? "je prekratka: " : "je spremenjena: ") +
               std::to_string(at) + " bajtov namesto " + std::to_string(expected.bytes);
    }
    if (expected.records >= 0 && records != expected.records) {
        return "je spremenjena: " + std::to_string(records) + " zapisov namesto " +
               std::to_string(expected.records);
    }
    if (hash.finishHex() != expected.sha256) {
        return std::string("je spremenjena: izvleček SHA-256 se razlikuje");
    }
    return std::nullopt;
}

}  // namespace zut::manifest

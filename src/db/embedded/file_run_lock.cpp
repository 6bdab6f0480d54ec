#include "db/embedded/file_run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "db/database_error.h"

namespace zut::db::embedded {
namespace {

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

[[noreturn]] void failed(const std::string& what, const std::string& file) {
    throw DatabaseError("ORA-20001: run lock " + what + " " + file + ": " + std::strerror(errno));
}

}  // namespace

std::string FileRunLock::fileOf(const std::string& directory, const std::string& name) {
    std::string file;
    for (const char c : name) {
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' ||
                          c == '_' || c == '$' || c == '#';
        file += kept ? c : '_';
    }
    return (std::filesystem::path(directory) / "locks" / (file + ".lock")).string();
}

FileRunLock::FileRunLock(const std::string& directory, const std::string& name,
                         const std::string& holder) {
    const std::string file = fileOf(directory, name);
    std::error_code ignored;
    std::filesystem::create_directory(std::filesystem::path(file).parent_path(), ignored);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        failed("cannot open", file);
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        std::string current = readAll(fd_);
        ::close(fd_);
        fd_ = -1;
        if (error != EWOULDBLOCK) {
            errno = error;
            failed("cannot take", file);
        }
        throw RunLockHeld(name, std::move(current));
    }
    abandoned_ = readAll(fd_);
    // The holder's text replaces whatever an earlier holder left; written with the system's
    // own write, so that it is there for the others at once, and no flush is owed at the end.
    if (::ftruncate(fd_, 0) != 0 ||
        ::pwrite(fd_, holder.data(), holder.size(), 0) != static_cast<ssize_t>(holder.size())) {
        ::close(fd_);
        fd_ = -1;
        failed("cannot write", file);
    }
}

FileRunLock::~FileRunLock() {
    if (fd_ >= 0) {
        // Released properly: no record is left for the next holder to find.
        [[maybe_unused]] const int emptied = ::ftruncate(fd_, 0);
        ::close(fd_);
    }
}

}  // namespace zut::db::embedded

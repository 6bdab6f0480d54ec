#include "text/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "error/zut_error.h"
#include "text/path_case.h"

namespace zut::text {

namespace {

// The temporary file beside the target: closed and removed again unless it took its name.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
        fd_ = ::mkstemp(path_.data());
        made_ = fd_ >= 0;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (made_ && !placed_) {
            ::unlink(path_.c_str());
        }
    }

    bool made() const { return made_; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

    // False (errno set) when the system reports there a write that failed.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void placed() { placed_ = true; }

  private:
    std::string path_;
    int fd_ = -1;
    bool made_ = false;
    bool placed_ = false;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

void replaceWholeFile(const std::string& path, std::string_view bytes, std::string_view what,
                      unsigned permissions) {
    const auto failed = [&path, what](int error) {
        return ZutError::at(ErrorKind::InputOutput,
                            std::string(what) + " ni mogoče zapisati: " + std::strerror(error),
                            placeInFile(path));
    };
    const std::string native = resolvePathCase(path);
    // mkstemp gives a name no other writer uses, so two reports written at once to one name
    // never mix; the last to finish wins whole.
    TemporaryFile temporary(native + ".XXXXXX");
    if (!temporary.made()) {
        throw failed(errno);
    }
    // mkstemp makes the file for its owner only; most files are for everyone who may read
    // the directory.
    if (::fchmod(temporary.fd(), static_cast<mode_t>(permissions)) != 0 || !writeAll(temporary.fd(), bytes) ||
        ::fsync(temporary.fd()) != 0) {
        throw failed(errno);
    }
    if (!temporary.close() || ::rename(temporary.path().c_str(), native.c_str()) != 0) {
        throw failed(errno);
    }
    temporary.placed();
    // The new name reaches the disk with its directory: after a power cut the directory
    // holds the old file or the new one.
    const std::size_t slash = native.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : native.substr(0, slash + 1);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!synced) {
        throw failed(error);
    }
}

}  // namespace zut::text

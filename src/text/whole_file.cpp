#include "text/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "error/zut_error.h"
#include "text/path_case.h"

namespace zut::text {
namespace {

// An open descriptor, closed on every way out (which also lets go of its lock).
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

  private:
    int fd_;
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

bool lockExclusively(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Whether the open file is still the one named `path`: a writer before may have given it the
// target's name meanwhile.
bool stillNamed(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_ino == named.st_ino && open.st_dev == named.st_dev;
}

}  // namespace

bool replaceWholeFile(const std::string& path,
                      const std::function<std::optional<std::string>()>& makeBytes,
                      std::string_view what, unsigned permissions) {
    const auto failed = [&path, what](int error) {
        return ZutError::at(ErrorKind::InputOutput,
                            std::string(what) + " ni mogoče zapisati: " + std::strerror(error),
                            placeInFile(path));
    };
    const std::string native = resolvePathCase(path);
    // One temporary name per file: writers at once take turns on its lock, and what a killed
    // writer left there is written over by the next one, so nothing stays behind.
    const std::string temporary = native + "~";
    while (true) {
        const Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC,
                                     static_cast<mode_t>(permissions)));
        if (file.get() < 0 || !lockExclusively(file.get())) {
            throw failed(errno);
        }
        if (!stillNamed(file.get(), temporary)) {
            continue;  // the writer before us put it in place: take the name anew
        }
        const auto giveUp = [&](int error) {
            ::unlink(temporary.c_str());
            return failed(error);
        };
        std::optional<std::string> bytes;
        try {
            bytes = makeBytes();
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
        if (!bytes) {
            ::unlink(temporary.c_str());
            return false;
        }
        // The file may be one a killed writer left, with its permissions and its bytes.
        if (::ftruncate(file.get(), 0) != 0 ||
            ::fchmod(file.get(), static_cast<mode_t>(permissions)) != 0 ||
            !writeAll(file.get(), *bytes) || ::fsync(file.get()) != 0) {
            throw giveUp(errno);
        }
        if (::rename(temporary.c_str(), native.c_str()) != 0) {
            throw giveUp(errno);
        }
        break;
    }
    // The new name reaches the disk with its directory: after a power cut the directory
    // holds the old file or the new one.
    const std::size_t slash = native.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : native.substr(0, slash + 1);
    const Descriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || ::fsync(folder.get()) != 0) {
        throw failed(errno);
    }
    return true;
}

void replaceWholeFile(const std::string& path, std::string_view bytes, std::string_view what,
                      unsigned permissions) {
    replaceWholeFile(
        path, [bytes] { return std::optional<std::string>(std::string(bytes)); }, what,
        permissions);
}

}  // namespace zut::text

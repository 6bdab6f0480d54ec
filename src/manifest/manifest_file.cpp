#include "manifest/manifest_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "error/zut_error.h"
#include "text/path_case.h"

namespace zut::manifest {
namespace {

[[noreturn]] void fail(const std::string& message, const std::string& path) {
    throw ZutError::at(ErrorKind::InputOutput, message + ": " + std::strerror(errno),
                       placeInFile(path));
}

// Closes its descriptor on every way out.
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

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

std::string manifestPath(const std::string& directory) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    return path + kManifestFileName;
}

std::optional<Manifest> readManifest(const std::string& directory) {
    const std::string path = text::resolvePathCase(manifestPath(directory));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) {
            return std::nullopt;
        }
        fail("Datoteke manifesta ni mogoče brati", path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        fail("Datoteke manifesta ni mogoče brati", path);
    }
    return parseManifest(text.str(), path);
}

void writeManifest(const std::string& directory, const Manifest& manifest) {
    const std::string path = text::resolvePathCase(manifestPath(directory));
    const std::string next = path + "~";
    const std::string json = toJson(manifest);
    {
        const Descriptor fd(::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (fd.get() < 0) {
            fail("Datoteke manifesta ni mogoče kreirati", next);
        }
        std::size_t written = 0;
        while (written < json.size()) {
            const ssize_t n = ::write(fd.get(), json.data() + written, json.size() - written);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                const int error = errno;
                ::unlink(next.c_str());
                errno = error;
                fail("Datoteke manifesta ni mogoče zapisati", next);
            }
            written += static_cast<std::size_t>(n);
        }
        if (::fsync(fd.get()) != 0) {
            const int error = errno;
            ::unlink(next.c_str());
            errno = error;
            fail("Datoteke manifesta ni mogoče zapisati na disk", next);
        }
    }
    if (::rename(next.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(next.c_str());
        errno = error;
        fail("Nove datoteke manifesta ni mogoče postaviti na mesto stare", path);
    }
    const std::string folder = directoryOf(path);
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        fail("Mape " + folder + " ni mogoče zapisati na disk", folder);
    }
}

}  // namespace zut::manifest

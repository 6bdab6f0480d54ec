#include "dbf/mapped_file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "text/path_case.h"

namespace zut::dbf {
namespace {

constexpr std::uint64_t kPage = 4096;
constexpr std::uint64_t kMinGrowth = 64 * 1024;

std::uint64_t roundUp(std::uint64_t n, std::uint64_t unit) {
    return (n + unit - 1) / unit * unit;
}

std::string errnoText() {
    return std::strerror(errno);
}

FileOutcome failedWithErrno() {
    return FileOutcome::failed(errnoText());
}

// Owns a descriptor; closing it also releases its flock.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// A file mapped shared and read-write. capacity_ is the file's length on disk, which runs
// ahead of size_ (what was written) by the reserve taken at the last growth; the destructor
// cuts the file back to size_. The mapping covers capacity_ rounded up to whole pages and
// nothing is ever touched past capacity_, so no access can fault.
class MappedTableFile final : public TableFile {
  public:
    MappedTableFile(int fd, std::uint64_t size) : fd_(fd), size_(size), capacity_(size) {}

    ~MappedTableFile() override {
        if (capacity_ != size_) {
            // The reserve is cut off; a failure leaves trailing bytes that the record
            // count in the header already tells readers to ignore.
            [[maybe_unused]] int rc = ::ftruncate(fd_.get(), static_cast<off_t>(size_));
        }
        unmap();
    }

    bool mapInitial() { return remap(capacity_); }

    std::optional<std::size_t> read(std::uint64_t offset, std::span<char> dst) override {
        if (offset >= size_) {
            return 0;
        }
        const auto n =
            static_cast<std::size_t>(std::min<std::uint64_t>(dst.size(), size_ - offset));
        std::memcpy(dst.data(), map_ + offset, n);
        return n;
    }

    FileOutcome write(std::uint64_t offset, std::span<const char> src) override {
        const std::uint64_t end = offset + src.size();
        if (end > capacity_) {
            if (FileOutcome grown = grow(end); !grown) {
                return grown;
            }
        }
        if (!src.empty()) {
            std::memcpy(map_ + offset, src.data(), src.size());
        }
        size_ = std::max(size_, end);
        return FileOutcome::done();
    }

    std::uint64_t size() const override { return size_; }

    FileOutcome truncate(std::uint64_t size) override {
        if (::ftruncate(fd_.get(), static_cast<off_t>(size)) != 0) {
            return failedWithErrno();
        }
        size_ = size;
        capacity_ = size;
        return remap(size) ? FileOutcome::done() : failedWithErrno();
    }

  private:
    FileOutcome grow(std::uint64_t needed) {
        std::uint64_t wanted = roundUp(
            std::max({needed, capacity_ + capacity_ / 2, capacity_ + kMinGrowth}), kMinGrowth);
        // Reserving the blocks now turns a full disk into a failed write here, instead of
        // a fault later when a page of the mapping is written back.
        const int rc = ::posix_fallocate(fd_.get(), static_cast<off_t>(capacity_),
                                         static_cast<off_t>(wanted - capacity_));
        if (rc == EOPNOTSUPP || rc == EINVAL) {
            if (::ftruncate(fd_.get(), static_cast<off_t>(wanted)) != 0) {
                return failedWithErrno();
            }
        } else if (rc != 0) {
            // A reserve that does not fit may still leave room for what is needed now: the
            // last records before a disk is full are written rather than refused early.
            if (wanted == needed || ::posix_fallocate(fd_.get(), static_cast<off_t>(capacity_),
                                                      static_cast<off_t>(needed - capacity_)) != 0) {
                return FileOutcome::failed(std::strerror(rc));
            }
            wanted = needed;
        }
        const std::uint64_t oldCapacity = capacity_;
        capacity_ = wanted;
        if (!remap(wanted)) {
            return failedWithErrno();
        }
        // Fault the new pages in with one call rather than one trap per page as records
        // arrive. Kernels without this advice simply fault them in later.
        const std::uint64_t from = roundUp(oldCapacity, kPage);
        if (from < wanted) {
            ::madvise(map_ + from, wanted - from, MADV_POPULATE_WRITE);
        }
        return FileOutcome::done();
    }

    bool remap(std::uint64_t length) {
        const std::uint64_t wantLen = roundUp(length, kPage);
        if (wantLen == mapLen_) {
            return true;
        }
        if (wantLen == 0) {
            unmap();
            return true;
        }
        void* p = mapLen_ == 0
                      ? ::mmap(nullptr, wantLen, PROT_READ | PROT_WRITE, MAP_SHARED, fd_.get(), 0)
                      : ::mremap(map_, mapLen_, wantLen, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) {
            return false;
        }
        map_ = static_cast<char*>(p);
        mapLen_ = wantLen;
        return true;
    }

    void unmap() {
        if (mapLen_ != 0) {
            ::munmap(map_, mapLen_);
            map_ = nullptr;
            mapLen_ = 0;
        }
    }

    UniqueFd fd_;
    std::uint64_t size_;
    std::uint64_t capacity_;
    char* map_ = nullptr;
    std::uint64_t mapLen_ = 0;
};

OpenedFile failed(OpenFailure why, std::string detail) {
    OpenedFile result;
    result.failure = why;
    result.detail = std::move(detail);
    return result;
}

// Takes the writer's lock and maps the file; `truncateFirst` empties it once locked.
OpenedFile lockAndMap(int rawFd, bool truncateFirst) {
    UniqueFd fd(rawFd);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return failed(OpenFailure::Locked, "another program is writing the file");
        }
        return failed(OpenFailure::Other, errnoText());
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return failed(OpenFailure::Other, errnoText());
    }
    if (!S_ISREG(st.st_mode)) {
        return failed(OpenFailure::Other, "not a regular file");
    }
    if (truncateFirst && ::ftruncate(fd.get(), 0) != 0) {
        return failed(OpenFailure::Other, errnoText());
    }
    const std::uint64_t size = truncateFirst ? 0 : static_cast<std::uint64_t>(st.st_size);
    auto file = std::make_unique<MappedTableFile>(fd.release(), size);
    if (!file->mapInitial()) {
        return failed(OpenFailure::Other, errnoText());
    }
    OpenedFile result;
    result.file = std::move(file);
    return result;
}

}  // namespace

std::string nativePath(const std::string& path) {
    return text::resolvePathCase(path);
}

bool MappedFileSystem::exists(const std::string& path) const {
    struct stat st {};
    return ::stat(nativePath(path).c_str(), &st) == 0;
}

OpenedFile MappedFileSystem::openExclusive(const std::string& path) const {
    const int fd = ::open(nativePath(path).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return failed(errno == ENOENT ? OpenFailure::Missing : OpenFailure::Other, errnoText());
    }
    return lockAndMap(fd, false);
}

OpenedFile MappedFileSystem::createExclusive(const std::string& path) const {
    // Not O_TRUNC: the file is emptied only once its lock is ours, so a file that another
    // writer holds is left untouched.
    const int fd = ::open(nativePath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return failed(OpenFailure::Other, errnoText());
    }
    return lockAndMap(fd, true);
}

FileOutcome MappedFileSystem::sync(const std::string& path) const {
    const UniqueFd fd(::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        return failedWithErrno();
    }
    return FileOutcome::done();
}

FileOutcome MappedFileSystem::rename(const std::string& from, const std::string& to) const {
    if (::rename(nativePath(from).c_str(), nativePath(to).c_str()) != 0) {
        return failedWithErrno();
    }
    return FileOutcome::done();
}

FileOutcome MappedFileSystem::remove(const std::string& path) const {
    if (::unlink(nativePath(path).c_str()) != 0 && errno != ENOENT) {
        return failedWithErrno();
    }
    return FileOutcome::done();
}

std::shared_ptr<const FileSystem> FileSystem::real() {
    static const auto instance = std::make_shared<const MappedFileSystem>();
    return instance;
}

}  // namespace zut::dbf

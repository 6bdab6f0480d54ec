// The narrow file interface under the DBF engine: a file read and written at any offset, and
// the file system that opens, creates, syncs, renames and removes such files. The engine and
// the replacement of a table never touch the operating system directly, so tests can put a
// file system underneath that fails on purpose (disk full, short reads, a failed sync or
// rename, a file held by another writer) without a real disk.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace zut::dbf {

// The outcome of one step on a file: done, or failed with the system's reason in words
// ("No space left on device"). Tests as a bool: true when done.
class [[nodiscard]] FileOutcome {
  public:
    static FileOutcome done() { return FileOutcome(true, {}); }
    static FileOutcome failed(std::string reason) { return FileOutcome(false, std::move(reason)); }
    explicit operator bool() const { return done_; }
    // Why it failed; empty when it was done.
    const std::string& reason() const { return reason_; }

  private:
    FileOutcome(bool done, std::string reason) : done_(done), reason_(std::move(reason)) {}
    bool done_;
    std::string reason_;
};

// One open file. Offsets are bytes from the start. Not shared between threads.
class TableFile {
  public:
    virtual ~TableFile() = default;

    // Copies the bytes at offset into dst. Returns how many were copied: fewer than
    // dst.size() when the file ends first, nullopt when the read failed.
    virtual std::optional<std::size_t> read(std::uint64_t offset, std::span<char> dst) = 0;

    // Writes all of src at offset, growing the file when needed. Failed (a full disk among
    // others) leaves the file holding perhaps part of src.
    virtual FileOutcome write(std::uint64_t offset, std::span<const char> src) = 0;

    // The file's length: its length when opened, or the end of the furthest write since.
    virtual std::uint64_t size() const = 0;

    // Cuts the file to size bytes (size <= size()).
    virtual FileOutcome truncate(std::uint64_t size) = 0;
};

enum class OpenFailure {
    None,
    Missing,  // no such file
    Locked,   // another writer holds it
    Other,    // permissions, I/O; see the detail text
};

struct OpenedFile {
    std::unique_ptr<TableFile> file;  // set when failure is None
    OpenFailure failure = OpenFailure::None;
    std::string detail;  // why it failed, in words
};

// Opens and creates files by the program's path texts (UTF-8; '\' and '/' both separate).
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual bool exists(const std::string& path) const = 0;

    // Opens an existing file for reading and writing, as its only writer: while the returned
    // file lives, no other writer (in this or another process) can open or create it.
    virtual OpenedFile openExclusive(const std::string& path) const = 0;

    // Creates the file, or empties an existing one, for reading and writing as its only writer.
    // Fails with Locked, leaving the file as it was, when another writer has it open.
    virtual OpenedFile createExclusive(const std::string& path) const = 0;

    // Writes what the file or directory at path holds through to the disk (fsync), so that it
    // survives a power cut; for a directory, the names made or renamed in it. A file must be
    // closed by its writer first: what a writer still holds is not on disk yet.
    virtual FileOutcome sync(const std::string& path) const = 0;

    // Gives the file `from` the name `to` in one step, replacing a file `to` that exists: a
    // reader sees the old file or the new one, never neither. Both in one directory.
    virtual FileOutcome rename(const std::string& from, const std::string& to) const = 0;

    // Removes the file; done also when there was none.
    virtual FileOutcome remove(const std::string& path) const = 0;

    // The real file system of this machine. Lives as long as the program.
    static std::shared_ptr<const FileSystem> real();
};

}  // namespace zut::dbf

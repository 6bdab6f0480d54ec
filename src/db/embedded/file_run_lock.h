// The run lock of an embedded database: an advisory lock (flock) on the file
// <database directory>/locks/<NAME>.lock, which also holds the holder's text while it is held.
// The system frees the lock when the holding process dies, however it dies; the text then
// stays in the file, and the next holder finds it as the abandoned record. A holder that
// releases properly empties the file first.
#pragma once

#include <string>

#include "db/backend.h"

namespace zut::db::embedded {

class FileRunLock final : public RunLock {
  public:
    // Takes the lock of `name` in the database `directory` without waiting and writes
    // `holder` into its file. RunLockHeld naming the holder's text when another open file
    // (of this process or another) holds it; DatabaseError when the file cannot be made.
    FileRunLock(const std::string& directory, const std::string& name, const std::string& holder);
    ~FileRunLock() override;
    FileRunLock(const FileRunLock&) = delete;
    FileRunLock& operator=(const FileRunLock&) = delete;

    const std::string& abandonedRecord() const override { return abandoned_; }

    // The lock file of a name: characters other than letters, digits, '.', '_', '$' and '#'
    // become '_'.
    static std::string fileOf(const std::string& directory, const std::string& name);

  private:
    int fd_ = -1;
    std::string abandoned_;
};

}  // namespace zut::db::embedded

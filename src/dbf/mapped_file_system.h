// The real file system under the DBF engine.
//
// A table file is memory-mapped and shared with the page cache, so every write is visible at
// once to any other reader of the file (the record count in the header among them) without a
// system call per write. The file grows in reserved chunks; when it is closed it is cut back
// to the length the engine wrote. "Only writer" is an advisory lock (flock) that every ZUT
// process honours; readers are not locked out.
//
// Paths accept '\' as a separator, and every directory and file name that is missing as
// written is matched without regard to the case of a-z (text/path_case.h), so that
// directories copied from Windows installations (KA000HED.DBF beside ka000hed.dbt) keep
// working.
#pragma once

#include "dbf/table_file.h"

namespace zut::dbf {

class MappedFileSystem final : public FileSystem {
  public:
    bool exists(const std::string& path) const override;
    OpenedFile openExclusive(const std::string& path) const override;
    OpenedFile createExclusive(const std::string& path) const override;
    FileOutcome sync(const std::string& path) const override;
    FileOutcome rename(const std::string& from, const std::string& to) const override;
    FileOutcome remove(const std::string& path) const override;
};

// The path of the program's path text on this machine: text::resolvePathCase.
std::string nativePath(const std::string& path);

}  // namespace zut::dbf

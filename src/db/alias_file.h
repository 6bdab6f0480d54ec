// The alias file: the client configuration that maps database aliases to databases. It lies
// beside the settings file MONITOR.INI under the name ZUT_ALIASES.INI, one alias per line:
//
//   # comment
//   IZVOR = IZVOR                 a directory of an embedded database, relative to this file
//   CILJ  = /srv/zut/cilj         or absolute
//
// Aliases are matched without regard to case. Lines without '=' and empty lines are ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zut::db {

inline constexpr const char* kAliasFileName = "ZUT_ALIASES.INI";

struct AliasEntry {
    std::string alias;     // as written
    std::string location;  // an absolute directory
};

class AliasFile {
  public:
    // Reads the file; a missing file gives no aliases (found() tells). Text is Windows-1250
    // like every settings file and is read into UTF-8. A file that exists but cannot be read
    // throws ZutError (InputOutput) naming it.
    static AliasFile read(const std::string& path);
    // The alias file beside a settings file.
    static std::string besideSettings(const std::string& settingsFile);

    const std::vector<AliasEntry>& entries() const { return entries_; }
    std::optional<std::string> locationOf(const std::string& alias) const;
    std::vector<std::string> aliases() const;

    // The file read, and whether it existed.
    const std::string& path() const { return path_; }
    bool found() const { return found_; }
    // Why `alias` names no database, for the person to mend: no alias chosen, no alias file,
    // or the alias missing from the file (each naming the file).
    std::string whyNotFound(const std::string& alias) const;

  private:
    std::vector<AliasEntry> entries_;
    std::string path_;
    bool found_ = false;
};

}  // namespace zut::db

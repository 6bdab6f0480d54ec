// The alias file: the client configuration that maps database aliases to databases. It lies
// beside the settings file MONITOR.INI under the name ZUT_ALIASES.INI, one alias per line:
//
//   # comment
//   IZVOR = IZVOR                 a directory of an embedded database, relative to this file
//   CILJ  = /srv/zut/cilj         or absolute
//   PROD  = oracle:PRODTNS        an Oracle database by its TNS name
//   TEST  = oracle://db1:1521/test                  or by host, port and service
//   ORACLE_CLIENT = /opt/oracle/instantclient/libclntsh.so
//                                 where the Oracle client library is (not an alias)
//
// Aliases are matched without regard to case. Lines without '=' and empty lines are ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zut::db {

inline constexpr const char* kAliasFileName = "ZUT_ALIASES.INI";

struct AliasEntry {
    std::string alias;          // as written
    std::string location;       // an embedded database: an absolute directory
    std::string connectString;  // an Oracle database: what follows "oracle:"
};

// The line of the alias file that says where the Oracle client library is.
inline constexpr const char* kClientLibraryKey = "ORACLE_CLIENT";

class AliasFile {
  public:
    // Reads the file; a missing file gives no aliases (found() tells). Text is Windows-1250
    // like every settings file and is read into UTF-8. A file that exists but cannot be read
    // throws ZutError (InputOutput) naming it.
    static AliasFile read(const std::string& path);
    // The alias file beside a settings file.
    static std::string besideSettings(const std::string& settingsFile);

    const std::vector<AliasEntry>& entries() const { return entries_; }
    // The directory of an alias that names an embedded database.
    std::optional<std::string> locationOf(const std::string& alias) const;
    // The connect string of an alias that names an Oracle database.
    std::optional<std::string> connectStringOf(const std::string& alias) const;
    // The ORACLE_CLIENT line's library, absolute; empty without the line.
    const std::string& clientLibrary() const { return clientLibrary_; }
    std::vector<std::string> aliases() const;

    // The file read, and whether it existed.
    const std::string& path() const { return path_; }
    bool found() const { return found_; }
    // Why `alias` names no database, for the person to mend: no alias chosen, no alias file,
    // or the alias missing from the file (each naming the file).
    std::string whyNotFound(const std::string& alias) const;

  private:
    std::vector<AliasEntry> entries_;
    const AliasEntry* find(const std::string& alias) const;

    std::string path_;
    std::string clientLibrary_;
    bool found_ = false;
};

}  // namespace zut::db

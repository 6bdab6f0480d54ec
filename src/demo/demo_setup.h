// `zut-tool demo`: a complete, deterministic setup to try ZUT on, made in one directory:
//
//   IZVOR/          the source installation (users VORK, PELKOR, OLMA_UTIL)
//   CILJ/           a target installation whose data differ from IZVOR in every way a
//                   transfer handles: rows missing, changed, equal, older and newer, inactive
//                   duplicates, references to codes it lacks, ids of its own
//   SKUPNA/         a database with two installations (VORK/PELKOR and VORK2/PELKOR2), both
//                   holding CILJ's data, listed in OLMA_UTIL.OLMA_INSTALATIONS
//   MONITOR.INI     the settings, with the working and log directories below
//   ZUT_ALIASES.INI the aliases IZVOR, CILJ and SKUPNA
//   vecInstalacij   the marker that SKUPNA holds several installations
//   delo/           the working directory: init files and DBF templates of the group, pallet
//                   and group 023 transfers
//   log/, repl/, repl/log/   the log directory and the replication directories
//
// The built-in passwords open the databases (VORK TORAK51, PELKOR PEMBA47, OLMA_UTIL LUNO1987).
// The scaled tables (code-list values KG000SS0, services KA011NHC, medical codes KA055HC0 and
// the general tables DEMO_SIFRANT and DEMO_ODDELEK_OSEBA) have `rows` rows in IZVOR; every run
// with the same number gives the same rows.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zut::db::demo {

inline constexpr int kDefaultDemoRows = 20;
// Fewer rows would leave some kinds of difference without an example.
inline constexpr int kMinDemoRows = 10;
inline constexpr int kMaxDemoRows = 1000000;

inline constexpr const char* kSourceAlias = "IZVOR";
inline constexpr const char* kTargetAlias = "CILJ";
inline constexpr const char* kSharedAlias = "SKUPNA";
inline constexpr const char* kSettingsFile = "MONITOR.INI";
inline constexpr const char* kMarkerFile = "vecInstalacij";
inline constexpr const char* kWorkDirectory = "delo";
inline constexpr const char* kLogDirectory = "log";
inline constexpr const char* kReplicationDirectory = "repl";

// The second installation of SKUPNA.
inline constexpr const char* kSecondVorkUser = "VORK2";
inline constexpr const char* kSecondVorkPassword = "TORAK52";
inline constexpr const char* kSecondPelkorUser = "PELKOR2";
inline constexpr const char* kSecondPelkorPassword = "PEMBA48";

// The names a demo makes in its directory.
std::vector<std::string> demoEntries();

// The VORK tables the demo fills, in the order it reports them.
std::vector<std::string> demoTables();

// Whether `directory` holds any of the demo's entries.
bool holdsDemo(const std::string& directory);

// Removes the demo's entries from `directory`, and nothing else there.
void removeDemo(const std::string& directory);

// Makes the demo in `directory` (created when missing) and tells on `log` what it made and the
// command to try next. REQUIRES: kMinDemoRows <= rows <= kMaxDemoRows (std::invalid_argument
// otherwise). std::runtime_error when the directory already holds a demo or cannot be written;
// DatabaseError when a database refuses a statement.
void createDemo(const std::string& directory, int rows, std::ostream& log);

}  // namespace zut::db::demo

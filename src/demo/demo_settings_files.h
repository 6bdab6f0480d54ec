// The files of the demo's setup beside its databases: MONITOR.INI with the sections and keys
// the program reads, the alias file naming the three databases, the marker of the database that
// holds several installations, and the working, log and replication directories. The text
// files are Windows-1250 with CR LF, like every file the program exchanges with people.
#pragma once

#include <string>

namespace zut::db::demo {

// Writes the files and makes the directories in `directory` (an absolute path).
// std::runtime_error when a file cannot be written, or when the directory's path has a
// character that Windows-1250 cannot hold (MONITOR.INI could not name it).
void writeSettingsFiles(const std::string& directory);

// Writes `utf8Text` into `path` as Windows-1250. std::runtime_error when that fails or loses a
// character.
void writeWindows1250File(const std::string& path, const std::string& utf8Text);

}  // namespace zut::db::demo

// The program's settings in MONITOR.INI: logon defaults, the working and log directories
// (normal and replication), the owner of the tables, the default of the check-only boxes, the
// replication switch and the name of the large rollback segment. Flags are stored as "D" and
// "N"; on reading, anything but exactly "N" switches an option on.
#pragma once

#include <string>

#include "settings/ini_file.h"

namespace zut::settings {

// The values as they are read from and written to the file, under the run state's names.
struct SettingsValues {
    std::string currUser;
    std::string currServer;  // read in capitals
    std::string currSaveDir;
    std::string currDirLog;
    std::string currReplSaveDir;
    std::string currReplDirLog;
    std::string currOwner;
    bool currReplikacija = false;
    bool currSamoPreverjanje = false;
    std::string currLargeRBName;  // read in capitals; never written
    std::string currShrani;       // never written
};

// The defaults of the directories: the folders the program has always used under d:\vastrel,
// here under the user's home (HOME): ~/vastrel/zut/, ~/vastrel/, ~/vastrel/repl/,
// ~/vastrel/repl/log/.
struct DefaultDirectories {
    std::string saveDir;
    std::string dirLog;
    std::string replSaveDir;
    std::string replDirLog;
};
DefaultDirectories defaultDirectories();

// Every key of section ZUT, "PL/SQL" and "MONITOR", with the defaults for missing keys.
SettingsValues readSettingsValues(const IniFile& file, const DefaultDirectories& defaults);

// ShraniNastavitev's part: the keys of section ZUT in their order ("CURR_PASSWORD" always
// "xxxxx"); other keys and sections stay as they are.
void writeSettingsValues(IniFile& file, const SettingsValues& values);

// FileDirName: the path split at its last backslash (or slash): the directory up to and
// including it, and at most 100 characters of the file name after it. No separator: all of it
// is the file name and the directory is empty.
struct FileAndDirectory {
    std::string fileName;
    std::string fileDir;
};
FileAndDirectory FileDirName(const std::string& niz);

}  // namespace zut::settings

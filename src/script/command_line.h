// The six command-line parameters of the program, as the run state keeps them, and what they
// ask for: no parameter is interactive use; a first parameter beginning with "@" names a
// script file (parameters 2 and 3 the source and destination aliases, parameter 4 the
// selection of conditional lines); any other first parameter is a single command. Parameter
// 5 overrides the working and the log directory, parameter 6 the log directory again.
//
// Lengths count characters, as in the parser (script/command_parser.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zut::script {

struct CommandLine {
    bool declRunParam = false;   // at least one parameter was given
    std::string runParamType;    // parameter 1
    std::string runParamvalue1;  // parameter 2
    std::string runParamvalue2;  // parameter 3
    std::string runParamvalue3;  // parameter 4
    std::string runParamvalue4;  // parameter 5
    std::string runParamvalue5;  // parameter 6
    // Directories that replace those of the settings, also in replication mode; the caller
    // puts them into currSaveDir and currDirLog.
    std::optional<std::string> saveDirOverride;  // parameter 5
    std::optional<std::string> logDirOverride;   // parameter 6, else parameter 5

    // Parameter 1 begins with "@".
    bool isScript() const;
    // Parameter 1 without its "@", at most 50 characters.
    std::string scriptFileName() const;
    // Parameter 1 begins with "@MU_" (compared as written): the start-up logon is automatic.
    bool isAutoLogonScript() const;
    // The only line of a run with a single command: parameters 1 to 4 joined with one space
    // between each, also when some are empty.
    std::string singleCommandLine() const;
    // The source and destination aliases of a script run (parameters 2 and 3); nothing when
    // the parameter is "NULL", which leaves the alias as it was.
    std::optional<std::string> sourceBase() const;
    std::optional<std::string> destBase() const;
};

// The parameters after the program's name, in order. Parameters after the sixth are ignored.
CommandLine readCommandLine(const std::vector<std::string>& parameters);

}  // namespace zut::script

// The result file of a transfer, rezultati\<name>.rez below the transfer's directory,
// rewritten by every run: a title line, then one line per difference, new row and error.
#pragma once

#include <string>

#include "runlog/text_file.h"

namespace zut::runlog {

// The result file's path: directory + "rezultati\" + name + ".rez".
std::string resultFileName(const std::string& directory, const std::string& name);

// Creates the directory's "rezultati" folder when missing (a failure is not reported here;
// opening the file then fails), and opens the file empty with its title line.
// ZutError (InputOutput) when the file cannot be created.
TextFile openResultFile(const std::string& directory, const std::string& name,
                        const std::string& title);

}  // namespace zut::runlog

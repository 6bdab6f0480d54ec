// Where a program finds its settings file MONITOR.INI (and the alias file beside it): the
// file named by "--ini FILE" on the command line, or MONITOR.INI beside the executable.
#pragma once

#include <string>
#include <vector>

namespace zut::cli {

// MONITOR.INI in the folder of the running executable.
std::string defaultSettingsFile();

// Takes "--ini FILE" (or "--ini=FILE") out of args and returns FILE, or the default.
// UsageError when "--ini" has no file after it.
std::string takeSettingsFile(std::vector<std::string>& args);

}  // namespace zut::cli

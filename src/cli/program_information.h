// The two questions every program answers before it does anything else: --help (or -h) prints
// its help text, --version its name and version, both on standard output.
#pragma once

#include <string>
#include <vector>

namespace zut::cli {

// True when the first argument asked for the help or the version, which was then printed;
// the program ends with status 0.
bool answeredHelpOrVersion(const std::vector<std::string>& args, const std::string& program,
                           const char* help, const char* version);

}  // namespace zut::cli

/*
 * Answers --help, -h and --version only as the first argument, printing to standard output; in any
 * later place they are left to the caller.
 */
#include "cli/program_information.h"

#include <iostream>

namespace zut::cli {

bool answeredHelpOrVersion(const std::vector<std::string>& args, const std::string& program,
                           const char* help, const char* version) {
    if (args.empty()) {
        return false;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << help;
        return true;
    }
    if (args[0] == "--version") {
        // The version line is the program name, a space and the version text.
        std::cout << program << ' ' << version << '\n';
        return true;
    }
    return false;
}

}  // namespace zut::cli

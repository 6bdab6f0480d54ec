// Runs another program from a test, with its arguments passed as they are (each one quoted
// for the shell), and collects what it prints and how it ended.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace zut::testing {

struct ProgramRun {
    int exitCode = -1;   // -1 when it could not be started or did not exit normally
    std::string output;  // standard output, and standard error too when asked for
};

inline std::string shellQuoted(std::string_view arg) {
    std::string quoted = "'";
    for (const char c : arg) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Without withErrors the program's standard error goes to the test's own.
inline ProgramRun runProgram(const std::vector<std::string>& argv, bool withErrors = false) {
    std::string command;
    for (const std::string& arg : argv) {
        command += shellQuoted(arg) + " ";
    }
    if (withErrors) {
        command += "2>&1";
    }
    ProgramRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace zut::testing

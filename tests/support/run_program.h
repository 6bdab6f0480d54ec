// Runs another program from a test, with its arguments passed as they are (each one quoted
// for the shell), and collects what it prints and how it ended.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A shell command started and left running (its output into a file), for a test that needs
// two programs at once or one killed in the middle. The command should end by exec'ing the
// program, so that the process is the program itself. Killed and waited for when the object
// dies, should the test leave it running.
class BackgroundProgram {
  public:
    explicit BackgroundProgram(const std::string& shellCommand) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl("/bin/sh", "sh", "-c", shellCommand.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;
    ~BackgroundProgram() {
        if (pid_ > 0) {
            kill(SIGKILL);
            wait();
        }
    }

    void kill(int signal) const {
        if (pid_ > 0) {
            ::kill(pid_, signal);
        }
    }
    // Its exit status; -1 when it was killed or could not be started.
    int wait() {
        if (pid_ <= 0) {
            return -1;
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
};

}  // namespace zut::testing

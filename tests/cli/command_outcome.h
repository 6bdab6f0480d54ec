// What a zut-tool subcommand run from a test gave: its exit status and what it printed.
#pragma once

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

namespace zut::cli {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a subcommand with string streams for its output and error output.
inline Outcome runCommand(const std::function<int(std::ostream& out, std::ostream& err)>& command) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = command(out, err);
    return {status, out.str(), err.str()};
}

}  // namespace zut::cli

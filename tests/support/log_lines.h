// The lines of a run log without the start lines a refresh writes as it begins (date and
// time, "ZAČETEK:", user, kind, process). Those carry the run's time and process; the tests of
// a run's summary lines compare the rest, and the start lines have tests of their own.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace zut::testing {

inline std::vector<std::string> withoutStartLines(std::vector<std::string> lines) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                   return line.find("  ZAČETEK: ") != std::string::npos;
                               }),
                lines.end());
    return lines;
}

}  // namespace zut::testing

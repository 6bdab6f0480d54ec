// The lines of a run log without the start lines a refresh writes as it begins (date and
// time, "ZAČETEK:", user, kind, process). Those carry the run's time and process; the tests of
// a run's summary lines compare the rest, and the start lines have tests of their own.
//
// The same holds for what the check of a package adds: the id of the package an import applied
// at the end of its summary line ("  MANIFEST <id> (<kind>)", random per export) and the note
// of files no manifest names ("Brez manifesta: ..."). Both are cut here and tested on their own
// (tests/transfer/package_check_test.cpp, tests/cli/zut_batch_manifest_test.cpp).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace zut::testing {

inline std::vector<std::string> withoutStartLines(std::vector<std::string> lines) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                   return line.find("  ZAČETEK: ") != std::string::npos ||
                                          line.rfind("Brez manifesta: ", 0) == 0;
                               }),
                lines.end());
    for (std::string& line : lines) {
        if (const std::size_t note = line.find("  MANIFEST "); note != std::string::npos) {
            line.erase(note);
        }
    }
    return lines;
}

}  // namespace zut::testing

// What the fuzz targets share: a working directory for the life of the fuzzing process and
// the input written into it as a file (the readers under test take paths, as the program
// gives them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "error/zut_error.h"
#include "support/temp_dir.h"

namespace zut::fuzz {

// The directory of this fuzzing process (one per process, removed when it ends normally).
inline const testing::TempDir& workDirectory() {
    static const testing::TempDir directory;
    return directory;
}

// Writes bytes as the file `name` of the working directory and returns its path.
inline std::string writeInput(const std::string& name, std::string_view bytes) {
    const std::string path = workDirectory().file(name);
    testing::writeBytes(path, std::string(bytes));
    return path;
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Runs one reading step: the program's refusal of a damaged input (a ZutError with its
// message) is an answer, not a finding. A refusal that says nothing, and anything else that
// escapes, ends the fuzzing process and counts as a crash.
template <typename Step>
void tolerateRefusal(Step step) {
    try {
        step();
    } catch (const ZutError& refusal) {
        if (*refusal.what() == '\0') {
            std::abort();
        }
    }
}

}  // namespace zut::fuzz

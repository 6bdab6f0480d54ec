// The overview at the head of an HTML report over several installations: one row per kind of
// run, one column per installation (or alias), in the order they first ran; each cell gives the
// run's counts in words and leads to the run's section. A cell whose run refused rows stands
// out; a kind that did not run at an installation leaves its cell empty.
#pragma once

#include <cstdint>
#include <string>

#include "report/run_report.h"

namespace zut::report {

// Appends the matrix as a section with id "pregled".
void appendMatrix(std::string& out, const RunReport& report);

// A count with its noun in the Slovenian number the count asks for, from the four forms for
// 1, 2, 3 or 4, and the rest: countInWords(2, {"nova", "novi", "nove", "novih"}) is "2 novi".
struct CountForms {
    const char* one;
    const char* two;
    const char* fewToFour;
    const char* many;
};
std::string countInWords(std::int64_t count, const CountForms& forms);

}  // namespace zut::report

// One run's part of the HTML report: what ran where and when, the counts of its tables, and
// every line of its result file in order, a changed row with its values side by side and the
// difference marked, a refusal with its reason marked.
#pragma once

#include <cstddef>
#include <string>

#include "report/run_report.h"

namespace zut::report {

// Appends the section of the run numbered `number` (from 1), with id runAnchor(number). With
// `linkToMatrix` it ends with a link back to the matrix (id "pregled").
void appendRunSection(std::string& out, const RunSection& run, std::size_t number,
                      bool linkToMatrix);

// Appends the two cells "old | new" of one changed value: the common beginning and end plain,
// the differing middle in <del> (old) and <ins> (new); an empty value is shown as such.
void appendValueCells(std::string& out, const std::string& oldValue, const std::string& newValue);

}  // namespace zut::report

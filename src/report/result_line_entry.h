// The report entry a result file's line makes. The transfers' result lines begin with the
// word that says what they tell ("NOVO", "POPR", "NAPAKA", the table's number in brackets or a
// colon after it), so the entry's kind and the row's key are read from the line itself; a line
// with one value of a changed row is made with its parts, which its text no longer separates.
#pragma once

#include <string>

#include "report/run_report.h"

namespace zut::report {

// NOVO... a new row, POPR... a changed row, NAPAKA... a refusal, any other line a note. The
// key of a row is what follows the first colon, trimmed.
ReportEntry entryOfLine(const std::string& line);

// A line that shows one value of the changed row reported before it.
ReportEntry valueEntry(const std::string& line, const std::string& field,
                       const std::string& oldValue, const std::string& newValue);

}  // namespace zut::report

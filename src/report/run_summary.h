// What both forms of the report (HTML and CSV) say alike about a run: where it ran, its totals
// over all its tables, and the Slovenian names of the kinds of its entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/run_report.h"

namespace zut::report {

// The installation a run belongs to as the report names it: its installation, or its alias
// when the database holds one installation only.
const std::string& placeOfRun(const RunSection& run);

// True when the runs went to more than one place, so that a matrix of kinds by places says
// something.
bool runsInSeveralPlaces(const RunReport& report);

struct RunTotals {
    std::int64_t read = 0;
    std::int64_t newRows = 0;
    std::int64_t changedRows = 0;
    std::int64_t refused = 0;
};

// The sums of the run's table counts.
RunTotals totalsOf(const RunSection& run);

// The entry's kind in lower case: "novo", "popravek", "vrednost", "napaka", "opomba".
std::string_view entryKindWord(EntryKind kind);

// The HTML report's anchor of the run numbered `number`, counted from 1 as the CSV's column
// "tek" counts them: "tek-3".
std::string runAnchor(std::size_t number);

}  // namespace zut::report

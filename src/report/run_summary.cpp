/*
 * Small helpers the report writers share; a run's place is its installation when set, else its
 * alias.
 */
#include "report/run_summary.h"

namespace zut::report {

const std::string& placeOfRun(const RunSection& run) {
    return run.installation.empty() ? run.alias : run.installation;
}

bool runsInSeveralPlaces(const RunReport& report) {
    for (const RunSection& run : report.runs) {
        // Every run is compared with the first. With no runs the loop never reaches front(), and
        // the answer is false.
        if (placeOfRun(run) != placeOfRun(report.runs.front())) {
            return true;
        }
    }
    return false;
}

RunTotals totalsOf(const RunSection& run) {
    RunTotals totals;
    for (const TableCounts& counts : run.counts) {
        totals.read += counts.read;
        totals.newRows += counts.newRows;
        totals.changedRows += counts.changedRows;
        totals.refused += counts.refused;
    }
    return totals;
}

std::string_view entryKindWord(EntryKind kind) {
    switch (kind) {
        case EntryKind::NewRow: return "novo";
        case EntryKind::ChangedRow: return "popravek";
        case EntryKind::Value: return "vrednost";
        case EntryKind::Refused: return "napaka";
        case EntryKind::Note: break;
    }
    // Note and any other value end here as "opomba".
    return "opomba";
}

std::string runAnchor(std::size_t number) {
    return "tek-" + std::to_string(number);
}

}  // namespace zut::report

// What the runs of one program session did, kept for a report a person can open: per run its
// target, its counts, and every line of its result file as an entry that knows what it tells
// (a new row, a changed row, one value of a changed row with its old and new text, a refusal
// with its reason). The entries are the result file's lines, in order and word for word, so
// the report never says more or less than the result files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zut::report {

enum class EntryKind {
    NewRow,      // "NOVO..." a row the target did not have
    ChangedRow,  // "POPR..." a row found with values that differ
    Value,       // one value of the changed row before it: field, old and new text
    Refused,     // "NAPAKA..." a row that did not arrive, with its reason
    Note,        // any other line (a title of a part, a note of the run)
};

struct ReportEntry {
    EntryKind kind = EntryKind::Note;
    std::string text;      // the result file's line exactly (blank lines are not kept)
    std::string table;     // the table of the row, when the run writes several; may be empty
    std::string key;       // the row's code or key as the line shows it; may be empty
    std::string field;     // Value: the field
    std::string oldValue;  // Value: the target's value before
    std::string newValue;  // Value: the value the package brings
    std::string reason;    // Refused: why
};

// The counts of one table of a run, as its page's boxes show them.
struct TableCounts {
    std::string table;
    std::int64_t read = 0;
    std::int64_t newRows = 0;
    std::int64_t changedRows = 0;
    std::int64_t refused = 0;
};

struct RunSection {
    std::string installation;  // the installation of a shared database; empty for one
    std::string alias;         // the target's alias
    std::string kind;          // the run's kind as the history names it ("VORK.KA000HED", "SKS")
    std::string title;         // the result file's title line
    std::string resultFile;    // the result file's path; empty when the run wrote none
    std::string manifestId;    // the package's manifest id; empty without a manifest
    bool checkOnly = false;
    std::string started;  // "YYYY-MM-DD HH:MM:SS"
    std::string ended;
    std::vector<TableCounts> counts;
    std::vector<ReportEntry> entries;
};

struct RunReport {
    std::string created;  // "YYYY-MM-DD HH:MM:SS"
    std::string program;  // program and version
    std::vector<RunSection> runs;
};

}  // namespace zut::report

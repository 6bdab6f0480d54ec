/*
 * Builds the CSV report as one string and writes it out whole. csvReport emits the byte order mark
 * and the header from kCsvColumns. Then, for each run, it writes the table counts first and the
 * result entries after them, and every record starts with the seven run columns from runColumns.
 * Each field passes through csvField, and each record ends in CR LF, the last one included.
 */
#include "report/csv_report.h"

#include <vector>

#include "report/run_summary.h"
#include "text/whole_file.h"

namespace zut::report {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool needsQuotes(std::string_view value) {
    // An empty field stays empty instead of becoming two quotes.
    if (value.empty()) {
        return false;
    }
    // Leading or trailing spaces and tabs are kept by quoting, so " a" is written as " a" inside
    // double quotes.
    if (isBlank(value.front()) || isBlank(value.back())) {
        return true;
    }
    return value.find_first_of(";\"\r\n") != std::string_view::npos;
}

void appendRecord(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ';';
        }
        out += csvField(fields[i]);
    }
    out += "\r\n";
}

// The columns zapis to manifest, the same for every record of a run.
std::vector<std::string> runColumns(const char* record, const RunSection& run, std::size_t number) {
    // Runs are numbered from 1, as the i + 1 in csvReport gives; checkOnly is written as "D" or
    // "N".
    return {record,   std::to_string(number),    run.installation, run.alias,
            run.kind, run.checkOnly ? "D" : "N", run.manifestId};
}

}  // namespace

std::string csvField(std::string_view value) {
    if (!needsQuotes(value)) {
        return std::string(value);
    }
    std::string quoted = "\"";
    for (const char c : value) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::string csvReport(const RunReport& report) {
    std::string out = "\xEF\xBB\xBF";
    appendRecord(out, std::vector<std::string>(kCsvColumns.begin(), kCsvColumns.end()));
    for (std::size_t i = 0; i < report.runs.size(); ++i) {
        const RunSection& run = report.runs[i];
        for (const TableCounts& counts : run.counts) {
            std::vector<std::string> fields = runColumns("stevci", run, i + 1);
            // The seven run columns plus these twelve make the 19 of kCsvColumns. A count record
            // leaves the entry columns empty, and an entry record leaves the four count columns
            // empty.
            fields.insert(fields.end(),
                          {"", counts.table, "", "", "", "", "", "", std::to_string(counts.read),
                           std::to_string(counts.newRows), std::to_string(counts.changedRows),
                           std::to_string(counts.refused)});
            appendRecord(out, fields);
        }
        for (const ReportEntry& entry : run.entries) {
            std::vector<std::string> fields = runColumns("vrstica", run, i + 1);
            fields.insert(fields.end(), {std::string(entryKindWord(entry.kind)), entry.table,
                                         entry.key, entry.field, entry.oldValue, entry.newValue,
                                         entry.reason, entry.text, "", "", "", ""});
            appendRecord(out, fields);
        }
    }
    return out;
}

void writeCsvReport(const RunReport& report, const std::string& path) {
    text::replaceWholeFile(path, csvReport(report), "Poročila CSV");
}

}  // namespace zut::report

// The report as CSV for spreadsheets: UTF-8 with a byte order mark (so Excel reads č, š, ž
// right), fields separated by ';' as the Slovenian regional settings expect, CR LF line ends.
// The header line is followed, run by run, by one record per table count ("stevci") and one
// per result line ("vrstica"), with the columns of kCsvColumns.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "report/run_report.h"

namespace zut::report {

inline constexpr std::array<std::string_view, 19> kCsvColumns{
    "zapis",    "tek",     "namestitev", "alias",    "vrsta", "samo_preverjanje",
    "manifest", "vrstica", "tabela",     "kljuc",    "polje", "staro",
    "novo",     "razlog",  "besedilo",   "prebrano", "novih", "popravkov",
    "napak"};

// One field as written: in double quotes, with its quotes doubled, when it holds ';', '"', CR
// or LF, or begins or ends with a blank (which a spreadsheet would trim); else as it stands.
std::string csvField(std::string_view value);

// The whole file's bytes.
std::string csvReport(const RunReport& report);

// Writes csvReport(report) as the file `path` through a temporary file beside it. ZutError
// (InputOutput) naming the file when it cannot be written.
void writeCsvReport(const RunReport& report, const std::string& path);

}  // namespace zut::report

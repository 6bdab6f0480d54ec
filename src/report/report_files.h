// The report of a program's runs written for a person: the HTML file asked for and the CSV
// file beside it (the same name with ".csv"), for zut-batch --report and the result window.
#pragma once

#include <string>

#include "report/run_report.h"

namespace zut::report {

struct ReportFiles {
    std::string html;
    std::string csv;
};

// The CSV file's name beside `htmlPath`: its extension (".html", ".htm") replaced by ".csv",
// or ".csv" added when it has none of those.
std::string csvPathBeside(const std::string& htmlPath);

// Writes both files; ZutError (InputOutput) naming the file that could not be written.
ReportFiles writeReportFiles(const RunReport& report, const std::string& htmlPath);

}  // namespace zut::report

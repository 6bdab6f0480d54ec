// The report of a program session's runs as one HTML5 file a person opens in any browser, also
// offline and on another machine: the style is inside the file, and it holds no scripts and
// names no other file, font or image. Over several installations it opens with a matrix of
// kinds by installations; then each run has its section with its counts and every line of its
// result file. It prints readably (black on white, rows not split across pages).
#pragma once

#include <string>

#include "report/run_report.h"

namespace zut::report {

// The whole document, UTF-8.
std::string htmlReport(const RunReport& report);

// Writes htmlReport(report) as the file `path` through a temporary file beside it, so a browser
// opened on it never shows half a report. ZutError (InputOutput) naming the file when it cannot
// be written.
void writeHtmlReport(const RunReport& report, const std::string& path);

}  // namespace zut::report

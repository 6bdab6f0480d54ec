/*
 * Derives the CSV name from the HTML path, then writes the HTML file first and the CSV second; if
 * the HTML write throws, no CSV is written.
 */
#include "report/report_files.h"

#include "report/csv_report.h"
#include "report/html_report.h"
#include "text/ascii_case.h"

namespace zut::report {

std::string csvPathBeside(const std::string& htmlPath) {
    for (const char* extension : {".html", ".htm"}) {
        const std::string ending(extension);
        // The extension is matched without regard to ASCII case and must be shorter than the path.
        // "a.HTML" gives "a.csv", while a path that is just ".html" gets ".csv" appended.
        if (htmlPath.size() > ending.size() &&
            text::equalsIgnoringAsciiCase(htmlPath.substr(htmlPath.size() - ending.size()),
                                          ending)) {
            return htmlPath.substr(0, htmlPath.size() - ending.size()) + ".csv";
        }
    }
    return htmlPath + ".csv";
}

ReportFiles writeReportFiles(const RunReport& report, const std::string& htmlPath) {
    ReportFiles files{htmlPath, csvPathBeside(htmlPath)};
    writeHtmlReport(report, files.html);
    writeCsvReport(report, files.csv);
    return files;
}

}  // namespace zut::report

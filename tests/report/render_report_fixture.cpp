// Writes the report fixture (three installations, every kind of entry) as HTML and CSV, for the
// test that renders it in a browser: render_report_fixture OUT.html [OUT.csv].
#include <exception>
#include <iostream>

#include "report/csv_report.h"
#include "report/html_report.h"
#include "report_fixture.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: render_report_fixture OUT.html [OUT.csv]\n";
        return 2;
    }
    try {
        zut::report::writeHtmlReport(zut::testing::sampleReport(), argv[1]);
        if (argc == 3) {
            zut::report::writeCsvReport(zut::testing::sampleReport(), argv[2]);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

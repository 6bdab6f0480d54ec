// The result window's button that writes the report of the program's runs.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "report/run_report.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "ui/result_viewer.h"

namespace zut::ui {
namespace {

// One SKS run on alias CILJ with a single new-row entry. The text "NOVO: VZOREC" is what the end
// of the test looks for in both written files.
report::RunReport oneRun() {
    report::RunReport runs;
    report::RunSection run;
    run.alias = "CILJ";
    run.kind = "SKS";
    run.title = "Skupni Šifranti";
    report::ReportEntry entry;
    entry.kind = report::EntryKind::NewRow;
    entry.text = "NOVO: VZOREC";
    entry.key = "VZOREC";
    run.entries.push_back(entry);
    runs.runs.push_back(run);
    return runs;
}

TEST(ResultWindow, ItsButtonWritesTheReportWhereThePersonChose) {
    testing::TempDir dir;
    // The result file is written as raw bytes with CRLF line ends and one byte outside ASCII.
    testing::writeBytes(dir.file("SKS.rez"), "Skupni \x8A" "ifranti\r\nNOVO: VZOREC\r\n");
    const report::RunReport runs = oneRun();
    TfmResult window(nullptr);
    ASSERT_TRUE(window.load(dir.file("SKS.rez")));
    // The report button stays hidden until offerReport is called.
    EXPECT_FALSE(window.btPorocilo()->isVisibleTo(&window)) << "no report offered yet";

    struct Case {
        std::string chosen;  // what the person gives in the file dialog
        std::string says;    // the window's words after
    };
    // The "nima" folder is never created, so writing there fails. Only the last case leaves files
    // behind.
    const std::vector<Case> cases = {
        {"", ""},  // the dialog was cancelled: nothing written, nothing said
        {dir.file("nima/porocilo.html"), "Poročila ni mogoče zapisati"},
        {dir.file("porocilo.html"), "Zapisano: " + dir.file("porocilo.html") + ", " +
                                        dir.file("porocilo.csv")},
    };
    // The same window is reused for every case. Each pass offers the report again with a chooser
    // that records the name it was proposed. The label is cleared so a case sees only its own
    // words, and only the label's first c.says.size() characters are compared.
    for (const Case& c : cases) {
        std::string proposed;
        window.offerReport(runs, [&](const std::string& offered) {
            proposed = offered;
            return c.chosen;
        });
        EXPECT_TRUE(window.btPorocilo()->isVisibleTo(&window));
        window.laPorocilo()->clear();
        window.btPorocilo()->click();
        // The proposed name is the result file's path with .html in place of .rez, and it is the
        // same in every case.
        EXPECT_EQ(proposed, dir.file("SKS.html")) << "beside the result file, under its name";
        EXPECT_EQ(window.laPorocilo()->text().toStdString().substr(0, c.says.size()), c.says);
    }
    // Both files are checked after the loop; only the third case writes them, HTML and CSV side by
    // side.
    EXPECT_NE(testing::readBytes(dir.file("porocilo.html")).find("NOVO: VZOREC"),
              std::string::npos);
    EXPECT_NE(testing::readBytes(dir.file("porocilo.csv")).find("NOVO: VZOREC"),
              std::string::npos);
}

}  // namespace
}  // namespace zut::ui

// zut-batch --report over the demo: the report's rows are the result files' lines, word for
// word, and a run over several aliases or installations gives one matrix of them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cli/demo_batch_fixture.h"
#include "report/csv_reader.h"
#include "text/text_file.h"

namespace zut::cli {
namespace {

// One prepare run exports every kind the tests later refresh or check (SKS, ANALIZEHC and the two
// demo tables), so each test starts from the same exported files.
constexpr const char* kPrepare =
    "CONNECT VORK TORAK51 XXXXXS\r\n"
    "PREPARE SKS,ANALIZEHC\r\n"
    "PREPARE DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n";

// Builds on DemoBatch's run, runScript, output_ and demo_, and adds two readers that turn the
// report's CSV and the result files into comparable rows.
class ReportBatch : public DemoBatch {
  protected:
    // The CSV report's records, each as column name -> value.
    std::vector<std::map<std::string, std::string>> records(const std::string& file) const {
        // readCsv gives the file as rows of cells, and row 0 is the header whose cells name the
        // columns.
        const auto rows = report::readCsv(testing::readBytes(demo_ + "/" + file), file);
        std::vector<std::map<std::string, std::string>> out;
        // Starting at 1 skips the header, so a file that holds only a header, or nothing at all,
        // gives no records.
        for (std::size_t r = 1; r < rows.size(); ++r) {
            std::map<std::string, std::string> record;
            // A row shorter than the header gets only its leading columns and cells beyond the
            // header are dropped, so a later record.at on a missing column throws and fails the
            // test.
            for (std::size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c) {
                record[rows[0][c]] = rows[r][c];
            }
            out.push_back(std::move(record));
        }
        return out;
    }

    // The lines a text holds, without the empty ones.
    static Rows filledLines(const std::string& text) {
        Rows out;
        // The split lines are a temporary kept alive by the loop, so each filled line is moved out
        // rather than copied.
        for (std::string& line : text::splitTextLines(text)) {
            if (!line.empty()) {
                out.push_back(std::move(line));
            }
        }
        return out;
    }
};

TEST_F(ReportBatch, TheReportsRowsAreTheResultFilesLinesOfEveryRun) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const int status = run(
        "CONNECT VORK TORAK51 XXXXXD\r\n"
        "REFRESH SKS\r\n"
        "REFRESH DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n"
        "REFRESH ANALIZEHC\r\n",
        "--report porocilo.html");
    ASSERT_EQ(status, 6) << output_;  // the analyses refuse two rows on purpose
    // The report option writes the HTML file and also a CSV with the same stem beside it; the
    // tests read the CSV.
    EXPECT_NE(output_.find("poročilo: porocilo.html, porocilo.csv"), std::string::npos) << output_;

    // Maps each reported kind to the result file its refresh writes; ANALIZEHC is reported as
    // MEDANALIZE and writes OBR.rez.
    const std::map<std::string, std::string> resultFileOf{
        {"SKS", "delo/rezultati/SKS.rez"},
        {"VORK.DEMO_SIFRANT", "delo/rezultati/DEMO_SIFRANT.rez"},
        {"VORK.DEMO_ODDELEK_OSEBA", "delo/rezultati/DEMO_ODDELEK_OSEBA.rez"},
        {"MEDANALIZE", "delo/rezultati/OBR.rez"},
    };
    std::map<std::string, Rows> reported;  // kind -> its entries' lines
    std::map<std::string, std::map<std::string, long long>> kinds;  // kind -> entry kind counts
    // Only records whose zapis is vrstica carry result-file lines; one besedilo may hold several
    // lines, and empty ones are dropped on both sides so the comparison runs line for line.
    for (const auto& record : records("porocilo.csv")) {
        if (record.at("zapis") == "vrstica") {
            for (const std::string& line : filledLines(record.at("besedilo"))) {
                reported[record.at("vrsta")].push_back(line);
            }
            // Counts records, not lines: one record with a two-line besedilo adds one.
            ++kinds[record.at("vrsta")][record.at("vrstica")];
        }
    }
    for (const auto& [kind, file] : resultFileOf) {
        // The result files are converted from CP1250 before the comparison, while the CSV is used
        // as readCsv returns it.
        Rows written = filledLines(text::fromCp1250(testing::readBytes(demo_ + "/" + file)));
        ASSERT_FALSE(written.empty()) << file;
        written.erase(written.begin());  // the title line
        EXPECT_EQ(reported[kind], written) << kind;
    }
    // Exactly the two rows the analyses refuse appear as napaka entries.
    EXPECT_EQ(kinds["MEDANALIZE"]["napaka"], 2);
    EXPECT_GT(kinds["VORK.DEMO_SIFRANT"]["vrednost"], 0);
    EXPECT_GT(kinds["SKS"]["novo"], 0);
    EXPECT_GT(kinds["SKS"]["popravek"], 0);

    const std::string html = testing::readBytes(demo_ + "/porocilo.html");
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // With a single target the HTML has no pregled element.
    EXPECT_EQ(html.find("id=\"pregled\""), std::string::npos) << "one target: no matrix";
}

TEST_F(ReportBatch, ACheckOverSeveralAliasesGivesOneMatrix) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    // Both runs write the same script file, preveri.txt; with --targets the check runs once for
    // each listed alias, and each stevci record carries its alias.
    const int status = runScript("preveri.txt", "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH SKS\r\n",
                                 "--check-only --report matrika.html --targets CILJ,IZVOR "
                                 "@preveri.txt IZVOR");
    ASSERT_EQ(status, 0) << output_;
    std::map<std::string, long long> newRowsAt;  // alias -> SKS's new rows, its tables summed
    for (const auto& record : records("matrika.csv")) {
        EXPECT_EQ(record.at("samo_preverjanje"), "D");
        // A stevci record holds one table's counters, so summing novih over a kind's records gives
        // that kind's total for one alias.
        if (record.at("zapis") == "stevci" && record.at("vrsta") == "SKS") {
            newRowsAt[record.at("alias")] += std::stoll(record.at("novih"));
        }
    }
    // Exactly two aliases, CILJ and IZVOR, must have reported SKS counters.
    ASSERT_EQ(newRowsAt.size(), 2u);
    EXPECT_GT(newRowsAt["CILJ"], 0);
    EXPECT_EQ(newRowsAt["IZVOR"], 0);  // the source holds what it sent
    const std::string html = testing::readBytes(demo_ + "/matrika.html");
    EXPECT_NE(html.find("id=\"pregled\""), std::string::npos);
    // Nothing was written: a second check of CILJ finds the same.
    ASSERT_EQ(runScript("preveri.txt", "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH SKS\r\n",
                        "--check-only --report druga.html @preveri.txt IZVOR CILJ"),
              0);
    // This run names only CILJ as the target, so every counter record must belong to CILJ.
    for (const auto& record : records("druga.csv")) {
        if (record.at("zapis") == "stevci") {
            EXPECT_EQ(record.at("alias"), "CILJ");
        }
    }
    long long again = 0;
    for (const auto& record : records("druga.csv")) {
        if (record.at("zapis") == "stevci") {
            again += std::stoll(record.at("novih"));
        }
    }
    // Equal totals show that the first check wrote nothing into CILJ.
    EXPECT_EQ(again, newRowsAt["CILJ"]);
}

TEST_F(ReportBatch, ARunOverEveryInstallationNamesEachInTheReport) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    // The script connects to the shared database, and the run covers each of its installations;
    // each record names its installation.
    const int status = runScript("MU_preveri.txt", "CONNECT VORK 1 SKUPNA\r\nREFRESH SKS\r\n",
                                 "--check-only --report skupna.html @MU_preveri.txt");
    ASSERT_EQ(status, 0) << output_;
    std::set<std::string> installations;
    for (const auto& record : records("skupna.csv")) {
        installations.insert(record.at("namestitev"));
    }
    // Two distinct non-empty installation names, and a matrix in the HTML, show both installations
    // were reported.
    EXPECT_EQ(installations.size(), 2u);
    EXPECT_FALSE(installations.contains(""));
    EXPECT_NE(testing::readBytes(demo_ + "/skupna.html").find("id=\"pregled\""),
              std::string::npos);
}

TEST_F(ReportBatch, AReportThatCannotBeWrittenIsAnErrorAfterTheRun) {
    // The report path lies in a directory that does not exist; the run itself can succeed, but the
    // failed write still ends it with status 5, and the message names the path.
    ASSERT_EQ(run(kPrepare, "--report nima/porocilo.html"), 5) << output_;
    EXPECT_NE(output_.find("Poročila ni mogoče zapisati"), std::string::npos) << output_;
    EXPECT_NE(output_.find("nima/porocilo.html"), std::string::npos) << output_;
}

TEST_F(ReportBatch, ARunThatAnErrorEndsStillLeavesItsReport) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    // REFRESH NIMA has no structure file and ends the run with status 5, after the SKS refresh has
    // already run.
    EXPECT_EQ(run("CONNECT VORK TORAK51 XXXXXD\r\nREFRESH SKS\r\nREFRESH NIMA\r\n",
                  "--report konec.html"),
              5)
        << output_;
    bool sks = false;
    for (const auto& record : records("konec.csv")) {
        // Any single SKS record is enough to show the refresh before the error reached the report.
        sks = sks || record.at("vrsta") == "SKS";
    }
    EXPECT_TRUE(sks) << "the refresh before the error is in the report";
}

}  // namespace
}  // namespace zut::cli

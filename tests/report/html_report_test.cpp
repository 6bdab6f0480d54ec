// The HTML report: self-contained, escaped, with a matrix over several installations whose
// cells lead to the runs' sections, and written whole or not at all.
#include "report/html_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "error/zut_error.h"
#include "report/html_matrix.h"
#include "report_fixture.h"
#include "support/temp_dir.h"

namespace zut::report {
namespace {

// Collects capture group 1 of every match; the set drops duplicates, so a target linked from
// several cells counts once.
std::set<std::string> allMatches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        found.insert((*it)[1].str());
    }
    return found;
}

TEST(HtmlReport, IsSelfContainedAndEscapesEveryText) {
    const std::string page = htmlReport(testing::sampleReport());
    // None of these may appear, so the page needs no script, stylesheet or image from elsewhere.
    for (const char* foreign : {"<script", "http", "src=", "url(", "@import", "<link"}) {
        EXPECT_EQ(page.find(foreign), std::string::npos) << foreign;
    }
    EXPECT_NE(page.find("<title>ZUT - poročilo prenosa</title>"), std::string::npos);
    // The sample's markup entry must come out with <, > and & escaped, and the run title's double
    // quotes as &quot;.
    EXPECT_NE(page.find("NOVO: &lt;script&gt;alert(1)&lt;/script&gt; &amp; co"), std::string::npos);
    EXPECT_NE(page.find("(šifrant &quot;oddelkov&quot;; č/š/ž)"), std::string::npos);
    // Shown because every code-list run of the sample is check-only.
    EXPECT_NE(page.find("Samo preverjanje"), std::string::npos);
    EXPECT_NE(page.find("m-2026-12-13-0001"), std::string::npos);
    // A memo value keeps its lines.
    EXPECT_NE(page.find("<del>prva vrstica<br>druga vrstica</del>"), std::string::npos);
}

// The CE code-list refusal holds its reason inside its text, so the reason is marked in place; the
// print-forms refusal does not, so its reason follows in a separate why block.
TEST(HtmlReport, MarksTheReasonOfEveryRefusal) {
    const std::string page = htmlReport(testing::sampleReport());
    // Inside the line when the line holds it, below the line when it does not.
    EXPECT_NE(page.find("ŽIL  <mark class=\"reason\">ORA-00001: unique constraint "
                        "violated</mark></span>"),
              std::string::npos);
    EXPECT_NE(page.find("NAPAKA: IZV-09 ni šifre oddelka KIR</span><div class=\"why\">Razlog: "
                        "<mark class=\"reason\">manjka šifra oddelka KIR v VORK.KA000HED</mark>"),
              std::string::npos);
}

TEST(HtmlReport, MatrixCellsLeadToSectionsThatExist) {
    const std::string page = htmlReport(testing::sampleReport());
    const std::set<std::string> links = allMatches(page, std::regex("href=\"#([^\"]+)\""));
    const std::set<std::string> ids = allMatches(page, std::regex("id=\"([^\"]+)\""));
    // pregled is the matrix section and tek-1 to tek-5 are the sample's five runs in order; each
    // link must land on an id that exists.
    EXPECT_EQ(links,
              (std::set<std::string>{"pregled", "tek-1", "tek-2", "tek-3", "tek-4", "tek-5"}));
    for (const std::string& link : links) {
        EXPECT_TRUE(ids.count(link)) << link;
    }

    // Columns in the order the installations first ran; the print forms did not run at MB.
    const std::size_t matrix = page.find("<table class=\"matrix\">");
    ASSERT_NE(matrix, std::string::npos);
    // Only the matrix's header, up to </thead>.
    const std::string head = page.substr(matrix, page.find("</thead>", matrix) - matrix);
    // CE_BAZA heads the third column because that run has no installation and is placed by its
    // alias.
    EXPECT_NE(head.find("<th scope=\"col\">LJ</th><th scope=\"col\">MB</th>"
                        "<th scope=\"col\">CE_BAZA</th>"),
              std::string::npos);
    const std::size_t formsRow = page.find("<tr><th scope=\"row\">Izpisi</th>", matrix);
    ASSERT_NE(formsRow, std::string::npos);
    const std::string row = page.substr(formsRow, page.find("</tr>", formsRow) - formsRow);
    // The LJ print-forms run has refused counts, so its cell is has-refused; MB never ran print
    // forms and gets an empty cell of class none; the CE cell leads to tek-5.
    EXPECT_NE(row.find("<td class=\"cell has-refused\"><a href=\"#tek-2\">"), std::string::npos);
    EXPECT_NE(row.find("<td class=\"cell none\"></td>"), std::string::npos);
    EXPECT_NE(row.find("<a href=\"#tek-5\">"), std::string::npos);
    // The code list refused at CE only.
    EXPECT_NE(page.find("<td class=\"cell has-refused\"><a href=\"#tek-4\"><span class=\"new\">"
                        "3 nove</span> · <span class=\"changed\">2 spremenjeni</span> · "
                        "<span class=\"refused\">1 napaka</span>"),
              std::string::npos);
}

// Repeating the same installation and alias gives no matrix; a second installation or a second
// alias does.
TEST(HtmlReport, MatrixOnlyWhenRunsWentToMoreThanOnePlace) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> installationAndAlias;
        bool matrix;
    } cases[] = {
        {"one run", {{"LJ", "CILJ"}}, false},
        {"one installation twice", {{"LJ", "CILJ"}, {"LJ", "CILJ"}}, false},
        {"one alias without installations", {{"", "CILJ"}, {"", "CILJ"}}, false},
        {"two installations of one alias", {{"LJ", "CILJ"}, {"MB", "CILJ"}}, true},
        {"two aliases", {{"", "CILJ"}, {"", "CILJ2"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunReport report;
        for (const auto& [installation, alias] : c.installationAndAlias) {
            // Every case uses the code-list run without a refusal, so only the places differ.
            report.runs.push_back(testing::codeListRun(installation, alias, false));
        }
        const std::string page = htmlReport(report);
        // The overview anchor and the matrix table must be present or absent together.
        EXPECT_EQ(page.find("id=\"pregled\"") != std::string::npos, c.matrix);
        EXPECT_EQ(page.find("class=\"matrix\"") != std::string::npos, c.matrix);
    }
}

TEST(HtmlReport, CountsTakeTheSlovenianNumberOfTheirNoun) {
    // The four forms are for one, for two, for three or four, and for every other count.
    const CountForms forms{"nova", "novi", "nove", "novih"};
    const struct {
        std::int64_t count;
        const char* words;
    } cases[] = {{0, "0 novih"},    {1, "1 nova"},     {2, "2 novi"},     {3, "3 nove"},
                 {4, "4 nove"},     {5, "5 novih"},    {11, "11 novih"},  {12, "12 novih"},
                 {101, "101 nova"}, {102, "102 novi"}, {104, "104 nove"}, {111, "111 novih"}};
    // The form follows the last two digits: 101 takes the form of 1, 102 that of 2, 104 that of 4,
    // while 11, 12 and 111 take the last form like 0 and 5.
    for (const auto& c : cases) {
        EXPECT_EQ(countInWords(c.count, forms), c.words);
    }
}

TEST(HtmlReport, WritesWholeOrFailsNamingTheFile) {
    testing::TempDir dir;
    const std::string path = dir.file("porocilo.html");
    // The existing file must be replaced whole with exactly what htmlReport gives, and the result
    // must stay readable by others.
    testing::writeBytes(path, "staro");
    writeHtmlReport(testing::sampleReport(), path);
    EXPECT_EQ(testing::readBytes(path), htmlReport(testing::sampleReport()));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);

    // A directory of that name cannot be replaced; nothing is left beside it.
    const std::string taken = dir.file("mapa.html");
    // An existing directory and a path inside a missing directory must both fail with InputOutput,
    // naming the target.
    std::filesystem::create_directory(taken);
    const std::string missing = dir.file("ni/porocilo.html");
    for (const std::string& target : {taken, missing}) {
        try {
            writeHtmlReport(testing::sampleReport(), target);
            ADD_FAILURE() << "written: " << target;
        } catch (const ZutError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
            EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
        }
    }
    // Only porocilo.html and the directory remain, so the failed writes left no temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

}  // namespace
}  // namespace zut::report

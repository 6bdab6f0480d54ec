/*
 * Draws the overview table of the HTML report, with one row per transfer kind and one column per
 * place, both in the order they first occur among the runs. Each cell gathers every run of that
 * kind at that place and links each one to its section through runAnchor, showing its counts. A
 * cell is marked when any of its runs refused rows, and a pair with no run gets an empty cell.
 * countInWords picks the Slovenian noun form that the counts are written with.
 */
#include "report/html_matrix.h"

#include <algorithm>
#include <vector>

#include "report/html_text.h"
#include "report/run_summary.h"

namespace zut::report {

namespace {

constexpr CountForms kNew{"nova", "novi", "nove", "novih"};
constexpr CountForms kChanged{"spremenjena", "spremenjeni", "spremenjene", "spremenjenih"};
constexpr CountForms kRefused{"napaka", "napaki", "napake", "napak"};

// The distinct values in the order they first appear.
template <typename Key>
std::vector<std::string> firstSeen(const RunReport& report, Key key) {
    // A linear search keeps the first-seen order; there are never more values than runs.
    std::vector<std::string> values;
    for (const RunSection& run : report.runs) {
        const std::string& value = key(run);
        if (std::find(values.begin(), values.end(), value) == values.end()) {
            values.push_back(value);
        }
    }
    return values;
}

void appendCount(std::string& out, std::int64_t count, const CountForms& forms,
                 const char* cssClass) {
    out += "<span class=\"";
    // A zero count gets the class "zero" whatever its kind, so it can be shown apart from nonzero
    // new, changed or refused counts.
    out += count == 0 ? "zero" : cssClass;
    out += "\">" + countInWords(count, forms) + "</span>";
}

// One run in its cell: a link to its section with its counts.
void appendCellRun(std::string& out, const RunSection& run, std::size_t number) {
    const RunTotals totals = totalsOf(run);
    out += "<a href=\"#" + runAnchor(number) + "\">";
    appendCount(out, totals.newRows, kNew, "new");
    out += " · ";
    appendCount(out, totals.changedRows, kChanged, "changed");
    out += " · ";
    appendCount(out, totals.refused, kRefused, "refused");
    out += "<span class=\"read\">prebrano " + std::to_string(totals.read);
    if (run.checkOnly) {
        out += ", samo preverjanje";
    }
    out += "</span></a>";
}

void appendCell(std::string& out, const RunReport& report, const std::string& kind,
                const std::string& place) {
    std::vector<std::size_t> numbers;
    bool refused = false;
    for (std::size_t i = 0; i < report.runs.size(); ++i) {
        const RunSection& run = report.runs[i];
        // Runs are numbered from 1 here and in appendCellRun, the same number that is passed to
        // runAnchor.
        if (run.kind == kind && placeOfRun(run) == place) {
            numbers.push_back(i + 1);
            refused = refused || totalsOf(run).refused > 0;
        }
    }
    if (numbers.empty()) {
        out += "<td class=\"cell none\"></td>";
        return;
    }
    out += refused ? "<td class=\"cell has-refused\">" : "<td class=\"cell\">";
    // A kind run twice at one installation shows both runs, each leading to its own section.
    for (const std::size_t number : numbers) {
        appendCellRun(out, report.runs[number - 1], number);
    }
    out += "</td>";
}

}  // namespace

std::string countInWords(std::int64_t count, const CountForms& forms) {
    // The form follows the last two digits of the absolute value: 1 gives one, 2 gives two, 3 or 4
    // gives fewToFour, and anything else gives many. For example, 101 gives "101 nova", 3 gives "3
    // nove", and 12 and 0 give "12 novih" and "0 novih".
    const std::int64_t lastTwo = (count < 0 ? -count : count) % 100;
    const char* noun = forms.many;
    if (lastTwo == 1) {
        noun = forms.one;
    } else if (lastTwo == 2) {
        noun = forms.two;
    } else if (lastTwo == 3 || lastTwo == 4) {
        noun = forms.fewToFour;
    }
    return std::to_string(count) + " " + noun;
}

void appendMatrix(std::string& out, const RunReport& report) {
    const std::vector<std::string> kinds =
        firstSeen(report, [](const RunSection& run) -> const std::string& { return run.kind; });
    const std::vector<std::string> places = firstSeen(report, placeOfRun);
    // The column heads, one per place, each written through appendHtml.
    out +=
        "<section class=\"matrix\" id=\"pregled\">\n<h2>Pregled po namestitvah</h2>\n"
        "<div class=\"wide\"><table class=\"matrix\"><thead><tr><th scope=\"col\">Prenos</th>";
    for (const std::string& place : places) {
        out += "<th scope=\"col\">";
        appendHtml(out, place);
        out += "</th>";
    }
    out += "</tr></thead><tbody>\n";
    for (const std::string& kind : kinds) {
        out += "<tr><th scope=\"row\">";
        appendHtml(out, kind);
        out += "</th>";
        for (const std::string& place : places) {
            appendCell(out, report, kind, place);
        }
        out += "</tr>\n";
    }
    out += "</tbody></table></div>\n</section>\n";
}

}  // namespace zut::report

/*
 * Builds the whole report as one string in memory and only then writes it. htmlReport emits the
 * head with kStyle embedded and a header with the creation time, program and run count. It then
 * writes one head-of-report block chosen by where the runs went, and one section per run numbered
 * from 1. The matrix and the sections share two conventions: runAnchor ids for links into
 * sections, and the id "pregled" that a section's back link targets. That is why the same `matrix`
 * flag both writes the matrix and turns the back links on.
 */
#include "report/html_report.h"

#include "report/html_matrix.h"
#include "report/html_run_section.h"
#include "report/html_text.h"
#include "report/run_summary.h"
#include "text/whole_file.h"

namespace zut::report {

namespace {

// Colours carry meaning on screen; in print the tags, borders and <del>/<ins> lines carry it.
constexpr const char* kStyle = R"(
:root { --ink: #1d2329; --soft: #5d6975; --line: #d5dbe1; --new: #e3f4e6; --new-ink: #17692c;
  --changed: #fff3d6; --changed-ink: #8a5a00; --refused: #fde4e4; --refused-ink: #a4161a; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", "Segoe UI", Arial, sans-serif; font-size: 14px;
  line-height: 1.4; color: var(--ink); background: #fff; margin: 0 auto; padding: 16px 24px;
  max-width: 1400px; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 18px; margin: 0 0 6px; }
header { border-bottom: 2px solid var(--ink); padding-bottom: 8px; margin-bottom: 16px; }
.meta { color: var(--soft); margin: 0; }
a { color: inherit; }
table { border-collapse: collapse; }
th, td { border: 1px solid var(--line); padding: 4px 8px; vertical-align: top; text-align: left; }
thead th { background: #eef1f4; }
td.num { text-align: right; font-variant-numeric: tabular-nums; }
td.num.new { color: var(--new-ink); font-weight: bold; }
td.num.changed { color: var(--changed-ink); font-weight: bold; }
td.num.refused { color: var(--refused-ink); font-weight: bold; background: var(--refused); }
tr.total th, tr.total td { border-top: 2px solid var(--soft); font-weight: bold; }
.wide { overflow-x: auto; }
section { margin: 0 0 28px; }
table.matrix td.cell { min-width: 150px; }
table.matrix td.cell a { display: block; text-decoration: none; padding: 2px 0; }
table.matrix td.cell a + a { border-top: 1px dashed var(--line); }
table.matrix td.cell a:hover { text-decoration: underline; }
table.matrix td.has-refused { background: var(--refused); border: 2px solid var(--refused-ink); }
table.matrix td.none { background: repeating-linear-gradient(45deg, #fff, #fff 6px, #f3f4f6 6px, #f3f4f6 12px); }
span.new { color: var(--new-ink); font-weight: bold; }
span.changed { color: var(--changed-ink); font-weight: bold; }
span.refused { color: var(--refused-ink); font-weight: bold; }
span.zero { color: var(--soft); }
span.read { display: block; color: var(--soft); font-size: 12px; }
section.run { border-top: 1px solid var(--ink); padding-top: 10px; }
h2 .no { color: var(--soft); }
h2 .where { font-weight: normal; color: var(--soft); }
.badge { font-size: 12px; font-weight: bold; border: 1px solid var(--changed-ink);
  color: var(--changed-ink); background: var(--changed); border-radius: 3px; padding: 1px 6px;
  vertical-align: middle; }
p.title { margin: 0 0 8px; font-style: italic; }
dl.facts { display: grid; grid-template-columns: max-content 1fr; gap: 2px 12px; margin: 0 0 10px; }
dl.facts dt { color: var(--soft); }
dl.facts dd { margin: 0; word-break: break-all; }
table.counts { margin: 0 0 10px; }
summary { cursor: pointer; font-weight: bold; margin: 4px 0; }
.entry, p.note { margin: 3px 0; padding: 3px 8px; border-left: 4px solid var(--line);
  word-break: break-word; break-inside: avoid; }
.line, p.note, table.values td { white-space: pre-wrap; }
.entry.new { border-left-color: var(--new-ink); background: var(--new); }
.entry.changed { border-left-color: var(--changed-ink); background: var(--changed); }
.entry.refused { border-left-color: var(--refused-ink); background: var(--refused); }
p.note { color: var(--soft); }
.tag { display: inline-block; min-width: 78px; font-size: 11px; font-weight: bold;
  text-transform: uppercase; color: var(--soft); }
.entry.new .tag { color: var(--new-ink); }
.entry.changed .tag { color: var(--changed-ink); }
.entry.refused .tag { color: var(--refused-ink); }
table.values { margin: 4px 0 2px 82px; background: #fff; }
table.values th[scope=row] { font-weight: normal; color: var(--soft); }
table.values td { min-width: 120px; max-width: 520px; word-break: break-word; }
del { background: #f9c9c9; color: var(--refused-ink); }
ins { background: #c4ebcc; color: var(--new-ink); text-decoration: none;
  border-bottom: 2px solid var(--new-ink); }
span.empty { color: var(--soft); font-style: italic; }
mark.reason { background: #ffd1d1; color: var(--refused-ink); font-weight: bold; padding: 0 2px; }
.why { margin-top: 2px; }
p.back { margin: 6px 0 0; font-size: 12px; }
@media print {
  body { max-width: none; padding: 0; font-size: 11px; }
  .wide { overflow: visible; }
  a { text-decoration: none; }
  p.back { display: none; }
  h2, summary { break-after: avoid; }
  tr, .entry, p.note { break-inside: avoid; }
  thead { display: table-header-group; }
  summary { list-style: none; }
  del { text-decoration: line-through; }
  ins { text-decoration: underline; }
  @page { size: A4 landscape; margin: 12mm; }
}
)";

// Without a matrix, the runs are listed once at the head, each leading to its section.
void appendRunList(std::string& out, const RunReport& report) {
    // Each row sums the run's tables with totalsOf. The run's number links to the section
    // htmlReport writes later with the same number, so both loops must keep the same order and
    // base.
    out +=
        "<section class=\"list\"><h2>Teki</h2><table><thead><tr><th scope=\"col\">Tek</th>"
        "<th scope=\"col\">Prenos</th><th scope=\"col\">Namestitev</th>"
        "<th scope=\"col\">Novih</th><th scope=\"col\">Popravkov</th>"
        "<th scope=\"col\">Napak</th></tr></thead><tbody>\n";
    for (std::size_t i = 0; i < report.runs.size(); ++i) {
        const RunSection& run = report.runs[i];
        const RunTotals totals = totalsOf(run);
        // i + 1 turns the zero-based index into the run's number, shown and used in the anchor:
        // the third run shows "3." and links to "#tek-3".
        out += "<tr><td><a href=\"#" + runAnchor(i + 1) + "\">" + std::to_string(i + 1) +
               ".</a></td><td>";
        appendHtml(out, run.kind);
        out += "</td><td>";
        appendHtml(out, placeOfRun(run));
        out += "</td><td class=\"num\">" + std::to_string(totals.newRows) +
               "</td><td class=\"num\">" + std::to_string(totals.changedRows) +
               "</td><td class=\"num";
        // Only a refused count above zero gets the "refused" class that colours the cell, so a run
        // with no refusals keeps a plain number. The new and changed cells here stay plain
        // whatever their value.
        out += totals.refused > 0 ? " refused\">" : "\">";
        out += std::to_string(totals.refused) + "</td></tr>\n";
    }
    out += "</tbody></table></section>\n";
}

}  // namespace

std::string htmlReport(const RunReport& report) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"sl\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>ZUT - poročilo prenosa</title>\n<style>";
    // The style constant goes in as it stands, while every value taken from the report below
    // passes through appendHtml.
    out += kStyle;
    out +=
        "</style>\n</head>\n<body>\n<header>\n<h1>ZUT - poročilo prenosa</h1>\n"
        "<p class=\"meta\">Ustvarjeno: ";
    appendHtml(out, report.created);
    out += " · Program: ";
    appendHtml(out, report.program);
    out += " · Tekov: " + std::to_string(report.runs.size()) + "</p>\n</header>\n";
    // Runs at "A" and at "B" get the matrix, and two runs both at "A" get the plain run list. A
    // single run gets neither, since its section is the only one. With no runs,
    // runsInSeveralPlaces returns false and neither block is written.
    const bool matrix = runsInSeveralPlaces(report);
    if (matrix) {
        appendMatrix(out, report);
    } else if (report.runs.size() > 1) {
        appendRunList(out, report);
    }
    // An empty report still yields a complete document: the header says zero runs and this line
    // stands where the sections would be.
    if (report.runs.empty()) {
        out += "<p class=\"none\">V tem poročilu ni tekov.</p>\n";
    }
    // Numbers start at 1 to match runAnchor in the matrix and the run list. The back link to
    // "pregled" is asked for only when the matrix was written, so it never points at an id the
    // page lacks.
    for (std::size_t i = 0; i < report.runs.size(); ++i) {
        appendRunSection(out, report.runs[i], i + 1, matrix);
    }
    out += "</body>\n</html>\n";
    return out;
}

void writeHtmlReport(const RunReport& report, const std::string& path) {
    // htmlReport runs to completion before the file is touched, so a failure while building the
    // text leaves any existing file as it was.
    text::replaceWholeFile(path, htmlReport(report), "Poročila");
}

}  // namespace zut::report

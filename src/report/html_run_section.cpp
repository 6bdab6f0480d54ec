/*
 * Writes one run's section in a fixed order: heading, title, facts, counts table, then the result
 * file's entries. The entries are walked once, and a changed row together with the Value entries
 * after it is drawn as one block. Each old/new pair in that block goes through appendValueCells,
 * which uses differenceOf to split it into a shared beginning, differing middles and a shared end.
 * Every text from the run is escaped through appendHtml; only literal markup and class names are
 * written raw.
 */
#include "report/html_run_section.h"

#include <string_view>

#include "report/html_text.h"
#include "report/run_summary.h"
#include "report/text_difference.h"

namespace zut::report {

namespace {

// The fact's name is a literal from this file and goes in as it is; only its value is escaped.
void appendFact(std::string& out, std::string_view name, const std::string& value) {
    out += "<dt>";
    out += name;
    out += "</dt><dd>";
    appendHtml(out, value);
    out += "</dd>";
}

void appendFacts(std::string& out, const RunSection& run) {
    out += "<dl class=\"facts\">";
    // The installation is shown only when set, while the alias is always listed, even when empty.
    if (!run.installation.empty()) {
        appendFact(out, "Namestitev", run.installation);
    }
    appendFact(out, "Alias", run.alias);
    appendFact(out, "Način", run.checkOnly ? "Samo preverjanje" : "Spremembe zapisane v bazo");
    if (!run.manifestId.empty()) {
        appendFact(out, "Manifest", run.manifestId);
    }
    appendFact(out, "Začetek", run.started);
    appendFact(out, "Konec", run.ended);
    // A run without a result file says "(ni je)" rather than leaving the value blank.
    appendFact(out, "Datoteka z rezultati",
               run.resultFile.empty() ? std::string("(ni je)") : run.resultFile);
    out += "</dl>\n";
}

// The colour class is added only for a nonzero number with a non-null class, so zero stays plain.
// A newRows of 3 gives class "num new", a newRows of 0 just "num", and read passes nullptr so it
// is never coloured.
void appendNumberCell(std::string& out, std::int64_t number, const char* whenNotZero) {
    out += "<td class=\"num";
    if (number != 0 && whenNotZero != nullptr) {
        out += ' ';
        out += whenNotZero;
    }
    out += "\">" + std::to_string(number) + "</td>";
}

void appendCountsRow(std::string& out, const std::string& table, std::int64_t read,
                     std::int64_t newRows, std::int64_t changedRows, std::int64_t refused,
                     bool total) {
    out += total ? "<tr class=\"total\"><th scope=\"row\">" : "<tr><th scope=\"row\">";
    appendHtml(out, table);
    out += "</th>";
    appendNumberCell(out, read, nullptr);
    appendNumberCell(out, newRows, "new");
    appendNumberCell(out, changedRows, "changed");
    appendNumberCell(out, refused, "refused");
    out += "</tr>\n";
}

void appendCounts(std::string& out, const RunSection& run) {
    if (run.counts.empty()) {
        return;
    }
    out +=
        "<table class=\"counts\"><thead><tr><th scope=\"col\">Tabela</th>"
        "<th scope=\"col\">Prebrano</th><th scope=\"col\">Novih</th>"
        "<th scope=\"col\">Popravkov</th><th scope=\"col\">Napak</th></tr></thead><tbody>\n";
    for (const TableCounts& counts : run.counts) {
        appendCountsRow(out, counts.table, counts.read, counts.newRows, counts.changedRows,
                        counts.refused, false);
    }
    // The "Skupaj" row appears only over two or more tables; with one table it would only repeat
    // that table's row.
    if (run.counts.size() > 1) {
        const RunTotals totals = totalsOf(run);
        appendCountsRow(out, "Skupaj", totals.read, totals.newRows, totals.changedRows,
                        totals.refused, true);
    }
    out += "</tbody></table>\n";
}

// Opens the entry's div and its line span and leaves both open, so the caller writes the line and
// must close "</span></div>" itself. The tag word comes out in lower case and the style turns it
// to capitals.
void appendTagged(std::string& out, std::string_view cssClass, const ReportEntry& entry) {
    out += "<div class=\"entry ";
    out += cssClass;
    out += "\"><span class=\"tag\">";
    out += entryKindWord(entry.kind);
    out += "</span> <span class=\"line\">";
}

// The refusal's line with its reason marked where the line holds it, else the reason below.
void appendRefused(std::string& out, const ReportEntry& entry) {
    appendTagged(out, "refused", entry);
    // rfind takes the last place the reason occurs in the line. An empty reason is kept out of the
    // search, because rfind of an empty string succeeds at the line's end.
    const std::size_t at =
        entry.reason.empty() ? std::string::npos : entry.text.rfind(entry.reason);
    if (at == std::string::npos) {
        appendHtml(out, entry.text);
        out += "</span>";
        if (!entry.reason.empty()) {
            out += "<div class=\"why\">Razlog: <mark class=\"reason\">";
            appendHtml(out, entry.reason);
            out += "</mark></div>";
        }
    } else {
        // Example: the text "NAPAKA(901): šifra obstaja" with that reason gives at 13, so the line
        // prints "NAPAKA(901): ", then the marked reason, then an empty rest.
        const std::string_view text = entry.text;
        appendHtml(out, text.substr(0, at));
        out += "<mark class=\"reason\">";
        appendHtml(out, entry.reason);
        out += "</mark>";
        appendHtml(out, text.substr(at + entry.reason.size()));
        out += "</span>";
    }
    out += "</div>\n";
}

void appendValueRow(std::string& out, const ReportEntry& entry) {
    if (entry.field.empty() && entry.oldValue.empty() && entry.newValue.empty()) {
        // A value line the result file gave without its parts: shown as it stands.
        out += "<tr><td colspan=\"3\">";
        appendHtml(out, entry.text);
        out += "</td></tr>\n";
        return;
    }
    out += "<tr><th scope=\"row\">";
    appendHtml(out, entry.field);
    out += "</th>";
    appendValueCells(out, entry.oldValue, entry.newValue);
    out += "</tr>\n";
}

// The changed row (when there is one) and the values that follow it; returns the index of the
// first entry after them.
std::size_t appendChanged(std::string& out, const std::vector<ReportEntry>& entries,
                          std::size_t at) {
    // Expects `at` to be a valid index. It handles both a ChangedRow and a Value with no changed
    // row before it; the latter gets the coloured block without a tag. Example: entries POPR,
    // Value, Value, NOVO with at 0 write one block with a two-row table and return 3.
    out += "<div class=\"entry changed\">";
    if (entries[at].kind == EntryKind::ChangedRow) {
        out += "<span class=\"tag\">popravek</span> <span class=\"line\">";
        appendHtml(out, entries[at].text);
        out += "</span>";
        ++at;
    }
    // A changed row with no values after it gets no values table.
    if (at < entries.size() && entries[at].kind == EntryKind::Value) {
        out +=
            "<table class=\"values\"><thead><tr><th scope=\"col\">Polje</th>"
            "<th scope=\"col\">Staro</th><th scope=\"col\">Novo</th></tr></thead><tbody>\n";
        for (; at < entries.size() && entries[at].kind == EntryKind::Value; ++at) {
            appendValueRow(out, entries[at]);
        }
        out += "</tbody></table>";
    }
    out += "</div>\n";
    return at;
}

void appendEntries(std::string& out, const std::vector<ReportEntry>& entries) {
    if (entries.empty()) {
        out += "<p class=\"none\">Datoteka z rezultati nima vrstic.</p>\n";
        return;
    }
    // The count in the summary covers every entry, values and notes included, not only rows.
    out += "<details open><summary>Vrstice rezultata (" + std::to_string(entries.size()) +
           ")</summary>\n<div class=\"entries\">\n";
    for (std::size_t at = 0; at < entries.size();) {
        const ReportEntry& entry = entries[at];
        switch (entry.kind) {
            case EntryKind::ChangedRow:
            // appendChanged has already moved past at least the current entry, so `continue` skips
            // the ++at below and the loop cannot stall.
            case EntryKind::Value: at = appendChanged(out, entries, at); continue;
            case EntryKind::NewRow:
                appendTagged(out, "new", entry);
                appendHtml(out, entry.text);
                out += "</span></div>\n";
                break;
            case EntryKind::Refused: appendRefused(out, entry); break;
            case EntryKind::Note:
                out += "<p class=\"note\">";
                appendHtml(out, entry.text);
                out += "</p>\n";
                break;
        }
        ++at;
    }
    out += "</div>\n</details>\n";
}

// The prefix and suffix are the shared parts. A non-empty middle is wrapped in the given element,
// and an empty one adds no element at all.
void appendMarked(std::string& out, const TextDifference& difference, std::string_view middle,
                  std::string_view element) {
    appendHtml(out, difference.prefix);
    if (!middle.empty()) {
        out += '<';
        out += element;
        out += '>';
        appendHtml(out, middle);
        out += "</";
        out += element;
        out += '>';
    }
    appendHtml(out, difference.suffix);
}

}  // namespace

// One differenceOf serves both cells. Old "Ljubljana" and new "Ljubljana 1" give prefix
// "Ljubljana", an empty old middle and a new middle " 1". The old cell then shows plain text and
// the new cell "Ljubljana<ins> 1</ins>".
void appendValueCells(std::string& out, const std::string& oldValue, const std::string& newValue) {
    const TextDifference difference = differenceOf(oldValue, newValue);
    const auto cell = [&out, &difference](std::string_view cssClass, const std::string& value,
                                          std::string_view middle, std::string_view element) {
        out += "<td class=\"";
        out += cssClass;
        out += "\">";
        if (value.empty()) {
            out += "<span class=\"empty\">prazno</span>";
        } else {
            appendMarked(out, difference, middle, element);
        }
        out += "</td>";
    };
    cell("old", oldValue, difference.oldMiddle, "del");
    cell("new", newValue, difference.newMiddle, "ins");
}

// The section's id, runAnchor(number), is the target of links from the matrix and the run list.
// The badge repeats the check-only fact in the heading.
void appendRunSection(std::string& out, const RunSection& run, std::size_t number,
                      bool linkToMatrix) {
    out += "<section class=\"run\" id=\"" + runAnchor(number) + "\">\n<h2><span class=\"no\">" +
           std::to_string(number) + ".</span> ";
    appendHtml(out, run.kind);
    out += " <span class=\"where\">";
    appendHtml(out, placeOfRun(run));
    out += "</span>";
    if (run.checkOnly) {
        out += " <span class=\"badge\">Samo preverjanje</span>";
    }
    out += "</h2>\n";
    if (!run.title.empty()) {
        out += "<p class=\"title\">";
        appendHtml(out, run.title);
        out += "</p>\n";
    }
    appendFacts(out, run);
    appendCounts(out, run);
    appendEntries(out, run.entries);
    if (linkToMatrix) {
        out += "<p class=\"back\"><a href=\"#pregled\">Nazaj na pregled</a></p>\n";
    }
    out += "</section>\n";
}

}  // namespace zut::report

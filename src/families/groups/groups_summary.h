// The summary of the groups refresh: a fixed-layout table of the ten tables' counters that
// closes napGrupe.txt and makes the run's log entry.
#pragma once

#include <string>
#include <vector>

namespace zut::families {

// The counters of one table, by the label of its summary line ("GRUPE      "; the codes'
// "HC-ji      \t" carries a second TAB).
struct SummaryRow {
    std::string label;
    long long vseh = 0;
    long long novih = 0;
    long long popr = 0;
    long long napak = 0;
};

// How a family lays its summary out.
struct SummaryLayout {
    std::string header;           // after the 16 blanks
    std::size_t dashes = 0;       // the rule's length
    bool zeroErrorsShown = true;  // a napak of 0 written "0", else left empty
};

// A line break; then, each after 16 blanks and ended by CR LF: the header, the dashes and a
// line per row: label, TAB, vseh, TAB, novih, TAB, popr, TAB, napak.
std::string summaryTable(const SummaryLayout& layout, const std::vector<SummaryRow>& rows);

// A line break; then, each after 16 blanks and ended by a line break, the header, 94 dashes
// and a line per row: label, TAB, vseh, TAB, novih, TAB, popr, TAB, napak (empty when 0). Line
// breaks are CR LF.
std::string groupsSummary(const std::vector<SummaryRow>& rows);

// A text cut at its CR LF line breaks; a final break ends the last line.
std::vector<std::string> summaryLines(const std::string& text);

}  // namespace zut::families

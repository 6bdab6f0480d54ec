// The argument texts of the script commands REFRESH, PREPARE and SQL, taken apart: the
// comma-separated item lists, the general table with its filter in double quotes, and the SQL
// statement between its two delimiters.
//
// Lengths count characters, as in the parser (script/command_parser.h). Nothing here throws
// except std::bad_alloc.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zut::script {

// The items of a REFRESH list, in order, each trimmed. A "," is appended when the list does
// not end with one; each item is the text before the next ",", and of what follows it only
// 100 characters are kept. A rest that has lost its last "," to that cut is taken as the last
// item (it is usually a cut name, which then fails visibly), and what the cut dropped is kept
// in cutOff, so the runner can say that the list did not run as written.
// Empty items are kept as the list gives them: "SKS,,OBR" has three items and an empty list
// has one empty item.
struct RefreshItems {
    std::vector<std::string> items;
    std::string cutOff;  // the text the 100-character cut dropped, trimmed; empty when none
};
RefreshItems refreshItems(std::string list);

// A general table to export and the filter of its rows.
struct GeneralExportItem {
    std::string tableName;
    std::string filter;  // empty: all rows
    // The filter's opening double quote has no closing one within 500 characters: the table
    // is exported without a filter, which the runner reports.
    bool filterUnclosed = false;
    // Text after the closing quote, trimmed (a second item there is never run); usually empty.
    std::string afterFilter;
};

struct PrepareItem {
    std::string item;           // as the list gives it, compared with SKS, OBR, GRUPE, ...
    GeneralExportItem general;  // the item taken as a general table: splitGeneralExportItem(item)
};

// The items of a PREPARE list. A list that contains a double quote is one item as it stands
// (a table with its filter), so a second item on that line becomes part of the table name or
// is lost after the filter. Otherwise the list is split like a REFRESH list: "," appended when
// missing, trimmed items, 100 characters kept after each ",", a rest without "," is the last
// item, and what the cut dropped is in cutOff.
struct PrepareItems {
    std::vector<PrepareItem> items;
    std::string cutOff;
};
PrepareItems prepareItems(std::string list);

// Splits a general export item: the table name is the trimmed text before the first double
// quote; the filter is the text after it, at most 500 characters, up to the next double quote,
// trimmed, and empty when no closing quote stands within those 500 characters. Case is kept.
// An item without a double quote is the trimmed table name with no filter.
GeneralExportItem splitGeneralExportItem(std::string_view item);

// The statement of an SQL command: its argument without the first and the last character (the
// delimiters, usually double quotes or apostrophes). An argument shorter than 2 characters
// gives an empty statement.
std::string sqlStatementOf(std::string_view argument);

}  // namespace zut::script

/*
 * Turns one result line into an entry. The leading word picks the kind, then a table number in
 * brackets right after the word and the text after the first colon fill the entry. A line with
 * none of the words stays a note with only its text, and a line with the word but no colon also
 * becomes a note.
 */
#include "report/result_line_entry.h"

#include <string_view>

namespace zut::report {
namespace {

bool startsWith(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word;
}

std::string trimmed(std::string_view text) {
    // Only spaces are trimmed, and an all-space rest gives an empty key.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// "POPR(901): 12  7" gives "901"; a line without brackets after its word gives nothing.
std::string tableInBrackets(std::string_view line, std::size_t wordSize) {
    // The bracket must follow the word at once; without a closing bracket the table stays empty.
    if (line.size() <= wordSize || line[wordSize] != '(') {
        return {};
    }
    const std::size_t close = line.find(')', wordSize);
    return close == std::string_view::npos
               ? std::string{}
               : std::string(line.substr(wordSize + 1, close - wordSize - 1));
}

}  // namespace

ReportEntry entryOfLine(const std::string& line) {
    ReportEntry entry;
    entry.text = line;
    std::size_t word = 0;
    if (startsWith(line, "NOVO")) {
        entry.kind = EntryKind::NewRow;
        word = 4;
    } else if (startsWith(line, "POPR")) {
        entry.kind = EntryKind::ChangedRow;
        word = 4;
    } else if (startsWith(line, "NAPAKA")) {
        entry.kind = EntryKind::Refused;
        word = 6;
    } else {
        return entry;
    }
    const std::size_t colon = line.find(':', word);
    if (colon == std::string::npos) {
        entry.kind = EntryKind::Note;
        return entry;
    }
    entry.table = tableInBrackets(line, word);
    // Example: "POPR(901): 12  7" gives table "901" and key "12  7", with its inner spaces kept.
    // For NAPAKA the same rest becomes the reason instead.
    const std::string rest = trimmed(std::string_view(line).substr(colon + 1));
    if (entry.kind == EntryKind::Refused) {
        entry.reason = rest;
    } else {
        entry.key = rest;
    }
    return entry;
}

ReportEntry valueEntry(const std::string& line, const std::string& field,
                       const std::string& oldValue, const std::string& newValue) {
    ReportEntry entry;
    entry.kind = EntryKind::Value;
    entry.text = line;
    entry.field = field;
    entry.oldValue = oldValue;
    entry.newValue = newValue;
    return entry;
}

}  // namespace zut::report

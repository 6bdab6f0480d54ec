// Reading back the CSV the report writes (and any CSV of the same form): an optional UTF-8 byte
// order mark, ';' between fields, records ending in CR LF or LF, fields in double quotes that
// may hold ';', doubled quotes and line ends. Strict: a quote that is never closed, text after
// a closing quote, a quote inside an unquoted field or a lone CR is refused, not guessed at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zut::report {

// The records in order, each its fields; the header is the first record. A line end after the
// last record ends it (no empty record follows); an empty line is a record of one empty field.
// ZutError (DamagedInput) naming `file` (may be empty) and the line where the damage begins.
std::vector<std::vector<std::string>> readCsv(std::string_view text, const std::string& file = {});

}  // namespace zut::report

// DBF definition lines: the text form of one field to be created, NAME=TLEN,DEC
// (NAZIV=C40, CENA=N12,2, DATUM=D, OPIS=M). Parsing never fails: every text gives a field,
// with the clamps that keep it a valid dBASE III field.
#pragma once

#include <string>
#include <string_view>

namespace zut::dbf {

struct FieldDefinition {
    std::string name;  // upper-cased (a-z), at most 10 bytes
    char type = 'C';   // C N D L M
    int length = 10;   // 1..255 (fixed for D L M, at most 18 for N)
    int decimals = 0;  // 0 but for N: at most length - 2
};

// The field of definition line number `index` (0-based). A line without '=' names its field
// FIELD + index and is all definition.
FieldDefinition parseDefinitionLine(std::string_view line, int index);

// The name the engine stores for a field named `name`: trimmed, a-z in capitals, cut to 10
// bytes. Two names that give the same stored name are one field of the file.
std::string storedFieldName(std::string_view name);

// Whole-number text as Delphi's StrToIntDef reads it: optional sign and decimal digits,
// nothing else; `fallback` when it is not such a number or does not fit an int.
int intOrDefault(std::string_view text, int fallback);

}  // namespace zut::dbf

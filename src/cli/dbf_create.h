// `zut-tool dbf create FILE DEFINITION... [--force]`: a new empty table from definition lines
// (NAZIV=C40 CENA=N12,2 DATUM=D OPIS=M; dbf/field_definition.h has the rules).
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zut::cli {

// Creates the table `file` (with its memo file when a field is a memo) and prints its name
// and its fields as the table now holds them, one definition line each.
// Throws InputError before touching any file when there are more than 128 definitions, when
// one names no field, names a field twice or holds a character Windows-1250 cannot hold, or
// when the table (or the memo file it needs) exists and `replace` is false; and
// dbf::EXBaseException, touching no file either, when the record would pass 4800 bytes.
// Throws InputError when the files cannot be written (a table being replaced may then be
// left empty).
void createTable(const std::string& file, std::span<const std::string> definitions, bool replace,
                 std::ostream& out);

}  // namespace zut::cli

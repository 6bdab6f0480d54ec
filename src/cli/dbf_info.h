// `zut-tool dbf info FILE`: what the header of a table says, and one line per field.
#pragma once

#include <ostream>
#include <string>

namespace zut::cli {

// Prints the header (version byte, last update, record count, header and record length,
// memo file) and the fields (number, name, type, length, decimals) of the table `file`.
// Leaves the file as it was. Throws dbf::EXBaseException when it cannot be opened.
void printTableInfo(const std::string& file, std::ostream& out);

}  // namespace zut::cli

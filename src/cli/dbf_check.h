// `zut-tool dbf check FILE`: whether a table reads back whole, as after a run that was killed
// while writing it.
#pragma once

#include <ostream>
#include <string>

namespace zut::cli {

// Opens the table `file` (a sound header, no more records counted than the file holds), reads
// its memo file through, and compares the records the file holds with the header's count: the
// file must end right after the counted records, or one end-of-file byte (0x1A) after them.
// Prints one line with both counts; throws InputError (DamagedInput) when they differ and
// dbf::EXBaseException when the table or its memo file is damaged.
void checkTable(const std::string& file, std::ostream& out);

}  // namespace zut::cli

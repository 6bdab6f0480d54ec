// `zut-tool dbf dump FILE [--csv]`: every record of a table as UTF-8 text, one per line,
// after a line of field names (record_line_format.h describes both forms).
#pragma once

#include <ostream>
#include <string>

namespace zut::cli {

enum class DumpFormat { Plain, Csv };

// Writes the field names and then every record of the table `file`, deleted ones included
// and marked "*". Memo fields show their memo text; number fields lose their leading blanks,
// other fields their trailing ones (the padding the file format adds). Leaves the file as it
// was. Throws dbf::EXBaseException when it cannot be opened or read, and error 62 before
// writing anything when its memo file is damaged (dbf/memo_check.h).
void dumpTable(const std::string& file, DumpFormat format, std::ostream& out);

}  // namespace zut::cli

// `zut-tool dbf append FILE NAME=VALUE...`: one new record in a table.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zut::cli {

// Appends one record to the table `file`, with the given fields set and the others blank,
// and prints its number. Values are UTF-8 and are stored in Windows-1250; a memo field's
// value goes to the memo file. Field names match without regard to a-z case.
// Throws UsageError when an argument is not NAME=VALUE. Throws InputError, appending
// nothing, when a field does not exist or is given twice, when a value holds a character
// Windows-1250 cannot hold, when a value is longer than its field (the engine would cut it),
// when a memo text holds U+001A (the end mark of memo texts) or the table has no memo file.
// Throws dbf::EXBaseException when the table cannot be opened or written.
void appendRecord(const std::string& file, std::span<const std::string> assignments,
                  std::ostream& out);

}  // namespace zut::cli

// The run's text files (logs, result files) are written by the text library's writer; the
// name TextFile stays for the run log's users.
#pragma once

#include <string>
#include <string_view>

#include "text/text_file_writer.h"

namespace zut::runlog {

using TextFile = text::TextFileWriter;

// A path text of the program (a directory ends with '\' or '/', either accepted) as a path
// of this machine, each existing component found whatever its case (text::resolvePathCase).
std::string nativeDirectory(std::string_view directory);

}  // namespace zut::runlog

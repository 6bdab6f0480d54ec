// The date of the running program's file, as the window caption shows it: DD.MM.YYYY.
#pragma once

#include <string>

namespace zut::cli {

// Empty when the file's date cannot be read.
std::string executableDate();

}  // namespace zut::cli

// The two line forms of `zut-tool dbf dump`. Values are UTF-8; every record is one line.
//
// Plain: a one-character first column (the deletion flag), a space, then the values joined
// with " | ". Control characters inside a value would break the line or hide in it, so they
// are written as \r \n \t or \xHH, and a backslash as \\; nothing else is changed.
//
// CSV (RFC 4180): the first column, then the values, separated by commas; a value with a
// comma, a double quote, CR or LF is put in double quotes with its quotes doubled. CR and LF
// stay as they are inside the quotes, so a record may span several physical lines.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zut::cli {

std::string plainRecordLine(char firstColumn, std::span<const std::string> values);

std::string csvRecordLine(std::string_view firstColumn, std::span<const std::string> values);

}  // namespace zut::cli

/*
 * Builds the plain and CSV lines for dump. plainRecordLine writes the flag column and a space,
 * then escapes each value with appendEscaped between " | " separators. csvRecordLine runs the flag
 * column and every value through appendCsvField, quoting only where needed.
 */
#include "cli/record_line_format.h"

#include <cstdio>

namespace zut::cli {
namespace {

void appendEscaped(std::string& line, std::string_view value) {
    for (const char c : value) {
        switch (c) {
            case '\\': line += "\\\\"; break;
            case '\r': line += "\\r"; break;
            case '\n': line += "\\n"; break;
            case '\t': line += "\\t"; break;
            default:
                // The cast is needed because char may be signed. Bytes 0x80 and above, the parts
                // of UTF-8 characters, pass unchanged, while byte 0x1B becomes "\x1B".
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                    line += hex;
                } else {
                    line += c;
                }
        }
    }
}

void appendCsvField(std::string& line, std::string_view value) {
    // A value with none of these characters, the empty value included, is written bare. a"b
    // becomes "a""b", and a,b becomes "a,b".
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += value;
        return;
    }
    line += '"';
    for (const char c : value) {
        if (c == '"') {
            line += '"';
        }
        line += c;
    }
    line += '"';
}

}  // namespace

std::string plainRecordLine(char firstColumn, std::span<const std::string> values) {
    std::string line(1, firstColumn);
    line += ' ';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            line += " | ";
        }
        appendEscaped(line, values[i]);
    }
    return line;
}

std::string csvRecordLine(std::string_view firstColumn, std::span<const std::string> values) {
    std::string line;
    // The flag column follows the same quoting rules; an empty flag leaves the line starting with
    // the comma.
    appendCsvField(line, firstColumn);
    for (const std::string& value : values) {
        line += ',';
        appendCsvField(line, value);
    }
    return line;
}

}  // namespace zut::cli

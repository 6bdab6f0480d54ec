// Upper-casing as the information system does it: only the letters a to z change. Letters
// such as č or ž keep their case, in UTF-8 and in Windows-1250 text alike.
#pragma once

#include <string>
#include <string_view>

namespace zut::text {

inline char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string_view text);

// Whether two texts are equal when a-z and A-Z are taken as the same letters.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace zut::text

// How a scrambled password (15 code units of any 16-bit value) is written into MONITOR.INI,
// which is Windows-1250 text. When every code unit is a printable Windows-1250 character and
// the value has no blank at either end, it is written as it is, as the program has always
// written it, so values written by other installations read right. Otherwise it is written
// as "~x" followed by four hexadecimal digits per code unit ("~x0041FFFE..."): 62 characters,
// which no value written as it is can be, since those have at most 15.
#pragma once

#include <string>
#include <string_view>

namespace zut::login {

std::string encodeStoredPassword(const std::u16string& scrambled);
std::u16string decodeStoredPassword(std::string_view stored);

// UTF-8 <-> UTF-16. Malformed UTF-8 becomes U+FFFD; lone surrogates become U+FFFD in UTF-8.
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(const std::u16string& utf16);

}  // namespace zut::login

// Conversion between the program's UTF-8 text and the 8-bit Windows-1250 text of every file
// the program exchanges (DBF and DBT files, logs, result files, settings, scripts).
//
// The conversion is a fixed table, independent of the process locale. Decoding never fails:
// the five byte values that Windows-1250 leaves undefined (0x81 0x83 0x88 0x90 0x98) decode
// to the control characters of the same number, so every byte string survives a round trip.
// Encoding replaces every character that Windows-1250 cannot hold (and every byte of
// malformed UTF-8) with '?', and lists each such character so the caller can count and
// report it instead of losing it silently.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zut::text {

// U+FFFD stands in the list for a byte of malformed UTF-8.
inline constexpr char32_t kMalformedUtf8 = 0xFFFD;

struct Cp1250Text {
    std::string bytes;                 // the Windows-1250 text, '?' where a character did not fit
    std::vector<char32_t> unmappable;  // every character that did not fit, in order of appearance

    bool complete() const { return unmappable.empty(); }
};

// UTF-8 -> Windows-1250. Never throws.
Cp1250Text toCp1250(std::string_view utf8);

// Windows-1250 -> UTF-8. Never throws; every byte has a character.
std::string fromCp1250(std::string_view bytes);

// The Unicode character of one Windows-1250 byte.
char32_t cp1250ToUnicode(unsigned char byte);

// The Windows-1250 byte of one character, or -1 when Windows-1250 cannot hold it.
int unicodeToCp1250(char32_t ch);

// Appends one character as UTF-8.
void appendUtf8(std::string& out, char32_t ch);

// "U+010D" style name of a character, for messages about characters that did not fit.
std::string codePointName(char32_t ch);

}  // namespace zut::text

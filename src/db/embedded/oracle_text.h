// Oracle's character functions on UTF-8 text: they count characters, not bytes, and change
// the case of Slovenian and other European letters, which SQLite's own upper, lower,
// substr and length do not all do. The SQL functions of oracle_functions.cpp call these.
//
// Text need not be well-formed UTF-8: a byte that starts no valid character counts as one
// character and is passed through unchanged. Returned views point into the argument.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zut::db::embedded {

// The number of characters of the text.
std::size_t characterCount(std::string_view text);

// Oracle's substr: characters from position (1 is the first; 0 counts as 1; a negative
// position counts back from the end) on, at most length of them (to the end without a
// length). Empty when the position lies outside the text or length is below 1, which
// Oracle reports as NULL.
std::string_view substringOfCharacters(std::string_view text, std::int64_t position,
                                       std::optional<std::int64_t> length);

// Capitals and small letters of ASCII, Latin-1 Supplement, Latin Extended-A, Greek and
// Cyrillic (č -> Č, é -> É, ж -> Ж); every other character stays as it is.
std::string upperCharacters(std::string_view text);
std::string lowerCharacters(std::string_view text);

// Oracle's ltrim and rtrim: removes from the chosen ends every character that occurs in
// the set.
std::string_view trimCharacters(std::string_view text, std::string_view set, bool left, bool right);

}  // namespace zut::db::embedded

#include "report/text_difference.h"

#include <algorithm>

namespace zut::report {

namespace {

// A byte 10xxxxxx continues a character begun before it.
bool continuesCharacter(std::string_view text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

}  // namespace

TextDifference differenceOf(std::string_view oldText, std::string_view newText) {
    const std::size_t shorter = std::min(oldText.size(), newText.size());
    std::size_t prefix = 0;
    while (prefix < shorter && oldText[prefix] == newText[prefix]) {
        ++prefix;
    }
    // "č" and "ć" share their first byte: step back to the start of the character that differs.
    while (prefix > 0 &&
           (continuesCharacter(oldText, prefix) || continuesCharacter(newText, prefix))) {
        --prefix;
    }
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix]) {
        ++suffix;
    }
    // The common end is the same bytes in both texts: it must begin at a character's start.
    while (suffix > 0 && continuesCharacter(oldText, oldText.size() - suffix)) {
        --suffix;
    }
    TextDifference difference;
    difference.prefix = oldText.substr(0, prefix);
    difference.oldMiddle = oldText.substr(prefix, oldText.size() - prefix - suffix);
    difference.newMiddle = newText.substr(prefix, newText.size() - prefix - suffix);
    difference.suffix = oldText.substr(oldText.size() - suffix);
    return difference;
}

}  // namespace zut::report

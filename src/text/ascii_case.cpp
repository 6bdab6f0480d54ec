/*
 * Applies the one-character upperAscii to whole strings; bytes outside a to z pass unchanged.
 */
#include "text/ascii_case.h"

#include <algorithm>

namespace zut::text {

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = upperAscii(c);
    }
    return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Different sizes are unequal without comparing letters.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upperAscii(x) == upperAscii(y);
           });
}

}  // namespace zut::text

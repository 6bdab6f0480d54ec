#include "db/schema_substitution.h"

#include <algorithm>

#include "text/ascii_case.h"

namespace zut::db {
namespace {

// Texts longer than this after a match are cut there, as the program has always done.
constexpr std::size_t kMaxRest = 900000;

// A line break or tab counts as a space: a name at the start of a line of a multi-line text
// must get the installation's schema like any other, or the statement would run against
// another installation's tables.
bool replacesAfter(char c) {
    return c == '*' || c == '.' || c == ' ' || c == '(' || c == '=' || c == ',' || c == '<' ||
           c == '>' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::string zamenjajShemo(std::string_view niz, std::string_view vzorec,
                          std::string_view zamenjava) {
    const std::string pattern = text::upperAscii(vzorec);
    std::string result;
    std::string rest(niz);
    if (pattern.empty()) {
        return rest;
    }
    for (;;) {
        const std::string upper = text::upperAscii(rest);
        const auto at = upper.find(pattern);
        if (at == std::string::npos) {
            result += rest;
            return result;
        }
        if (at > 0 && replacesAfter(rest[at - 1])) {
            result.append(rest, 0, at);
            result += zamenjava;
        } else {
            result.append(rest, 0, at + pattern.size());
        }
        rest = rest.substr(at + pattern.size(), kMaxRest);
    }
}

std::string zamenjave(std::string_view niz, std::string_view tip, const SchemaUsers& users) {
    if (tip == "SQL") {
        const std::string first = zamenjajShemo(niz, "VORK.", users.currUserAsVork + ".");
        return zamenjajShemo(first, "PELKOR.", users.currUserAsPelkor + ".");
    }
    const std::string first = zamenjajShemo(niz, "VORK ", users.currUserAsVork + " ");
    return zamenjajShemo(first, "PELKOR ", users.currUserAsPelkor + " ");
}

std::string sqlLiteral(std::string_view value) {
    std::string out = "'";
    for (const char c : value) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

}  // namespace zut::db

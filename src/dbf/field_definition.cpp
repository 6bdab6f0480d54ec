/*
 * Turns one text line of a field definition, such as "NAME=C30" or "N10,2", into a FieldDefinition
 * with a name, type letter, length and decimals. The line splits at its first '=' into name and
 * definition; a line without '=' gets the name FIELD followed by its index. Lengths and decimals
 * that do not parse fall back to defaults, and are then clamped to what each type allows.
 */
#include "dbf/field_definition.h"

#include <algorithm>
#include <charconv>

#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::dbf {

// Parses the whole text as an int or returns fallback. A leading '+' is dropped by hand because
// from_chars rejects it, and "+-5" is refused so the sign is not taken twice; trailing characters,
// as in "12a", also give the fallback.
int intOrDefault(std::string_view text, int fallback) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return fallback;
        }
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return fallback;
    }
    return value;
}

std::string storedFieldName(std::string_view name) {
    // Trimmed, upper-cased and cut to 10 characters: " kupec_naziv " gives "KUPEC_NAZI".
    return text::upperAscii(text::trim(name)).substr(0, 10);
}

FieldDefinition parseDefinitionLine(std::string_view line, int index) {
    FieldDefinition field;
    std::string_view nameText;
    std::string_view definitionText;
    const auto eq = line.find('=');
    std::string generatedName;
    if (eq == std::string_view::npos) {
        generatedName = "FIELD" + std::to_string(index);
        nameText = generatedName;
        definitionText = line;
    } else {
        nameText = line.substr(0, eq);
        definitionText = line.substr(eq + 1);
    }
    field.name = storedFieldName(nameText);

    // The definition always ends in a space, so that an empty one still has a first
    // character to test for a type letter.
    std::string definition = std::string(text::trim(definitionText)) + " ";
    // A leading C, N, D, L or M, in either case, is taken as the type and removed; otherwise the
    // type keeps its default and the whole text is read as the length.
    const char first = text::upperAscii(definition.front());
    if (first == 'C' || first == 'N' || first == 'D' || first == 'L' || first == 'M') {
        field.type = first;
        definition.erase(0, 1);
    }
    std::string_view rest = definition;
    const auto comma = rest.find(',');
    std::string_view lengthText = text::trim(rest.substr(0, comma));
    std::string_view decimalsText = comma == std::string_view::npos
                                        ? std::string_view("0")
                                        : text::trim(rest.substr(comma + 1));
    // An empty length gives 10 and an unreadable one gives 8: "C" gives 10, "Cabc" gives 8.
    field.length = lengthText.empty() ? 10 : intOrDefault(lengthText, 8);
    field.decimals = decimalsText.empty() ? 0 : intOrDefault(decimalsText, 0);

    // Clamped to 1..255 before the type rules; negative decimals become 0.
    field.length = std::clamp(field.length, 1, 255);
    field.decimals = std::max(field.decimals, 0);
    switch (field.type) {
        case 'D':
            field.length = 8;
            field.decimals = 0;
            break;
        case 'L':
            field.length = 1;
            field.decimals = 0;
            break;
        case 'M':
            field.length = 10;
            field.decimals = 0;
            break;
        case 'N':
            field.length = std::min(field.length, 18);
            // Numbers are at most 18 wide, and their decimals at most the length minus 2: N10,9
            // gets 8 decimals, and a width below 3 allows none.
            field.decimals = field.length < 3 ? 0 : std::min(field.decimals, field.length - 2);
            break;
        // Any other type, C included, keeps its clamped length and loses its decimals.
        default: field.decimals = 0; break;
    }
    return field;
}

}  // namespace zut::dbf

/*
 * Turns cell text into values the way the runtime reads it, and binds those values to statement
 * variables. numberValue parses the whole text, allowing only a leading '+', and throws
 * UnreadableValue otherwise; integerValue and floatValue build on it. deklarirajTip declares a
 * variable's code from the type word, and nastaviVrednost then sets its value: numbers are parsed,
 * an empty number or DATE is bound as an empty db::Value, and any other type is cut to `length`
 * characters and optionally padded with blanks.
 */
#include "general/value_binding.h"

#include <algorithm>
#include <charconv>

#include "text/trim.h"

namespace zut::general {
namespace {

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the two-byte "Č"
        // counts as one character.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// A number as the runtime reads one: the whole text, an optional '+' in front, nothing else.
template <typename Number>
Number numberValue(std::string_view text, const char* kind) {
    Number value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    // end != last refuses trailing text such as "12a"; from_chars skips no blanks, so " 12" is
    // refused as well.
    if (text.empty() || error != std::errc() || end != last) {
        throw UnreadableValue("'" + std::string(text) + "' is not a valid " + kind + " value", "",
                              std::string(text));
    }
    return value;
}

double floatValue(std::string_view text) {
    std::string normal(text);
    for (char& c : normal) {
        if (c == ',') {
            c = '.';  // either decimal separator is read
        }
    }
    try {
        return numberValue<double>(normal, "floating point");
    } catch (const UnreadableValue&) {
        // Rethrows with the caller's text, so the message shows "1,5" rather than the normalised
        // "1.5".
        throw UnreadableValue("'" + std::string(text) + "' is not a valid floating point value", "",
                              std::string(text));
    }
}

}  // namespace

bool typeIn(std::string_view type, std::string_view list) {
    // Matching is by substring, so "CHAR" matches "CHAR,VARCHAR2", and so does "VARCHAR".
    return !type.empty() && list.find(type) != std::string_view::npos;
}

std::int64_t integerValue(std::string_view text) {
    return numberValue<std::int64_t>(text, "integer");
}

std::string firstCharacters(const std::string& text, int count) {
    std::size_t at = 0;
    // Stops at the lead byte of character count + 1: "ŠOLA" with count 2 keeps the 3 bytes of
    // "ŠO". A count of 0 gives "", and a negative count keeps the whole text.
    for (int seen = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            if (seen == count) {
                break;
            }
            ++seen;
        }
    }
    return text.substr(0, at);
}

// The whole length, as a CHAR column holds the value: a key bound with fewer blanks than the
// column has is never found where the comparison counts the blanks.
std::string dopolniNiz(const std::string& value, int length, std::string_view type) {
    // Any type starting with VARCHAR, VARCHAR2 included, is bound without padding.
    if (type.substr(0, 7) == "VARCHAR") {
        return value;
    }
    const auto have = static_cast<int>(characterCount(value));
    // "AB" with length 5 becomes "AB   "; a longer value is left unchanged.
    return value + std::string(static_cast<std::size_t>(std::max(length - have, 0)), ' ');
}

bool deklarirajTip(db::TOracleStatement& statement, const std::string& name,
                   std::string_view type) {
    int code = 0;
    if (typeIn(type, "CHAR,VARCHAR2")) {
        code = 5;
    }
    if (typeIn(type, "INTEGER")) {
        code = 3;
    }
    if (typeIn(type, "NUMBER")) {
        code = 4;
    }
    if (type == "DATE") {
        code = 5;
    }
    if (typeIn(type, "CLOB,BLOB")) {
        code = 5;
    }
    // Later checks overwrite earlier ones; an unknown type is still declared with 5 but returns
    // false.
    statement.DeclareVariable(name, code == 0 ? 5 : code);
    return code != 0;
}

void nastaviVrednost(db::TOracleStatement& statement, const std::string& name,
                     const std::string& text, bool padding, int length, std::string_view type) {
    if (typeIn(type, "NUMBER,INTEGER")) {
        const std::string_view number = zut::text::trim(text);
        try {
            if (number.empty()) {
                statement.SetVariable(name, db::Value{});
            } else if (typeIn(type, "INTEGER")) {
                statement.SetVariable(name, integerValue(number));
            } else {
                statement.SetVariable(name, floatValue(number));
            }
        } catch (const UnreadableValue& e) {
            // Rethrows with the variable's name added.
            throw UnreadableValue(e.what(), name, std::string(number));
        }
    } else if (type == "DATE") {
        if (text.empty()) {
            statement.SetVariable(name, db::Value{});
        } else {
            statement.SetVariable(name, text);
        }
    } else {
        const std::string value = firstCharacters(text, length);
        statement.SetVariable(name, padding ? dopolniNiz(value, length, type) : value);
    }
}

}  // namespace zut::general

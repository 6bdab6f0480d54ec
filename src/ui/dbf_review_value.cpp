/*
 * Checks a typed UTF-8 value against a field layout in a fixed order and stops at the first
 * refusal. The order is conversion to Windows-1250, then byte length against the field size, then
 * the number shape for 'N' and the date shape for 'D'. Each refusal is a Slovenian message built
 * from the field's name; for numbers it includes an example from exampleNumber. fieldTypeText
 * formats the layout for these messages and for the model's column headers.
 */
#include "ui/dbf_review_value.h"

#include <algorithm>
#include <cctype>

#include "text/cp1250.h"

namespace zut::ui {
namespace {

bool allDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The engine checks only where the decimal point is; a person also needs digits around it.
bool isNumberFor(std::string_view s, int decimals) {
    // Only one leading sign is stripped, so "--5" fails the digit check.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        s.remove_prefix(1);
    }
    const auto point = s.find('.');
    // With 0 decimals, "-42" passes and "4.0" is refused.
    if (decimals == 0) {
        return allDigits(s);
    }
    // With 2 decimals, "12.50" passes, while "12.5" and ".50" are refused, because an empty part
    // before the point is not all digits.
    return point != std::string_view::npos && allDigits(s.substr(0, point)) &&
           s.size() - point - 1 == static_cast<std::size_t>(decimals) &&
           allDigits(s.substr(point + 1));
}

bool isDate(std::string_view s) {
    if (s.size() != 8 || !allDigits(s)) {
        return false;
    }
    // stoi cannot fail here, since the size and digit checks came first. Month and day are checked
    // each on its own range: 20240131 passes and 20241301 does not.
    const int month = std::stoi(std::string(s.substr(4, 2)));
    const int day = std::stoi(std::string(s.substr(6, 2)));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string exampleNumber(int decimals) {
    std::string example = "123";
    if (decimals > 0) {
        example += '.';
        for (int i = 0; i < decimals; ++i) {
            // The digits cycle from 4 to 9, so 2 decimals give "123.45".
            example += static_cast<char>('4' + i % 6);
        }
    }
    return example;
}

}  // namespace

std::string fieldTypeText(const FieldLayout& field) {
    std::string text(1, field.type);
    text += ' ';
    text += std::to_string(field.size);
    if (field.type == 'N' && field.decimals > 0) {
        text += ',' + std::to_string(field.decimals);
    }
    return text;
}

EncodedValue encodeFieldValue(const FieldLayout& field, std::string_view utf8) {
    EncodedValue result;
    text::Cp1250Text converted = text::toCp1250(utf8);
    if (!converted.complete()) {
        // Replacing the character with '?' would change the data behind the person's back.
        std::string list;
        for (const char32_t ch : converted.unmappable) {
            if (!list.empty()) {
                list += ", ";
            }
            // Malformed UTF-8 is listed by name only; other characters are shown and then named.
            if (ch != text::kMalformedUtf8) {
                text::appendUtf8(list, ch);
                list += ' ';
            }
            list += "(" + text::codePointName(ch) + ")";
        }
        result.refusal = "Vrednosti za polje " + field.name +
                         " ni mogoče zapisati v kodni strani Windows-1250, ki ne pozna " +
                         (converted.unmappable.size() == 1 ? "znaka " : "znakov ") + list + ".";
        return result;
    }
    std::string& bytes = converted.bytes;
    // The size is compared in converted bytes, and Windows-1250 uses one byte per character.
    if (bytes.size() > static_cast<std::size_t>(field.size)) {
        // The engine would cut the text (or, for numbers, its front) without a word.
        result.refusal = "Vrednost za polje " + field.name + " je predolga: polje sprejme največ " +
                         std::to_string(field.size) + " znakov, vrednost jih ima " +
                         std::to_string(bytes.size()) + ".";
        return result;
    }
    // An empty value skips the shape checks and is written as a blank field.
    if (!bytes.empty() && field.type == 'N' && !isNumberFor(bytes, field.decimals)) {
        result.refusal = "Polje " + field.name + " (" + fieldTypeText(field) + ") sprejme le " +
                         (field.decimals == 0 ? "celo število" : "število z decimalno piko") +
                         ", na primer " + exampleNumber(field.decimals) + ".";
        return result;
    }
    if (!bytes.empty() && field.type == 'D' && !isDate(bytes)) {
        result.refusal =
            "Polje " + field.name + " (D) sprejme le datum v obliki LLLLMMDD, na primer 20240131.";
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace zut::ui

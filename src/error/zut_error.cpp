/*
 * Builds the Slovenian texts of errors: the place as a comma-separated list, the message with the
 * place in parentheses, and a kind's heading.
 */
#include "error/zut_error.h"

namespace zut {

// Parts appear in a fixed order, and zero numbers are skipped: file "a.dbf", record 7 and field
// CENA give "datoteka a.dbf, zapis 7, polje CENA".
std::string describePlace(const ErrorPlace& place) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        if (!text.empty()) {
            text += ", ";
        }
        text += part;
    };
    if (!place.file.empty()) {
        add("datoteka " + place.file);
    }
    if (place.line > 0) {
        add("vrstica " + std::to_string(place.line));
    }
    if (place.record > 0) {
        add("zapis " + std::to_string(place.record));
    }
    if (!place.field.empty()) {
        add("polje " + place.field);
    }
    if (!place.value.empty()) {
        add("vrednost '" + place.value + "'");
    }
    return text;
}

std::string withPlace(const std::string& message, const ErrorPlace& place) {
    return place.empty() ? message : message + " (" + describePlace(place) + ")";
}

// Anything not derived from ZutError counts as Internal.
ErrorKind errorKindOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const ZutError*>(&error)) {
        return own->kind();
    }
    return ErrorKind::Internal;
}

// Internal, and any value outside the enumerators, falls through to "notranja napaka".
const char* errorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::DamagedInput:
        return "poškodovana ali neustrezna vhodna datoteka";
    case ErrorKind::Database:
        return "zavrnitev baze";
    case ErrorKind::InputOutput:
        return "napaka vhoda/izhoda";
    case ErrorKind::Usage:
        return "napačna uporaba";
    case ErrorKind::Internal:
        break;
    }
    return "notranja napaka";
}

}  // namespace zut

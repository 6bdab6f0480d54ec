// What the DBF review window lets a person type into a field before it reaches the file.
//
// The engine fits any 8-bit text into a field: it cuts text that is too long, right-aligns
// numbers and stores a number whose decimal point is out of place (a silent error). A person
// correcting a table should learn about each of these instead, so a value is checked here
// and either accepted as Windows-1250 bytes or refused with a message that says why.
// Plain C++: the check knows neither Qt nor the open table.
#pragma once

#include <string>
#include <string_view>

namespace zut::ui {

// The field a value is meant for, as its descriptor gives it.
struct FieldLayout {
    std::string name;  // as stored, e.g. "NAZIV"
    char type = 'C';   // 'C', 'N', 'D', 'L', 'M' or another letter (treated like 'C')
    int size = 0;
    int decimals = 0;
};

// Either the value's Windows-1250 bytes, or the reason it was refused (Slovenian, for people).
struct EncodedValue {
    std::string bytes;
    std::string refusal;

    bool accepted() const { return refusal.empty(); }
};

// Checks a UTF-8 value for a field and converts it. Refused: a character Windows-1250 cannot
// hold; more characters than the field's size; for 'N' anything but an optionally signed
// number whose decimal part has exactly the field's decimals (none for 0 decimals); for 'D'
// anything but eight digits YYYYMMDD. An empty value is always accepted (a blank field).
// Never throws.
EncodedValue encodeFieldValue(const FieldLayout& field, std::string_view utf8);

// "C 40", "N 12,2", "D 8": the type letter and size as a column header shows them.
std::string fieldTypeText(const FieldLayout& field);

}  // namespace zut::ui

// How the general import binds a DBF text to a statement variable: the variable's type follows
// the column's type word, CHAR values are padded for comparison with stored CHAR values, and
// numbers are read strictly (a text that is not a number refuses its row).
#pragma once

#include <string>
#include <string_view>

#include "db/oracle_statement.h"
#include "error/zut_error.h"

namespace zut::general {

// A DBF text that does not read as its column's type ('abc' for a number). what() is the
// runtime's conversion text, e.g. "'abc' is not a valid floating point value"; the place holds
// the value and, once known, the field. The caller knows the file and record and names them
// where it reports the refused row.
class UnreadableValue : public ZutError {
  public:
    UnreadableValue(const std::string& text, const std::string& field, const std::string& value)
        : ZutError(ErrorKind::DamagedInput, text, placeOf(field, value)) {}

  private:
    static ErrorPlace placeOf(const std::string& field, const std::string& value) {
        ErrorPlace place;
        place.field = field;
        place.value = value;
        return place;
    }
};

// Whether `type` (not empty) occurs within `list`, as the type words are tested.
bool typeIn(std::string_view type, std::string_view list);

// dopolniNiz: unless the type word begins with VARCHAR, spaces up to `length` characters, as
// a CHAR(length) column holds the value; a longer value is returned as it is.
std::string dopolniNiz(const std::string& value, int length, std::string_view type);

// deklarirajTip: declares `name` by the type word: CHAR, VARCHAR2, DATE, CLOB, BLOB as
// strings, INTEGER as an integer, NUMBER as a float. Another word declares a string and
// gives false, so that the caller can show "NAPAČEN TIP : " + the word.
bool deklarirajTip(db::TOracleStatement& statement, const std::string& name, std::string_view type);

// nastaviVrednost: binds `text` (the DBF field of the column's name): numbers and dates, NULL
// when empty, integers and floats read strictly; other types the first `length` characters,
// padded with dopolniNiz when `padding`. UnreadableValue, its place naming `name` as the
// field, for a number that is not one.
void nastaviVrednost(db::TOracleStatement& statement, const std::string& name,
                     const std::string& text, bool padding, int length, std::string_view type);

// A whole number as the runtime reads one; UnreadableValue "'x' is not a valid integer
// value" otherwise.
std::int64_t integerValue(std::string_view text);

// The first `count` characters of UTF-8 text.
std::string firstCharacters(const std::string& text, int count);

}  // namespace zut::general

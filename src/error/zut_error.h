// The errors that reach a person. Each carries its kind, so that a front end can say what went
// wrong and zut-batch can choose its exit status from it, and its place (file, line or record,
// field, value), so that the person can find what to mend. what() is the whole text as shown:
// the message followed by the place, unless the message names the place itself.
//
// Kinds:
//   DamagedInput  a file the program reads is damaged or does not fit what it should hold
//                 (a DBF whose fields do not match its structure, a memo pointer past the end,
//                 a structure file or script line that cannot be read);
//   Database      the database refused a statement (the text begins with the ORA- code);
//   InputOutput   a file could not be opened, read, written or replaced (missing, disk full);
//   Usage         a wrong command line or setting that the person can correct;
//   Internal      a broken invariant of the program itself.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace zut {

enum class ErrorKind { DamagedInput, Database, InputOutput, Usage, Internal };

// Where an error was found. Every part is optional: an empty file or field, a number 0.
struct ErrorPlace {
    std::string file;
    std::int64_t line = 0;    // line of a text file (1-based), 0 when none
    std::int64_t record = 0;  // record of a DBF file (1-based), 0 when none
    std::string field;        // field or column
    std::string value;        // the value that was refused, as read

    bool empty() const {
        return file.empty() && line == 0 && record == 0 && field.empty() && value.empty();
    }
};

// The place that is a whole file, without line or field.
inline ErrorPlace placeInFile(std::string file) {
    ErrorPlace place;
    place.file = std::move(file);
    return place;
}

// The place as a person reads it: "datoteka X, vrstica 3, polje CENA, vrednost 'abc'".
// Empty for an empty place.
std::string describePlace(const ErrorPlace& place);

// message, then " (" + describePlace(place) + ")" when the place is not empty.
std::string withPlace(const std::string& message, const ErrorPlace& place);

class ZutError : public std::runtime_error {
  public:
    // `text` is shown as it stands; the place is kept beside it for the front ends.
    ZutError(ErrorKind kind, const std::string& text, ErrorPlace place = {})
        : std::runtime_error(text), kind_(kind), place_(std::move(place)) {}

    // The message followed by the place, e.g. damaged(...) for a refused DBF.
    static ZutError at(ErrorKind kind, const std::string& message, ErrorPlace place) {
        const std::string text = withPlace(message, place);
        return ZutError(kind, text, std::move(place));
    }

    ErrorKind kind() const { return kind_; }
    const ErrorPlace& place() const { return place_; }

  private:
    ErrorKind kind_;
    ErrorPlace place_;
};

// The kind of any exception: a ZutError's own, Internal for anything else.
ErrorKind errorKindOf(const std::exception& error);

// The short Slovenian name of a kind, for a front end's heading ("poškodovana vhodna datoteka",
// "zavrnitev baze", "vhod/izhod", "napačna uporaba", "notranja napaka").
const char* errorKindName(ErrorKind kind);

}  // namespace zut

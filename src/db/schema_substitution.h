// Schema names of the current installation in SQL texts. Every text that names the
// application's schemas is written with VORK and PELKOR; before it runs, those names are
// replaced by the users that hold the schemas at this installation.
#pragma once

#include <string>
#include <string_view>

namespace zut::db {

// The schema users of the installation the program works with.
struct SchemaUsers {
    std::string currInstanceAs;
    std::string currUserAsVork = "VORK";
    std::string currUserAsPelkor = "PELKOR";
};

// Replaces `vzorec` (found without regard to case) by `zamenjava` wherever the character before
// it is one of * . ( = , < > or white space (a line break too: texts are lines joined by line
// breaks); a match at the very start, or glued to a letter, digit or underscore, is kept.
std::string zamenjajShemo(std::string_view niz, std::string_view vzorec,
                          std::string_view zamenjava);

// With tip "SQL": "VORK." and then "PELKOR." get the installation's users; any other tip
// replaces "VORK " and "PELKOR ".
std::string zamenjave(std::string_view niz, std::string_view tip, const SchemaUsers& users);

// A text as an SQL string literal, quotes doubled, so that a value placed between quotes in an
// SQL text cannot end the literal early.
std::string sqlLiteral(std::string_view value);

}  // namespace zut::db

// The Oracle functions that the program's SQL texts call, as SQLite functions of a
// connection, so that those texts run on the embedded engine unchanged:
//
//   ora_sysdate()             the local time now (the translation of sysdate)
//   to_date(x [, mask])       text -> a date in the stored form 'YYYY-MM-DD HH:MM:SS'
//   to_char(x [, mask])       a date in the display form or by the mask; a number as Oracle
//                             prints it (a number mask is not applied); other text as it is
//   to_number(x [, mask])     text -> number (the mask is not applied)
//   nvl(a, b)                 a, unless it is NULL or ''
//   trunc(x [, n|fmt])        a date to midnight (or to the month, year, hour, minute by
//                             fmt); a number to n decimals, toward zero
//   upper(x), lower(x)        also č, š, ž and other European letters
//   substr(x, start [, len])  characters, with Oracle's positions
//   length(x)                 characters
//   ltrim(x [, set]), rtrim(x [, set])
//   ora_pad_char(x, n)        x padded with blanks to n characters: what a CHAR(n) column
//                             stores (a longer x is kept whole)
//
// As in Oracle, '' is NULL: every function here gives NULL where its result would be ''.
// upper, lower, substr, length, ltrim and rtrim replace SQLite's functions of the same
// names. Errors are reported to SQLite with Oracle's message ("ORA-01843: not a valid
// month"), which the statement then fails with.
#pragma once

#include <sqlite3.h>

namespace zut::db::embedded {

// Registers the functions on the connection.
// THROWS DatabaseError when SQLite refuses one.
void registerOracleFunctions(sqlite3* db);

}  // namespace zut::db::embedded

// Oracle's CHAR(n): a text of fixed length, padded with blanks to n characters when it is
// stored, and compared with a text literal or another CHAR with its trailing blanks of no
// account. SQLite knows neither, so the engine gives both on the way in. A CHAR column is
// created with SQLite's RTRIM collation, so that =, IN, ORDER BY and the column's indexes
// (a CHAR key's primary key too) ignore trailing blanks: the key written as "AB" is found by
// "AB" and by "AB" followed by blanks. And every INSERT and UPDATE wraps what it writes into
// a CHAR(n) column in ora_pad_char(value, n), so that the column holds, and gives back, the
// value padded to n characters as Oracle's does. Both are done once per statement text, so a
// row costs one function call per CHAR column written.
#pragma once

#include <string_view>

#include "db/embedded/dialect_translator.h"
#include "db/embedded/token_tree.h"

namespace zut::db::embedded {

// Whether a declared type's first word is one of Oracle's blank-padded types (CHAR, NCHAR,
// CHARACTER), in any case.
bool isBlankPaddedType(std::string_view typeWord);

// CREATE TABLE name (...) and ALTER TABLE name ADD [COLUMN] definition: every column of a
// blank-padded type that names no collation of its own gets COLLATE RTRIM after its type.
// Other statements are left as they are.
void collateBlankPaddedColumns(NodeList& nodes);

// INSERT INTO table [(columns)] VALUES (...) or a subquery, and UPDATE table SET column =
// value, ...: each value written into a CHAR(n) column of the table (as `columns` tells)
// becomes ora_pad_char(value, n); a subquery's rows pass through a WITH clause for that.
// Other statements, and tables the lookup does not know, are left as they are. Throws
// DatabaseError (ORA-00933) for SET (column, ...) = ... naming a CHAR column, which it
// cannot pad.
void padCharValues(NodeList& nodes, const ColumnLookup& columns);

}  // namespace zut::db::embedded

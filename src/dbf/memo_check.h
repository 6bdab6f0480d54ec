// The check of a table's memo file against its records, run before the rows are read.
//
// A memo file that was cut short, a memo field whose block number is not a number or lies
// past the memo file's end, or a table whose version byte no longer names its memo file would
// otherwise read as empty or cut texts, one row at a time, with nothing said. The check reads
// every memo text of every record once, so that such a table is refused as a whole before
// its first row reaches a database or a person.
#pragma once

#include "dbf/txbase.h"

namespace zut::dbf {

// Reads every memo field (type M) of every record of the open `table`, deleted records too,
// and raises on the first damage that TXBase::GetMemoField would raise for.
//
// REQUIRES: table is open; its record buffer holds no unwritten changes (a move writes them);
// its OnChanging handler, if any, allows every move (else ZutError of kind Internal).
// Throws EXBaseException with error 62 (ErrorKind::DamagedInput), always, debug mode or not:
// the text names the table, the record, the field and what is wrong, and place() holds the
// table's file, the record number, the field's name and its value. Error 50 when the table
// is closed. Does nothing for a table without memo fields. Leaves the record pointer where it
// was (OnChanging is asked at each move, as for any move).
void checkMemoFile(TXBase& table);

}  // namespace zut::dbf

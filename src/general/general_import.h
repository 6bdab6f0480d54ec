// The general import: brings the target table into line with the DBF of the loaded structure.
// A row whose key is not found is inserted with a new number for the auto-numbered column; a
// found row whose update columns differ is updated; master references are translated through
// the master tables' DBFs and codes. Check-only runs count and report everything and write
// nothing. Every outcome goes to the page's counters and the result file; the run ends with a
// log line and a row of the run history.
#pragma once

#include "app/zut_app.h"

namespace zut::general {

// osveziSplosno: the import of the loaded structure, whose file is the import page's
// edOsvFile. A row whose value does not read as its column's type, or whose key the existence
// query cannot read, is refused like a row the database refuses: counted in "Napak:", written
// to the result file with its record, field and value, and the person asked whether to go on.
// Errors it does not handle itself (a missing DBF, a DBF that does not fit the structure, a
// result file that cannot be created) end it and reach the caller, after every file it opened
// was closed and the page made idle again.
void osveziSplosno(app::ZutApp& app);

// A counter as its box shows it: empty until the counter first grows.
std::string counterText(long long counter);

}  // namespace zut::general

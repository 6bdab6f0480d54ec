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
// edOsvFile. Errors it does not handle itself (a number that is not one, a failing existence
// query, a missing DBF) end it and reach the caller, after the DBF and the result file were
// closed and the page made idle again.
void osveziSplosno(app::ZutApp& app);

// A counter as its box shows it: empty until the counter first grows.
std::string counterText(long long counter);

}  // namespace zut::general

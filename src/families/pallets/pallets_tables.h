// The three tables of the pallets refresh, described for the linked-tables walk. Rows are only
// inserted. The services come before the links, so that a link finds a service that arrives
// in the same run.
#pragma once

#include "families/linked_tables.h"

namespace zut::families {

const LinkedTable& palletsTable();   // KA116PAL from xp116pal.dbf
const LinkedTable& servicesTable();  // KA011NHC from xp011nhc.dbf
const LinkedTable& linksTable();     // PO116NHC from xp116nhc.dbf

}  // namespace zut::families

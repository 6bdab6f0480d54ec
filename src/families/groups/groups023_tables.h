// The three tables of the groups 023 refresh, described for the linked-tables walk, in the
// order they are refreshed: the groups first, so that the codes and services of a group
// arriving in the same run find it.
#pragma once

#include <vector>

#include "families/groups/groups023_files.h"
#include "families/linked_tables.h"

namespace zut::families {

struct Groups023Table {
    Group023File file;
    LinkedTable description;
};

const std::vector<Groups023Table>& groups023RefreshTables();

}  // namespace zut::families

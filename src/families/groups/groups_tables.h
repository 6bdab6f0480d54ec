// The ten tables of the groups refresh, described for the linked-tables walk, in the order
// they are refreshed: a group before its links, an activity before its services, a code before
// its links, settings and services, so that every link finds what was just added.
#pragma once

#include <vector>

#include "families/groups/groups_files.h"
#include "families/linked_tables.h"

namespace zut::families {

struct GroupsTable {
    GroupFile file;
    LinkedTable description;
};

const std::vector<GroupsTable>& groupsRefreshTables();

}  // namespace zut::families

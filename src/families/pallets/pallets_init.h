// The pallets init text (xp_palet.str, or the preparation page's memo): the groups' block
// format, whose first line of a block names a pallet (its first word) and asks for its services
// when it holds "STORITVE"; a block's further lines mean nothing here.
#pragma once

#include <string>
#include <vector>

#include "families/groups/groups_init.h"

namespace zut::families {

struct PalletsInit {
    GroupsInit entries;          // the blocks, each without activities
    std::size_t hashBlocks = 0;  // the blocks opened by "###"

    // The entry of a pallet: the block after a "###" whose code is `code` exactly; block 0 when
    // the text has no "###"; none otherwise.
    const tipGrupaStr* entryOf(const std::string& code) const;
};

// preberiInitPalet: the init text, a line each.
PalletsInit preberiInitPalet(const std::vector<std::string>& lines);

}  // namespace zut::families

/*
 * Reads the pallet init text with the groups' reader, clears every block's activities, and finds a
 * pallet's block by its exact code among the blocks after the first.
 */
#include "families/pallets/pallets_init.h"

#include <algorithm>

namespace zut::families {

const tipGrupaStr* PalletsInit::entryOf(const std::string& code) const {
    if (entries.blocks.empty()) {
        return nullptr;
    }
    if (hashBlocks == 0) {
        return &entries.blocks.front();
    }
    // The search starts after block 0, which never matches a code once the count is nonzero; the
    // first later block with that code wins.
    const auto found = std::find_if(entries.blocks.begin() + 1, entries.blocks.end(),
                                    [&code](const tipGrupaStr& b) { return b.grupa == code; });
    return found == entries.blocks.end() ? nullptr : &*found;
}

PalletsInit preberiInitPalet(const std::vector<std::string>& lines) {
    PalletsInit init;
    init.entries = preberiGrupeInit(lines);
    for (tipGrupaStr& block : init.entries.blocks) {
        block.aktivnosti.clear();
    }
    // Counts every block but the first; entryOf only asks whether this is zero.
    init.hashBlocks = init.entries.blocks.size() - 1;
    return init;
}

}  // namespace zut::families

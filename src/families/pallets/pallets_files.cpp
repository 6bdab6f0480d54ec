/*
 * Gives the pallet preparation and refresh their three files in fixed table objects and opens them
 * through odpriVseDBF; callers index the list, so its order (pallets, links, services) must stay.
 */
#include "families/pallets/pallets_files.h"

#include "families/groups/groups_files.h"

namespace zut::families {

std::vector<FamilyFile> palletFiles(app::ZutApp& app) {
    return {{&app.taDBF, "xp116pal", ".dbf"},
            {&app.taDBF1, "xp116nhc", ".dbf"},
            {&app.taDBF2, "xp011nhc", ".dbf"}};
}

bool odpriPaletneDBF(app::ZutApp& app, const std::string& directory, bool empty,
                     const std::function<void(const std::string&)>& show) {
    return odpriVseDBF(palletFiles(app), directory, empty, show);
}

}  // namespace zut::families

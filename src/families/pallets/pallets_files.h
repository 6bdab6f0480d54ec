// The three DBF files of the pallets in the working directory, each in one of the
// application's table objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/zut_app.h"
#include "families/family_refresh.h"

namespace zut::families {

// xp116pal (pallets) in taDBF, xp116nhc (links) in taDBF1, xp011nhc (services) in taDBF2.
std::vector<FamilyFile> palletFiles(app::ZutApp& app);

// odpriPaletneDBF: opens the three files of `directory`, all before any is emptied; with
// `empty`, then removes their rows. False when one could not be opened or emptied (told).
bool odpriPaletneDBF(app::ZutApp& app, const std::string& directory, bool empty,
                     const std::function<void(const std::string&)>& show);

}  // namespace zut::families

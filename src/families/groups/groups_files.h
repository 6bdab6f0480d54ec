// The ten DBF files of the groups, in the order of their export, each in one of the
// application's ten table objects.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/zut_app.h"
#include "families/family_refresh.h"

namespace zut::families {

enum class GroupFile {
    Groups,              // xgk61grp: KA061GRP
    Activities,          // xgk60ak0: KA060AK0
    GroupActivities,     // xgo61grp: PO061GRP
    GroupDepartments,    // xgo61spg: PO061SPG
    GroupCodes,          // xgo65hc0: PO065HC0
    CodeLinks,           // xgo55shc: PO055SHC
    Codes,               // xgk55hc0: KA055HC0
    ActivityServices,    // xgk62nhc: KA062NHC
    LaboratorySettings,  // xgk55lab: KA055LAB
    CodeServices,        // xgk62nhh: KA062NHH
};

inline constexpr std::array<const char*, 10> kGroupFileNames = {
    "xgk61grp", "xgk60ak0", "xgo61grp", "xgo61spg", "xgo65hc0",
    "xgo55shc", "xgk55hc0", "xgk62nhc", "xgk55lab", "xgk62nhh"};

// The table object of a file.
dbf::TXBase& groupTable(app::ZutApp& app, GroupFile file);

// The ten files, in the order of their export, each with its table object.
std::vector<FamilyFile> groupFiles(app::ZutApp& app);

// odpriGrupeDBF: opens the ten files of `directory`, every one of them before any is emptied,
// so that a file that cannot be opened leaves all ten as they were; with `empty`, then removes
// their rows. Each is left at its first row. False when one could not be opened or emptied
// (`show` has said which); those opened are closed again.
bool odpriGrupeDBF(app::ZutApp& app, const std::string& directory, bool empty,
                   const std::function<void(const std::string&)>& show);

// Closes the ten table objects.
void zapriGrupeDBF(app::ZutApp& app);

// Opens every file of `files` in `directory` before any is emptied, so that a file that cannot
// be opened leaves all of them as they were; with `empty`, then removes their rows
// ("NE MOREM IZPRAZNITI tabele: " + name when one cannot be). Each is left at its first row.
// False when one could not be opened or emptied (`show` has said which); all are closed again.
bool odpriVseDBF(const std::vector<FamilyFile>& files, const std::string& directory, bool empty,
                 const std::function<void(const std::string&)>& show);

}  // namespace zut::families

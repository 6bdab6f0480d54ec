#include "demo/demo_work_files.h"

#include <filesystem>

#include "demo/demo_catalogue.h"
#include "demo/demo_general_structures.h"
#include "demo/demo_settings_files.h"
#include "families/templates/work_templates.h"

namespace zut::db::demo {
namespace {

// A block per group: its header line (the code, and STORITVE when its activities' services go
// along), then the activities it is limited to, if any.
constexpr const char* kGroupsInit =
    "###\r\nBIOK STORITVE\r\n"
    "###\r\nHEMA\r\nA100\r\nA300\r\nA310\r\n"
    "###\r\nINTA STORITVE\r\n"
    "###\r\nURGC STORITVE\r\n"
    "###\r\nTERA\r\n"
    "###\r\nNEGA\r\n"
    "###\r\nAMB\r\n";

constexpr const char* kPalletsInit =
    "###\r\nLAB-OSN STORITVE\r\n"
    "###\r\nKARDIO STORITVE\r\n"
    "###\r\nPED-SPR STORITVE\r\n"
    "###\r\nNEV-AMB\r\n"
    "###\r\nURG STORITVE\r\n"
    "###\r\nPREV STORITVE\r\n";

constexpr const char* kGroups023Init = "RUT\r\nNUJ\r\nSLADK\r\nLEDV\r\nPREV\r\n";

}  // namespace

void writeWorkFiles(const std::string& workDirectory, int rows) {
    const std::filesystem::path root(workDirectory);
    // The groups the demo adds with its rows go along with their services.
    std::string groupsInit = kGroupsInit;
    for (int group = 0; group < scaledGroupCount(rows); ++group) {
        groupsInit += "###\r\n" + scaledGroupCode(group) + " STORITVE\r\n";
    }
    writeWindows1250File((root / "xg_grupe.str").string(), groupsInit);
    // So do the pallets it adds.
    std::string palletsInit = kPalletsInit;
    for (int pallet = 0; pallet < scaledPalletCount(rows); ++pallet) {
        palletsInit += "###\r\n" + scaledPalletCode(pallet) + " STORITVE\r\n";
    }
    writeWindows1250File((root / "xp_palet.str").string(), palletsInit);
    writeWindows1250File((root / "XG_023.STR").string(), kGroups023Init);
    for (const families::WorkTemplate& t : families::workTemplates()) {
        families::createTemplate(workDirectory, t);
    }
    writeGeneralStructures(workDirectory);
}

}  // namespace zut::db::demo

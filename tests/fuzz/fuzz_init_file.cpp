// Fuzzing the families' init file reader: outside bytes as each init file of the working
// directory (the groups', the pallets' and the groups 023's), loaded into its page's memo as
// the pages load it and read as the preparations read it.
//
// A damaged file must give its blocks or a ZutError; anything else that escapes, and every
// sanitizer finding, is a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "families/groups/groups.h"
#include "families/groups/groups023.h"
#include "families/groups/groups023_files.h"
#include "families/groups/groups_init.h"
#include "families/init_file.h"
#include "families/pallets/pallets.h"
#include "families/pallets/pallets_init.h"
#include "stand_in_app.h"

namespace {

namespace families = zut::families;

// The memo of an init file, as its page loads it; empty when the reader refused the file.
std::vector<std::string> loaded(zut::app::ZutApp& app, const char* name) {
    std::vector<std::string> memo;
    zut::fuzz::tolerateRefusal([&] { (void)families::loadInitFile(app, name, memo); });
    return memo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zut::fuzz::StandInApp standIn;
    zut::app::ZutApp& app = standIn.app();
    const std::string_view input = zut::fuzz::asText(data, size);
    for (const char* name :
         {families::kGroupsInitFile, families::kPalletsInitFile, families::kGroups023InitFile}) {
        zut::fuzz::writeInput(name, input);
    }

    const families::GroupsInit groups =
        families::preberiGrupeInit(loaded(app, families::kGroupsInitFile));
    (void)families::groupListForQuery(groups);
    for (const std::string& code : groups.seznamGrup) {
        const families::tipGrupaStr& block = groups.blockOf(code);
        (void)block.filtersActivities();
        for (const std::string& activity : block.aktivnosti) {
            (void)block.activityPasses(activity);
        }
    }

    const families::PalletsInit pallets =
        families::preberiInitPalet(loaded(app, families::kPalletsInitFile));
    for (const std::string& code : pallets.entries.seznamGrup) {
        (void)pallets.entryOf(code);
    }

    (void)families::seznam023(loaded(app, families::kGroups023InitFile));
    standIn.clear();
    return 0;
}

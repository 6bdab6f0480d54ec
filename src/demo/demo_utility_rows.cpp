// Rows of the utility schema OLMA_UTIL: the list of installations of a shared database and a
// short run history.
#include "demo/demo_families.h"

namespace zut::db::demo {

void writeInstallationTable(DemoWriter& writer, const std::string& alias,
                            const std::vector<Installation>& installations) {
    int order = 0;
    for (const Installation& i : installations) {
        writer.insert("OLMA_UTIL.OLMA_INSTALATIONS", {{"USERNAME", i.vorkUser},
                                                      {"INSTANCE", alias},
                                                      {"USER_VORK", i.vorkUser},
                                                      {"PASS_VORK", i.vorkPassword},
                                                      {"USER_PELKOR", i.pelkorUser},
                                                      {"PASS_PELKOR", i.pelkorPassword},
                                                      {"USERINDEX", ++order}});
    }
}

void writeRunHistory(DemoWriter& writer) {
    struct Run {
        DateTime when;
        const char* kind;
        const char* errors;
        int seconds;
    };
    // The later refresh of the code list failed, so replication still starts at the earlier one.
    const Run runs[] = {
        {demoDate(30, 10, 15), "SKS", "N", 12},
        {demoDate(40, 14, 5), "OBR", "N", 7},
        {demoDate(45, 11, 0), "VORK.DEMO_SIFRANT", "N", 4},
        {demoDate(50, 9, 30), "VORK.DEMO_SIFRANT", "D", 3},
    };
    for (const Run& run : runs) {
        writer.insert("OLMA_UTIL.OLMA_ZUT", {{"DATUMZUT", run.when},
                                             {"USER_ZUT", "VORK"},
                                             {"VRSTAZUT", run.kind},
                                             {"NAPAKEZUT", run.errors},
                                             {"IZVAJAZUT", run.seconds}});
    }
}

}  // namespace zut::db::demo

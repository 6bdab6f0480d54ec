#include "families/groups/groups_files.h"

#include "general/dbf_open.h"

namespace zut::families {

dbf::TXBase& groupTable(app::ZutApp& app, GroupFile file) {
    const std::array<dbf::TXBase*, 10> tables = {&app.taDBF,  &app.taDBF1, &app.taDBF2, &app.taDBF3,
                                                 &app.taDBF4, &app.taDBF5, &app.taDBF6, &app.taDBF7,
                                                 &app.taDBF8, &app.taDBF9};
    return *tables[static_cast<std::size_t>(file)];
}

void zapriGrupeDBF(app::ZutApp& app) {
    for (std::size_t i = 0; i < kGroupFileNames.size(); ++i) {
        dbf::TXBase& table = groupTable(app, static_cast<GroupFile>(i));
        if (table.Active()) {
            table.Close();
        }
    }
}

bool odpriGrupeDBF(app::ZutApp& app, const std::string& directory, bool empty,
                   const std::function<void(const std::string&)>& show) {
    for (std::size_t i = 0; i < kGroupFileNames.size(); ++i) {
        if (!general::odpriDBF(groupTable(app, static_cast<GroupFile>(i)), directory,
                               std::string(kGroupFileNames[i]) + ".dbf", "", show)) {
            zapriGrupeDBF(app);
            return false;
        }
    }
    for (std::size_t i = 0; i < kGroupFileNames.size(); ++i) {
        dbf::TXBase& table = groupTable(app, static_cast<GroupFile>(i));
        bool emptied = true;
        if (empty) {
            try {
                emptied = table.DBFZap(0);
            } catch (const std::exception&) {
                emptied = false;
            }
        }
        if (!emptied) {
            show("NE MOREM IZPRAZNITI tabele: " + std::string(kGroupFileNames[i]));
            zapriGrupeDBF(app);
            return false;
        }
        table.GotoBOF();
    }
    return true;
}

}  // namespace zut::families

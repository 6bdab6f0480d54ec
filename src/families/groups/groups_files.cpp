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

bool odpriVseDBF(const std::vector<OpenedFile>& files, const std::string& directory, bool empty,
                 const std::function<void(const std::string&)>& show) {
    const auto closeAll = [&files] {
        for (const OpenedFile& file : files) {
            if (file.table->Active()) {
                file.table->Close();
            }
        }
    };
    for (const OpenedFile& file : files) {
        if (!general::odpriDBF(*file.table, directory, file.name, "", show)) {
            closeAll();
            return false;
        }
    }
    for (const OpenedFile& file : files) {
        bool emptied = true;
        if (empty) {
            try {
                emptied = file.table->DBFZap(0);
            } catch (const std::exception&) {
                emptied = false;
            }
        }
        if (!emptied) {
            show("NE MOREM IZPRAZNITI tabele: " + file.name.substr(0, file.name.rfind('.')));
            closeAll();
            return false;
        }
        file.table->GotoBOF();
    }
    return true;
}

bool odpriGrupeDBF(app::ZutApp& app, const std::string& directory, bool empty,
                   const std::function<void(const std::string&)>& show) {
    std::vector<OpenedFile> files;
    for (std::size_t i = 0; i < kGroupFileNames.size(); ++i) {
        files.push_back({&groupTable(app, static_cast<GroupFile>(i)),
                         std::string(kGroupFileNames[i]) + ".dbf"});
    }
    return odpriVseDBF(files, directory, empty, show);
}

}  // namespace zut::families

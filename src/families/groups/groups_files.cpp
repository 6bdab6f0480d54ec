/*
 * Maps each GroupFile to one of the application's ten DBF objects by its enum position, and opens,
 * empties and closes them as sets. odpriVseDBF opens every file before it empties any, so a failed
 * open leaves all the files untouched; groupFiles and odpriGrupeDBF apply this to the ten group
 * files.
 */
#include "families/groups/groups_files.h"

#include "general/dbf_open.h"

namespace zut::families {

dbf::TXBase& groupTable(app::ZutApp& app, GroupFile file) {
    // The index is the enum's value, so this array must keep GroupFile's order.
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

bool odpriVseDBF(const std::vector<FamilyFile>& files, const std::string& directory, bool empty,
                 const std::function<void(const std::string&)>& show) {
    // Closes every active table in the list, including any that was already open before the call.
    const auto closeAll = [&files] {
        for (const FamilyFile& file : files) {
            if (file.table->Active()) {
                file.table->Close();
            }
        }
    };
    for (const FamilyFile& file : files) {
        if (!general::odpriDBF(*file.table, directory, file.name + file.extension, "", show)) {
            closeAll();
            return false;
        }
    }
    for (const FamilyFile& file : files) {
        bool emptied = true;
        if (empty) {
            // A false return and an exception from DBFZap both count as a failure to empty.
            try {
                emptied = file.table->DBFZap(0);
            } catch (const std::exception&) {
                emptied = false;
            }
        }
        // Without `empty`, emptied stays true and the table is only moved back to its first row.
        if (!emptied) {
            show("NE MOREM IZPRAZNITI tabele: " + file.name);
            closeAll();
            return false;
        }
        file.table->GotoBOF();
    }
    return true;
}

std::vector<FamilyFile> groupFiles(app::ZutApp& app) {
    std::vector<FamilyFile> files;
    for (std::size_t i = 0; i < kGroupFileNames.size(); ++i) {
        files.push_back({&groupTable(app, static_cast<GroupFile>(i)), kGroupFileNames[i], ".dbf"});
    }
    return files;
}

bool odpriGrupeDBF(app::ZutApp& app, const std::string& directory, bool empty,
                   const std::function<void(const std::string&)>& show) {
    return odpriVseDBF(groupFiles(app), directory, empty, show);
}

}  // namespace zut::families

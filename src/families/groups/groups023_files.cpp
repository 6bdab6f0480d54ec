/*
 * Pairs each of the three groups 023 files with its table object, lists them for opening together,
 * and builds the comma-framed code list that the preparation's queries bind.
 */
#include "families/groups/groups023_files.h"

#include "families/groups/groups_files.h"
#include "text/trim.h"

namespace zut::families {

dbf::TXBase& group023Table(app::ZutApp& app, Group023File file) {
    // Indexed by the enum's order: Groups takes taDBF, Codes taDBF1, Services taDBF2.
    const std::array<dbf::TXBase*, 3> tables = {&app.taDBF, &app.taDBF1, &app.taDBF2};
    return *tables[static_cast<std::size_t>(file)];
}

std::vector<FamilyFile> group023Files(app::ZutApp& app) {
    std::vector<FamilyFile> files;
    for (std::size_t i = 0; i < kGroup023FileNames.size(); ++i) {
        files.push_back(
            {&group023Table(app, static_cast<Group023File>(i)), kGroup023FileNames[i], ".dbf"});
    }
    return files;
}

bool odpriGrupe023DBF(app::ZutApp& app, const std::string& directory, bool empty,
                      const std::function<void(const std::string&)>& show) {
    return odpriVseDBF(group023Files(app), directory, empty, show);
}

std::string seznam023(const std::vector<std::string>& lines) {
    // The leading comma lets the first code match as ",code,"; lines " A1", "", "B2" give
    // ",A1,B2,", and no codes give ",".
    std::string list = ",";
    for (const std::string& line : lines) {
        const std::string_view code = text::trim(line);
        if (!code.empty()) {
            list += std::string(code) + ",";
        }
    }
    return list;
}

}  // namespace zut::families

// The three DBF files of the groups 023, in the order of their export, each in one of the
// application's first three table objects.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/zut_app.h"
#include "families/family_refresh.h"

namespace zut::families {

enum class Group023File {
    Groups,    // xgk23grp: KA023GRP
    Codes,     // xgp11hc0: PO011HC0
    Services,  // xgp23grp: PO023GRP
};

inline constexpr std::array<const char*, 3> kGroup023FileNames = {"xgk23grp", "xgp11hc0",
                                                                  "xgp23grp"};

// The table object of a file.
dbf::TXBase& group023Table(app::ZutApp& app, Group023File file);

// The three files, in the order of their export, each with its table object.
std::vector<FamilyFile> group023Files(app::ZutApp& app);

// odpriGrupe023DBF: opens the three files of `directory`, all before any is emptied, so that a
// file that cannot be opened leaves the last package whole; with `empty`, then removes their
// rows. Each is left at its first row. False when one could not be opened or emptied (`show`
// has said which).
bool odpriGrupe023DBF(app::ZutApp& app, const std::string& directory, bool empty,
                      const std::function<void(const std::string&)>& show);

// seznam023: a comma, then every trimmed line of the init text that is not empty, each
// followed by a comma. A code is found in it as a whole item between commas.
std::string seznam023(const std::vector<std::string>& lines);

}  // namespace zut::families

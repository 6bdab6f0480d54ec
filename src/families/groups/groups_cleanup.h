// pobrisiOdvecnePovezave: after the ten tables, the links of the init file's groups that the
// source no longer has are deleted in the target. Only what the export judged is judged here:
// a link goes only when its group has rows in the link file, the pair is not among them, and
// its activity, department or code is one the export wrote (an activity also one the group's
// block lets pass), so that a filtered export never removes the links it left out.
#pragma once

#include <functional>
#include <string>

#include "app/zut_app.h"

namespace zut::families {

// `directory` holds xg_grupe.str and the ten files (open in their table objects); each link
// deleted, or in a check-only run each that would be, is named through `line`. The deletions
// are committed here.
void pobrisiOdvecnePovezave(app::ZutApp& app, const std::string& directory, bool checkOnly,
                            const std::function<void(const std::string&)>& line);

}  // namespace zut::families

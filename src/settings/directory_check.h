// preveriDirektorij: a directory the program needs either exists or is created after the
// user agrees; creation walks the path and makes each missing level.
#pragma once

#include <functional>
#include <string>

namespace zut::settings {

struct DirectoryCheckPort {
    // The Yes/No question (warning type); true for Yes.
    std::function<bool(const std::string& text)> askYes;
    std::function<void(const std::string& text)> show;
};

// True when the directory exists or was created after "Direktorij <pot> ne obstaja!       Generiraj
// ?" was answered Yes; a level that cannot be made shows "Direktorija <prefix> NE MOREM KREIRATI!".
// The question is asked again after a creation that left the directory missing, until No.
bool preveriDirektorij(const std::string& pot, const DirectoryCheckPort& port);

}  // namespace zut::settings

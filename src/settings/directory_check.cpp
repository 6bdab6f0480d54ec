#include "settings/directory_check.h"

#include <filesystem>

#include "text/path_case.h"

namespace zut::settings {
namespace {

// Settings written on Windows name directories with "\" and in any case of their letters;
// a directory that exists under another case is that directory, not one to create.
std::string native(const std::string& path) {
    return text::resolvePathCase(path);
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_directory(native(path), ignored);
}

}  // namespace

bool preveriDirektorij(const std::string& pot, const DirectoryCheckPort& port) {
    while (!exists(pot)) {
        if (!port.askYes("Direktorij " + pot + " ne obstaja!       Generiraj ?")) {
            return false;
        }
        // Each level in turn, at every separator and at the last character.
        std::string prefix;
        for (std::size_t i = 0; i < pot.size(); ++i) {
            prefix += pot[i];
            const bool separator = pot[i] == '\\' || pot[i] == '/';
            if (!separator && i + 1 != pot.size()) {
                continue;
            }
            std::error_code error;
            const std::string level = native(prefix);
            if (std::filesystem::is_directory(level, error)) {
                continue;
            }
            if (!std::filesystem::create_directory(level, error) || error) {
                port.show("Direktorija " + prefix + " NE MOREM KREIRATI!");
                return false;
            }
        }
    }
    return true;
}

}  // namespace zut::settings

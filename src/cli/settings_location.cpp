/*
 * Finds the settings file. takeSettingsFile removes the first --ini FILE or --ini=FILE from the
 * arguments and returns that name. Without one, defaultSettingsFile gives MONITOR.INI beside the
 * running program, or in the current directory when the program's path cannot be read.
 */
#include "cli/settings_location.h"

#include <unistd.h>

#include <filesystem>

#include "cli/command_error.h"

namespace zut::cli {

std::string defaultSettingsFile() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder =
        error ? std::filesystem::current_path() : exe.parent_path();
    return (folder / "MONITOR.INI").string();
}

std::string takeSettingsFile(std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only the first occurrence is removed and returned; any later --ini stays in args for the
        // caller to meet.
        if (args[i] == "--ini") {
            if (i + 1 >= args.size()) {
                throw UsageError("--ini needs a file name");
            }
            std::string file = args[i + 1];
            // Erases both the option and its file name, so the caller's remaining arguments no
            // longer contain either.
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return file;
        }
        if (args[i].rfind("--ini=", 0) == 0) {
            // 6 is the length of "--ini=". A bare "--ini=" yields an empty file name, which is
            // returned as it is.
            std::string file = args[i].substr(6);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            return file;
        }
    }
    return defaultSettingsFile();
}

}  // namespace zut::cli

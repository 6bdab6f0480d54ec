/*
 * Resolves database aliases and reads script and marker files as lines. dajBazo replaces
 * placeholder aliases, and aliJeVecInstacijNaTrenutniInstanci looks an alias up in a marker file.
 */
#include "script/installations.h"

#include "text/ascii_case.h"
#include "text/text_file.h"

namespace zut::script {
namespace {

constexpr std::string_view kPlaceholder = "XXXXX";
constexpr std::string_view kSourcePlaceholder = "XXXXXS";

}  // namespace

std::string dajBazo(std::string_view alias, std::string_view p_sourceBase,
                    std::string_view p_destBase) {
    // Any alias beginning with "XXXXX" is a placeholder: exactly "XXXXXS" gives the source base,
    // and every other one, such as "XXXXXD", gives the destination.
    if (!alias.starts_with(kPlaceholder)) {
        return std::string(alias);
    }
    return std::string(alias == kSourcePlaceholder ? p_sourceBase : p_destBase);
}

bool aliJeVecInstacijNaTrenutniInstanci(std::string_view alias, const std::string& markerFile) {
    const std::optional<std::string> marker =
        text::readTextFileIfExists(markerFile, "Datoteka vecInstalacij");
    if (!marker) {
        return false;
    }
    const std::string key = text::upperAscii(alias) + "=";
    // The first line starting with the alias and "=" decides, case ignored: "prod=True" gives true
    // for "PROD". "TRUE" anywhere in that line counts, and later lines are not read.
    for (const std::string& line : text::splitTextLines(*marker)) {
        const std::string upper = text::upperAscii(line);
        if (upper.starts_with(key)) {
            return upper.find("TRUE") != std::string::npos;
        }
    }
    return false;
}

std::vector<std::string> loadScriptLines(const std::string& path) {
    return readWindows1250Lines(path, "Datoteka skripte");
}

std::vector<std::string> readWindows1250Lines(const std::string& path, std::string_view what) {
    return text::splitTextLines(text::readTextFile(path, what));
}

}  // namespace zut::script

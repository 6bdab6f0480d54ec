/*
 * Maps settings between IniFile and SettingsValues. Reading takes each key through readString with
 * its default. Writing goes through IniFile::write for keys of section ZUT only, which leaves
 * every other line as it was. The caller computes the directory defaults with defaultDirectories
 * and passes them in.
 */
#include "settings/settings_values.h"

#include <cstdlib>

#include "text/ascii_case.h"

namespace zut::settings {
namespace {

constexpr const char* kZut = "ZUT";

bool flag(const IniFile& file, const char* key) {
    // A missing key reads "N", which is false; "D", "n" and an empty value are all true.
    return file.readString(kZut, key, "N") != "N";
}

const char* flagText(bool on) {
    return on ? "D" : "N";
}

}  // namespace

DefaultDirectories defaultDirectories() {
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the base is ".", which is relative to the current directory.
    std::string base = home != nullptr && *home != '\0' ? home : ".";
    // base is never empty here, so back() is defined; HOME=/home/u gives /home/u/vastrel/zut/ and
    // the rest.
    if (base.back() != '/') {
        base += '/';
    }
    base += "vastrel/";
    // In the field order of DefaultDirectories: save, log, replication save, replication log.
    return {base + "zut/", base, base + "repl/", base + "repl/log/"};
}

SettingsValues readSettingsValues(const IniFile& file, const DefaultDirectories& defaults) {
    SettingsValues v;
    v.currUser = file.readString(kZut, "CURR_USER", "");
    // Only a to z are raised to capitals.
    v.currServer = text::upperAscii(file.readString(kZut, "CURR_SERVER", ""));
    v.currSaveDir = file.readString(kZut, "CURR_SAVE_DIR", defaults.saveDir);
    v.currDirLog = file.readString(kZut, "CURR_DIR_LOG", defaults.dirLog);
    v.currReplSaveDir = file.readString(kZut, "CURR_REPL_SAVE_DIR", defaults.replSaveDir);
    v.currReplDirLog = file.readString(kZut, "CURR_REPL_DIR_LOG", defaults.replDirLog);
    v.currOwner = file.readString(kZut, "CURR_OWNER", "");
    v.currReplikacija = flag(file, "CURR_REPLIKACIJA");
    v.currSamoPreverjanje = flag(file, "CURR_SAMO_PREVERJANJE");
    v.currLargeRBName = text::upperAscii(file.readString("PL/SQL", "CURR_LARGERB", "LARGERB"));
    v.currShrani = file.readString("MONITOR", "CURR_SHRANI", "N");
    return v;
}

void writeSettingsValues(IniFile& file, const SettingsValues& v) {
    file.write(kZut, "CURR_USER", v.currUser);
    file.write(kZut, "CURR_SERVER", v.currServer);
    // The stored password is overwritten with this fixed text on every save.
    file.write(kZut, "CURR_PASSWORD", "xxxxx");
    file.write(kZut, "CURR_SAVE_DIR", v.currSaveDir);
    file.write(kZut, "CURR_DIR_LOG", v.currDirLog);
    file.write(kZut, "CURR_REPL_SAVE_DIR", v.currReplSaveDir);
    file.write(kZut, "CURR_REPL_DIR_LOG", v.currReplDirLog);
    file.write(kZut, "CURR_OWNER", v.currOwner);
    // Written as "D" or "N", which flag reads back as true or false.
    file.write(kZut, "CURR_SAMO_PREVERJANJE", flagText(v.currSamoPreverjanje));
    file.write(kZut, "CURR_REPLIKACIJA", flagText(v.currReplikacija));
}

FileAndDirectory FileDirName(const std::string& niz) {
    // Paths from Windows installations use '\', paths of this machine '/'; both separate.
    const auto last = niz.find_last_of("\\/");
    if (last == std::string::npos) {
        return {niz, ""};
    }
    // "C:\a\b.txt" gives the file name "b.txt" and the directory "C:\a\"; a trailing separator
    // gives an empty file name; the substr limit counts bytes.
    return {niz.substr(last + 1, 100), niz.substr(0, last + 1)};
}

}  // namespace zut::settings

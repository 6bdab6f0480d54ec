/*
 * Reads and writes the settings file and moves its values between the run state and the settings
 * page. preberiNastavitve loads the values, copies them into the pages and applies the replication
 * switch and the stored password. btNShraniClick checks the page's paths, takes the page's values,
 * saves them and reads the file again.
 */
#include "app/settings_operations.h"

#include "login/kript.h"
#include "settings/directory_check.h"
#include "settings/ini_file.h"
#include "text/cp1250.h"

namespace zut::app {
namespace {

// A Yes to the warning question counts as consent; the second callback only shows a message.
settings::DirectoryCheckPort directoryPort(ZutApp& app) {
    return {
        [&app](const std::string& text) { return app.vprasaj(text, DialogType::Warning) == kDa; },
        [&app](const std::string& text) { app.port().message(text); }};
}

}  // namespace

bool preberiNastavitve(ZutApp& app) {
    RunState& s = app.state();
    const settings::IniFile file = settings::IniFile::load(app.settingsFile());
    // Only the SettingsValues part of the run state is replaced; the logon, history and structure
    // fields stay.
    static_cast<settings::SettingsValues&>(s) =
        settings::readSettingsValues(file, settings::defaultDirectories());
    PageStates& pages = app.pages();
    // The pages get the ordinary directories before a replication switch replaces them in the run
    // state.
    pages.tabOsveziSKS.edPotSKS = s.currSaveDir;
    pages.tabOsveziOBR.edPotOBR = s.currSaveDir;
    pages.tabNastavi.edNPot = s.currSaveDir;
    pages.tabOsSplosno.cbSamoPregled = s.currSamoPreverjanje;
    pages.tabNastavi.cbNSamoPreverjanje = s.currSamoPreverjanje;
    pages.tabOsveziSKS.cbSKSsamoPreverjanje = s.currSamoPreverjanje;
    pages.tabOsveziOBR.cbOBRsamoPreverjanje = s.currSamoPreverjanje;
    pages.tabNastavi.cbReplikacija = s.currReplikacija;
    if (s.currReplikacija) {
        s.currSaveDir = s.currReplSaveDir;
        s.currDirLog = s.currReplDirLog;
    }
    // With YPD7 the password is taken from the file's encrypted store for the current server and
    // user.
    if (s.currShrani == "YPD7") {
        s.currPassword = login::TKript(app.settingsFile()).vzemiGeslo(s.currServer, s.currUser);
    }
    return file.found();
}

void ShraniNastavitev(ZutApp& app) {
    settings::IniFile file = settings::IniFile::load(app.settingsFile());
    settings::writeSettingsValues(file, app.state());
    // Characters that Windows-1250 cannot encode are returned; their names are joined with ", ".
    const std::vector<char32_t> lost = file.save(app.settingsFile());
    if (!lost.empty()) {
        std::string names;
        for (const char32_t c : lost) {
            names += (names.empty() ? "" : ", ") + text::codePointName(c);
        }
        app.port().message("Znakov " + names + " ni mogoče zapisati v " + app.settingsFile() +
                           " (Windows-1250); zapisani so kot '?'.");
    }
}

void fillSettingsPage(ZutApp& app) {
    const RunState& s = app.state();
    SettingsPageState& page = app.pages().tabNastavi;
    page.edNPot = s.currSaveDir;
    page.edNPotLog = s.currDirLog;
    page.edNReplPot = s.currReplSaveDir;
    page.edNReplPotLog = s.currReplDirLog;
    page.edOwner = s.currOwner;
}

bool preveriPoti(ZutApp& app) {
    const SettingsPageState& page = app.pages().tabNastavi;
    const settings::DirectoryCheckPort port = directoryPort(app);
    // The log path is checked only after the save path passes.
    return settings::preveriDirektorij(page.edNPot, port) &&
           settings::preveriDirektorij(page.edNPotLog, port);
}

bool btNShraniClick(ZutApp& app) {
    if (!preveriPoti(app)) {
        return false;
    }
    RunState& s = app.state();
    const SettingsPageState& page = app.pages().tabNastavi;
    s.currSaveDir = page.edNPot;
    s.currDirLog = page.edNPotLog;
    s.currReplSaveDir = page.edNReplPot;
    s.currReplDirLog = page.edNReplPotLog;
    s.currSamoPreverjanje = page.cbNSamoPreverjanje;
    s.currReplikacija = page.cbReplikacija;
    s.currOwner = page.edOwner;
    // The file is read again after saving so that the replication switch and the stored password
    // take effect.
    ShraniNastavitev(app);
    preberiNastavitve(app);
    app.port().showPage(Page::TabNull);
    return true;
}

}  // namespace zut::app

/*
 * Builds the main window's run state and runs its start-up sequence. constructMainWindow resets
 * the flags and reads the settings, then applies the command line, so a directory given there
 * replaces the one from MONITOR.INI. startupSequence does the path check, the script's CONNECT,
 * the logon and the installation check only while p_prvicNaFormi is set; once parameters are given
 * and the logon succeeds, it clears that flag, so later calls only report the connection.
 * loadInstallations fills three parallel vectors, where one index is one installation, from the
 * shared installation table.
 */
#include "app/startup.h"

#include "app/login_dialog.h"
#include "app/script_runner.h"
#include "app/settings_operations.h"
#include "db/own_operations.h"
#include "script/command_line.h"
#include "script/command_parser.h"
#include "script/installations.h"

namespace zut::app {

void constructMainWindow(ZutApp& app, const std::vector<std::string>& parameters,
                         const std::string& version, const std::string& executableDate) {
    RunState& s = app.state();
    s.p_prvicNaFormi = true;
    s.p_replikacija = false;
    s.p_zutShrani = false;
    s.p_autoPrepare = false;
    s.pOrgMainCaption = s.p_nizMain + "     Ver." + version + " (" + executableDate + ") ";
    s.programVersion = version;
    s.currReplikacija = false;
    s.currInclude.clear();
    s.currTabela.clear();
    s.currUserAsVork = "VORK";
    s.currUserAsPelkor = "PELKOR";
    // The settings are read before the command line, so the directory overrides below win over the
    // file's values; the message shows the defaults that were in force before those overrides.
    if (!preberiNastavitve(app)) {
        // Defaults in place of a file the person meant to be read (a wrong --ini, a file not
        // copied beside the program) would send the DBF files and logs elsewhere unnoticed.
        app.port().message("Datoteka nastavitev " + app.settingsFile() +
                           " ne obstaja; veljajo privzete nastavitve (pot za datoteke " +
                           s.currSaveDir + ", pot za log datoteko " + s.currDirLog +
                           "). Datoteka bo ustvarjena ob prvem shranjevanju nastavitev.");
    }
    app.port().showPage(Page::TabNull);
    // The parameters come without the program name; the five run values and the two directory
    // overrides are copied into the run state one by one.
    const script::CommandLine line = script::readCommandLine(parameters);
    s.declRunParam = line.declRunParam;
    s.runParamType = line.runParamType;
    s.runParamvalue1 = line.runParamvalue1;
    s.runParamvalue2 = line.runParamvalue2;
    s.runParamvalue3 = line.runParamvalue3;
    s.runParamvalue4 = line.runParamvalue4;
    s.runParamvalue5 = line.runParamvalue5;
    if (line.saveDirOverride) {
        s.currSaveDir = *line.saveDirOverride;
    }
    if (line.logDirOverride) {
        s.currDirLog = *line.logDirOverride;
    }
    // The unattended flag starts off here; only startupSequence turns it on, and only for a
    // parameter that starts with '@'.
    s.pAutomatika = false;
    app.port().setCaption(s.pOrgMainCaption);
}

StartupOutcome startupSequence(ZutApp& app) {
    RunState& s = app.state();
    StartupOutcome outcome;
    // This runs on every call, not just the first, so the settings page always shows the
    // directories in effect.
    fillSettingsPage(app);
    // After the first pass nothing is redone; the caller only learns whether the session is still
    // connected.
    if (!s.p_prvicNaFormi) {
        outcome.connected = app.osOracle.Connected();
        return outcome;
    }
    // A failed path check only brings up the settings page; the sequence goes on to the logon
    // regardless.
    if (!preveriPoti(app)) {
        app.port().showPage(Page::tabNastavi);
    }
    // rfind at position 0 is a starts-with test. For example "@MU_X" marks a shared database and
    // automatic connect, and because it starts with '@' it also goes through the script branch
    // below.
    if (s.runParamType.rfind("@MU_", 0) == 0) {
        s.currMoreInstall = true;
        s.p_autoConnect = true;
    }
    if (!s.runParamType.empty() && s.runParamType.front() == '@') {
        s.pAutomatika = true;
        // The script name is what follows the '@', at most 50 characters; "@MU_X" loads the script
        // MU_X.
        app.p_sl = script::loadScriptLines(s.runParamType.substr(1, 50));
        if (!app.p_sl.empty()) {
            const script::ParsedCommand first = script::razcleniUkaz(app.p_sl.front());
            if (first.command == "CONNECT") {
                s.currUser = first.argument1;
                s.currPassword = first.argument2;
                // The alias placeholders (XXXXXS, XXXXX...) stand for the aliases of the command
                // line; left as they are, the first logon of every such script would fail.
                s.currServer = script::dajBazo(first.argument3,
                                               s.runParamvalue1 == "NULL" ? "" : s.runParamvalue1,
                                               s.runParamvalue2 == "NULL" ? "" : s.runParamvalue2);
                s.p_autoConnect = true;
                connectGeslo(app, s.currServer, s.currUser, s.currPassword, first.argument2);
            }
        }
    }
    pokaziPrijavo(app);
    if (!app.osOracle.Connected()) {
        return outcome;  // no logon: the program ends
    }
    outcome.connected = true;
    // The database decides here, so the multi-installation flag set by an "@MU_" parameter is
    // overwritten, turned on or off.
    if (holdsSeveralInstallations(s.currServer)) {
        app.port().setCaption(s.p_nizMain + "  " + s.currUser + "@" + s.currServer +
                              "  (MULTIUSER) ");
        s.currMoreInstall = true;
    } else {
        s.currMoreInstall = false;
    }
    outcome.startTimer = s.declRunParam;
    db::nastaviLogParam(app.osOracle, app.quDyn1, s);
    // Any parameters mean an unattended run: the counter is reset and the first-pass flag cleared,
    // which also skips the interactive block below.
    if (!s.runParamType.empty()) {
        s.p_iMUStevecVseh = 0;
        s.p_prvicNaFormi = false;
        if (s.currMoreInstall) {
            loadInstallations(app);
        }
    }
    // This is reached only without parameters. It loads the user data and empties the command list
    // and the automation flags, so the window starts interactive.
    if (s.p_prvicNaFormi) {
        db::NapolniMUuser(s, app.quDyn, s.currServer, s.currUser, s.currMoreInstall);
        s.p_autoConnect = true;
        app.p_sl.clear();
        s.pautoG = false;
        s.pAutomatika = false;
    }
    return outcome;
}

void loadInstallations(ZutApp& app) {
    RunState& s = app.state();
    s.p_iMUStevecVseh = 0;
    s.bInstance.clear();
    s.bUserVork.clear();
    s.bUserPelkor.clear();
    db::TOracleDataSet& q = app.quDyn;
    // quDyn is shared with other code, so its SQL and variables are cleared before this query is
    // put in.
    q.Close();
    q.ClearSQL();
    q.DeleteVariables();
    q.AddSQL("select * from OLMA_UTIL.OLMA_INSTALATIONS order by userIndex");
    q.Open();
    bool tooMany = false;
    for (; !q.Eof(); q.Next()) {
        // The check comes before counting, so with a limit N and N+1 rows, the first N are kept
        // and the extra row sets tooMany; rows come in userIndex order.
        if (s.p_iMUStevecVseh == RunState::kMaxInstallations) {
            tooMany = true;
            break;
        }
        ++s.p_iMUStevecVseh;
        s.bUserVork.push_back(
            {q.FieldByName("user_Vork").AsString(), q.FieldByName("pass_Vork").AsString()});
        s.bUserPelkor.push_back(
            {q.FieldByName("user_Pelkor").AsString(), q.FieldByName("pass_Pelkor").AsString()});
        s.bInstance.push_back(q.FieldByName("instance").AsString());
    }
    q.Close();
    if (tooMany) {
        // The rest would be left out without a word; the person must know which did not run.
        app.port().message("Tabela OLMA_INSTALATIONS ima več kot " +
                           std::to_string(RunState::kMaxInstallations) +
                           " instalacij; izvedenih bo le prvih " +
                           std::to_string(RunState::kMaxInstallations) + ".");
    }
}

}  // namespace zut::app

/*
 * Runs script commands unattended. izvediSkripto gathers the lines from a script file or the
 * command line, reports each line not fully understood, then hands it to runScriptLine. That
 * function dispatches CONNECT, LARGERB, REFRESH, REPLIKACIJA, SQL and PREPARE. runUnattended
 * repeats this for each installation of a shared database, putting that installation's instance
 * and users into the run state for connectCommand to read. The LARGERB end flag travels by
 * reference from izvediSkripto through runScriptLine.
 */
#include "app/script_runner.h"

#include <set>

#include "app/login_dialog.h"
#include "db/database_error.h"
#include "db/own_operations.h"
#include "runlog/run_history.h"
#include "script/installations.h"
#include "script/item_lists.h"
#include "script/line_findings.h"
#include "text/ascii_case.h"

namespace zut::app {
namespace {

// The items of the fixed families; any other item is a general table.
bool isFamilyItem(const std::string& word, const std::string& item) {
    // GRUPE023 is a family item only for REFRESH, so PREPARE GRUPE023 goes to the general-table
    // action.
    static const std::set<std::string> kPrepare = {"SKS",    "OBR",   "GRUPE",
                                                   "PALETE", "PARAM", "ANALIZEHC"};
    static const std::set<std::string> kRefresh = {"SKS",    "OBR",       "GRUPE", "GRUPE023",
                                                   "PALETE", "ANALIZEHC", "PARAM"};
    return (word == "PREPARE" ? kPrepare : kRefresh).count(item) > 0;
}

void runItems(ZutApp& app, const std::map<std::string, TransferRegistry::Action>& fixed,
              const std::optional<TransferRegistry::Action>& general, const std::string& word,
              const std::string& item, const std::string& path) {
    // The fixed map is searched first, and the general action serves only items outside the word's
    // family. So REFRESH PALETE with no registered action is reported rather than run as a general
    // table.
    const auto it = fixed.find(item);
    const TransferRegistry::Action* action =
        it != fixed.end() ? &it->second
                          : (!isFamilyItem(word, item) && general ? &*general : nullptr);
    if (action == nullptr) {
        // Never skipped in silence: the person (or the scheduler's log) learns what did not run.
        app.port().message(word + " " + item +
                           ": prenos za to postavko še ni vgrajen, ni izveden.");
        return;
    }
    (*action)(app, item, path);
}

void largeRbCommand(ZutApp& app, const std::string& argument, bool& endFlag) {
    // Only the exact word OFF checks the box and clears endFlag. Any other argument unchecks it
    // and sets endFlag, so izvediSkripto checks the box and switches once more after the last
    // line.
    if (argument == "OFF") {
        app.largeRB.checked = true;
        endFlag = false;
    } else {
        app.largeRB.checked = false;
        endFlag = true;
    }
    app.switchLargeRB();
}

void sqlCommand(ZutApp& app, const std::string& argument) {
    const std::string statement = script::sqlStatementOf(argument);
    // The previous statement's text and variables are cleared so that quTemporary holds only this
    // statement.
    app.quTemporary.ClearSQL();
    app.quTemporary.DeleteVariables();
    app.quTemporary.AddSQL(statement);
    try {
        app.quTemporary.Execute();
    } catch (const db::DatabaseError&) {
        app.port().message("NAPAKA pri izvajanju: " + statement);
    }
}

void replicationCommand(ZutApp& app) {
    RunState& s = app.state();
    s.p_replikacija = true;
    // The save and log directories switch to the replication ones before the latest refreshes are
    // reread through quDyn1.
    s.currSaveDir = s.currReplSaveDir;
    s.currDirLog = s.currReplDirLog;
    runlog::preberiZadnjeRefresh(s, app.quDyn1);
}

}  // namespace

bool holdsSeveralInstallations(const std::string& alias) {
    return script::aliJeVecInstacijNaTrenutniInstanci(alias, "vecInstalacij");
}

void connectCommand(ZutApp& app, const script::ParsedCommand& command) {
    RunState& s = app.state();
    // The alias comes from argument 3 together with the source and destination bases; connectGeslo
    // then writes the password into currPassword.
    const std::string alias = script::dajBazo(command.argument3, s.p_sourceBase, s.p_destBase);
    connectGeslo(app, alias, command.argument1, s.currPassword, command.argument2);
    // An empty user or alias keeps the current one.
    if (!command.argument1.empty()) {
        s.currUser = command.argument1;
    }
    if (!alias.empty()) {
        s.currServer = alias;
    }
    // Within a shared-database run, runUnattended has set currInstanceAs and the per-installation
    // users. VORK and PELKOR are swapped for that installation's user and password, replacing the
    // password from connectGeslo.
    if (s.currMoreInstall) {
        s.currServer = s.currInstanceAs;
        if (s.currUser == "VORK") {
            s.currUser = s.currUserAsVork;
            s.currPassword = s.currPassAsVork;
        }
        if (s.currUser == "PELKOR") {
            s.currUser = s.currUserAsPelkor;
            s.currPassword = s.currPassAsPelkor;
        }
    }
    TfmConnectOn dialog(app);
    dialog.edUser = s.currUser;
    dialog.edPassword = s.currPassword;
    dialog.cbDatabases = s.currServer;
    // The logon is tried without showing anything; the dialog is shown modally only when this
    // attempt leaves no connection.
    dialog.btConnectClick();
    if (!app.osOracle.Connected()) {
        app.port().showLoginDialog(dialog);
    }
    app.omogociMenije(app.osOracle.Connected());
    app.port().setCaption(app.captionAfterConnect(holdsSeveralInstallations(s.currServer)));
}

void runScriptLine(ZutApp& app, const TransferRegistry& transfers, const std::string& line,
                   bool& endFlag) {
    RunState& s = app.state();
    // Every line marks the run as unattended, which makes offerReview return without asking.
    s.pAutomatika = true;
    const script::ScriptCommand command = script::findCommand(line, s.currInclude);
    switch (command.kind) {
        case script::CommandKind::Connect:
            connectCommand(
                app, script::ParsedCommand{command.command, command.argument1, command.argument2,
                                           command.argument3, command.cutOff});
            break;
        case script::CommandKind::LargeRb: largeRbCommand(app, command.argument1, endFlag); break;
        case script::CommandKind::Refresh:
            for (const std::string& item : script::refreshItems(command.argument1).items) {
                runItems(app, transfers.refresh, transfers.refreshGeneral, "REFRESH", item,
                         command.argument2);
            }
            break;
        case script::CommandKind::Replikacija: replicationCommand(app); break;
        case script::CommandKind::Sql: sqlCommand(app, command.argument1); break;
        case script::CommandKind::Prepare:
            s.p_autoPrepare = true;
            for (const script::PrepareItem& item : script::prepareItems(command.argument1).items) {
                runItems(app, transfers.prepare, transfers.prepareGeneral, "PREPARE", item.item,
                         command.argument2);
            }
            s.p_autoPrepare = true;
            break;
        case script::CommandKind::Komentar:
        case script::CommandKind::Other: break;
    }
}

void reportLineFindings(ZutApp& app, const std::string& line, const ErrorPlace& place) {
    RunState& s = app.state();
    const std::vector<std::string> findings = script::lineFindings(line, s.currInclude);
    if (findings.empty()) {
        return;
    }
    // A line counts once however many findings it has; findings a and b are joined as "a; b".
    ++s.scriptLinesNotUnderstood;
    std::string what;
    for (const std::string& finding : findings) {
        what += (what.empty() ? "" : "; ") + finding;
    }
    // The run goes on as it always did; the person learns where and what, and zut-batch ends
    // with a status that tells (RunState::scriptLinesNotUnderstood).
    const std::string message = "Vrstica skripte ni razumljena (" + what + "): " + line;
    // An empty place means the line came from the command line, which is said instead of a file
    // and line.
    app.port().message(place.empty() ? message + " (ukaz iz ukazne vrstice)"
                                     : withPlace(message, place));
}

void izvediSkripto(ZutApp& app, const TransferRegistry& transfers) {
    RunState& s = app.state();
    s.p_replikacija = false;
    bool endFlag = false;
    app.p_sl.clear();
    // Lines are gathered only with a command type and either a connection or command-line
    // parameters; otherwise the list stays empty and no line runs.
    if ((app.osOracle.Connected() || s.declRunParam) && !s.runParamType.empty()) {
        if (s.runParamType.front() != '@') {
            app.p_sl.push_back(s.runParamType + " " + s.runParamvalue1 + " " + s.runParamvalue2 +
                               " " + s.runParamvalue3);
        } else {
            // After the @, up to 50 characters name the script file. Values 1 and 2 replace the
            // bases unless they are NULL, and value 3 becomes the include.
            app.p_sl = script::loadScriptLines(s.runParamType.substr(1, 50));
            if (s.runParamvalue1 != "NULL") {
                s.p_sourceBase = s.runParamvalue1;
            }
            if (s.runParamvalue2 != "NULL") {
                s.p_destBase = s.runParamvalue2;
            }
            s.currInclude = s.runParamvalue3;
        }
    }
    const bool fromFile = !s.runParamType.empty() && s.runParamType.front() == '@';
    for (std::size_t i = 0; i < app.p_sl.size(); ++i) {
        const std::string& line = app.p_sl[i];
        ErrorPlace place;
        if (fromFile) {
            place.file = s.runParamType.substr(1, 50);
            // Lines of a script file are numbered from 1.
            place.line = static_cast<std::int64_t>(i) + 1;
        }
        reportLineFindings(app, line, place);
        runScriptLine(app, transfers, line, endFlag);
    }
    // If any LARGERB argument other than OFF set endFlag, the box is checked and switched once
    // more at the end.
    if (endFlag) {
        app.largeRB.checked = true;
        app.switchLargeRB();
    }
}

void runUnattended(ZutApp& app, const TransferRegistry& transfers) {
    RunState& s = app.state();
    // The logon fields are saved because installations overwrite currServer and CONNECT lines
    // overwrite user and password.
    const std::string user = s.currUser;
    const std::string server = s.currServer;
    const std::string password = s.currPassword;
    if (s.currMoreInstall) {
        // bInstance, bUserVork and bUserPelkor must each hold at least p_iMUStevecVseh entries in
        // the same order; entry i of each is set before the script runs.
        for (int i = 0; i < s.p_iMUStevecVseh; ++i) {
            s.currInstanceAs = s.bInstance[static_cast<std::size_t>(i)];
            s.currUserAsVork = s.bUserVork[static_cast<std::size_t>(i)].user;
            s.currPassAsVork = s.bUserVork[static_cast<std::size_t>(i)].password;
            s.currUserAsPelkor = s.bUserPelkor[static_cast<std::size_t>(i)].user;
            s.currPassAsPelkor = s.bUserPelkor[static_cast<std::size_t>(i)].password;
            s.currServer = s.currInstanceAs;
            izvediSkripto(app, transfers);
        }
    } else {
        izvediSkripto(app, transfers);
    }
    s.currUser = user;
    s.currServer = server;
    s.currPassword = password;
}

}  // namespace zut::app

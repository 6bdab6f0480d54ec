// The run state: the fields of the main window that every transfer reads and writes, under
// the names the system has always used for them. It gathers the settings read from
// MONITOR.INI, the schema users of the installation, the run history's latest refreshes and
// the loaded structure of the current general table, so that each part keeps the names it
// shares with the others. Strings start empty, flags false and counters 0 unless said
// otherwise.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/loaded_structure.h"
#include "db/schema_substitution.h"
#include "report/run_report.h"
#include "runlog/run_history.h"
#include "settings/settings_values.h"

namespace zut::app {

// Logon data of one installation of a shared database.
struct InstallationLogon {
    std::string user;
    std::string password;
};

struct RunState : settings::SettingsValues, db::SchemaUsers, runlog::RunHistory, LoadedStructure {
    std::string currPassword;
    std::string currTabela;
    bool currMoreInstall = false;
    std::string currPassAsVork;
    std::string currPassAsPelkor;

    // The installations of a shared database, in run order (at most kMaxInstallations).
    static constexpr int kMaxInstallations = 200;
    int p_iMUStevecVseh = 0;
    std::vector<InstallationLogon> bUserVork;
    std::vector<InstallationLogon> bUserPelkor;
    std::vector<std::string> bInstance;

    // Command line.
    bool declRunParam = false;
    std::string runParamType;
    std::string runParamvalue1;
    std::string runParamvalue2;
    std::string runParamvalue3;
    std::string runParamvalue4;
    std::string runParamvalue5;
    std::string currInclude;
    std::string p_sourceBase;
    std::string p_destBase;

    bool p_replikacija = false;
    // zut-batch --check-only: every import of the run only checks, also where a script item
    // would clear the check box.
    bool checkOnlyRun = false;
    // Script lines of this program's runs that were not understood or ran only in part
    // (each reported when it was met); zut-batch ends with status 1 when any was.
    int scriptLinesNotUnderstood = 0;
    // Rows the imports of this program's runs refused (counted in their "Napak" boxes and
    // written to their result files); zut-batch ends with status 6 when any was.
    long long rowsRefused = 0;
    // Transfers of this program's runs that could not begin because a file of theirs is missing
    // or would not open (each told when it was met); zut-batch ends with status 5 when any was.
    int transfersNotStarted = 0;
    // What every transfer of this program's runs did, line by line, for the report a person
    // can open (zut-batch --report, the result window's button).
    report::RunReport runReport;
    bool p_autoPrepare = false;
    bool pAutomatika = false;
    bool pautoG = false;
    bool p_autoConnect = false;
    bool p_prvicNaFormi = true;
    bool pKonec = false;
    std::chrono::system_clock::time_point p_startniCas{};

    std::string pOrgMainCaption;
    // The version --version prints; every package manifest an export writes names it.
    std::string programVersion;
    std::string p_nizMain = "OSVEŽEVANJE TABEL";
    const std::string p_crlf = "\r\n";
};

}  // namespace zut::app

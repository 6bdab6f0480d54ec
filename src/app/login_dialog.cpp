#include "app/login_dialog.h"

#include <array>

#include "app/settings_operations.h"
#include "db/alias_file.h"
#include "db/database_error.h"
#include "login/kript.h"
#include "text/ascii_case.h"

namespace zut::app {
namespace {

// The built-in passwords of the digits "1" to "4".
constexpr std::array<const char*, 4> kBuiltIn = {"TORAK51", "PEMBA47", "LUNO1987", "FENT1993"};

}  // namespace

std::string TfmConnectOn::whyRefused(const std::string& error) const {
    for (const std::string& alias : app_.osOracle.AliasList()) {
        if (text::equalsIgnoringAsciiCase(alias, cbDatabases)) {
            return edUser + "@" + cbDatabases + ": " + error;
        }
    }
    // The database's own text ("could not resolve") does not say where aliases come from. An
    // alias the list does not hold leaves the choice empty: the one asked for is in the run
    // state.
    return db::AliasFile::read(db::AliasFile::besideSettings(app_.settingsFile()))
        .whyNotFound(cbDatabases.empty() ? app_.state().currServer : cbDatabases);
}

void TfmConnectOn::activate() {
    const RunState& s = app_.state();
    lConnect = false;
    edUser = s.currUser;
    edPassword = s.currPassword;
    databases = app_.osOracle.AliasList();
    cbDatabases.clear();
    for (const std::string& alias : databases) {
        if (text::equalsIgnoringAsciiCase(alias, s.currServer)) {
            cbDatabases = alias;
            break;
        }
    }
    app_.port().processEvents();
    autoLogon_ = !edPassword.empty() && s.p_autoConnect;
}

void TfmConnectOn::tiAutoTimer() {
    autoLogon_ = false;
    btConnectClick();
}

void TfmConnectOn::btConnectClick() {
    RunState& s = app_.state();
    lConnect = false;
    app_.osOracle.LogOff();
    try {
        app_.osOracle.SetLogonUsername(edUser);
        app_.osOracle.SetLogonPassword(edPassword);
        app_.osOracle.SetLogonDatabase(cbDatabases);
        app_.osOracle.LogOn();
        lConnect = true;
        s.currPassword = edPassword;
        s.currServer = cbDatabases;
        s.currUser = edUser;
        if (cbShraniNastavitev) {
            ShraniNastavitev(app_);
            // The password itself is not stored: "*" in its place writes nothing.
            login::TKript(app_.settingsFile()).shraniGeslo(cbDatabases, edUser, edPassword, "*");
        }
    } catch (const std::exception& e) {
        app_.port().message("NEDOVOLJEN DOSTOP (" + whyRefused(e.what()) + ")");
    }
    if (!lConnect) {
        return;
    }
    s.currUser = edUser;
    s.currServer = cbDatabases;
    try {
        app_.quOLMA_ZUT.Open();
        s.p_zutShrani = true;
        // Only whether the history can be read matters. A cursor left open would hold a read
        // transaction for the whole session, and the database could never fold its write-ahead
        // log back: a long import would grow that log without bound.
        app_.quOLMA_ZUT.Close();
    } catch (const db::DatabaseError&) {
        s.p_zutShrani = false;
    }
    closed_ = true;
}

void pokaziPrijavo(ZutApp& app) {
    RunState& s = app.state();
    TfmConnectOn dialog(app);
    if (!s.currMoreInstall) {
        s.p_autoConnect = s.pautoG;
        s.pautoG = false;
    }
    app.port().showLoginDialog(dialog);
    app.omogociMenije(app.osOracle.Connected());
    app.port().setCaption(app.captionAfterLogon());
}

void connectGeslo(ZutApp& app, const std::string& instanca, const std::string& upor,
                  std::string& geslo, const std::string& sGeslo) {
    RunState& s = app.state();
    if (sGeslo.size() >= 2) {
        geslo = sGeslo;
        s.pautoG = true;
        return;
    }
    s.pautoG = true;
    const std::string stored = login::TKript(app.settingsFile()).vzemiGeslo(instanca, upor);
    if (!stored.empty()) {
        geslo = stored;
        return;
    }
    if (sGeslo.size() == 1 && sGeslo[0] >= '1' && sGeslo[0] <= '4') {
        geslo = kBuiltIn[static_cast<std::size_t>(sGeslo[0] - '1')];
        return;
    }
    s.pautoG = false;
}

}  // namespace zut::app

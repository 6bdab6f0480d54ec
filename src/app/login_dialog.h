// The login dialog TfmConnectOn as core logic: its fields, its activation (which may start
// the automatic logon), its logon action btConnectClick, and connectGeslo, which decides the
// password of a logon from the command line or a script. Showing it is the front end's:
// FrontEndPort::showLoginDialog runs it modally until it is closed.
#pragma once

#include <string>
#include <vector>

#include "app/zut_app.h"

namespace zut::app {

class TfmConnectOn {
  public:
    explicit TfmConnectOn(ZutApp& app) : app_(app) {}

    // Fields, under the controls' names.
    std::string edUser;                  // "Uporabnik:"
    std::string edPassword;              // "Geslo:"
    std::vector<std::string> databases;  // the choices of "Baza:"
    std::string cbDatabases;             // the chosen alias ("" when none is chosen)
    bool cbShraniNastavitev = false;     // "Shrani nastavitev"
    bool lConnect = false;               // the last logon action succeeded

    // Dialog activation: fields from the run state, the alias list with the current alias
    // chosen, and whether the automatic logon (tiAuto, 500 ms) is to run.
    void activate();
    bool autoLogonPending() const { return autoLogon_; }
    // The timer fired: it stops itself and presses "&Prijava".
    void tiAutoTimer();
    // "&Prijava": logs on with the fields; on failure "NEDOVOLJEN DOSTOP" followed by why, in
    // parentheses (the dialog stays).
    void btConnectClick();
    // "&Izhod".
    void btExitClick() { closed_ = true; }
    bool closed() const { return closed_; }

  private:
    // Why a logon with the fields failed: the database's error with user and alias, or, for an
    // alias the alias list does not hold, what is wrong with the alias file.
    std::string whyRefused(const std::string& error) const;

    ZutApp& app_;
    bool autoLogon_ = false;
    bool closed_ = false;
};

// pokaziPrijavo: shows the dialog modally, then enables the menus by the connection state and
// sets the caption.
void pokaziPrijavo(ZutApp& app);

// connectGeslo: a given password of two or more characters is used as it is; otherwise the
// stored one, else the built-in one of the digit "1" to "4"; else no automatic logon.
void connectGeslo(ZutApp& app, const std::string& instanca, const std::string& upor,
                  std::string& geslo, const std::string& sGeslo);

}  // namespace zut::app

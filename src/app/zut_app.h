// ZutApp: the core side of the main window. It owns the run state, the one database session
// with its statement objects, the ten DBF table objects and the text buffers, for the life of
// the program; transfers borrow them for their duration. It knows no widgets: everything a
// person sees goes through the front-end port.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/front_end_port.h"
#include "app/page_states.h"
#include "app/run_state.h"
#include "db/backend.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"
#include "db/own_operations.h"
#include "dbf/txbase.h"

namespace zut::app {

class ZutApp {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Creates the owned objects and presets the statements that have fixed texts. The port
    // must outlive the object.
    ZutApp(std::shared_ptr<db::Backend> backend, FrontEndPort& port, std::string settingsFile,
           Clock clock = nullptr);
    ZutApp(const ZutApp&) = delete;
    ZutApp& operator=(const ZutApp&) = delete;

    RunState& state() { return state_; }
    FrontEndPort& port() { return *port_; }
    PageStates& pages() { return pages_; }
    const PageStates& pages() const { return pages_; }
    // MONITOR.INI; the alias file and the stored passwords are beside it or in it.
    const std::string& settingsFile() const { return settingsFile_; }

    // infoMessage: a plain message, suppressed in unattended runs (pAutomatika).
    void infoMessage(const std::string& niz);
    // vprasaj: the confirmation dialog; kDa (6), kNe (7) or another value. `privzeto` is the
    // answer Enter gives: "Da", unless a wrong "Da" could do harm.
    int vprasaj(const std::string& niz, DialogType vrsta, int privzeto = kDa);
    // uraStart / uraKonec: the run timer; whole seconds of the time-of-day part of the
    // elapsed time (whole days and fractions dropped).
    void uraStart();
    int uraKonec() const;
    // omogociMenije: the menus "Osveževanje" and "Priprava".
    void omogociMenije(bool vklop);
    bool menusEnabled() const { return menusEnabled_; }

    // The large rollback segment switch, from the menu item "LargeRB ON" or a script's LARGERB:
    // the segment goes OFFLINE when the item carries its check mark, else ONLINE, and the mark
    // flips on success. "LARGE RB is " + state is shown only when the program was started
    // without parameters; an error is shown in every mode. The caption stays "LargeRB ON".
    void switchLargeRB();

    // The caption after a logon through the login dialog: the original caption, seven spaces,
    // the alias in capitals.
    std::string captionAfterLogon() const;
    // After a script's CONNECT: ... user in capitals "@" alias in capitals, and
    // "  (MULTIUSER) " when the database holds several installations.
    std::string captionAfterConnect(bool multiUser) const;

    // --- Owned objects, under the names the transfers use ------------------------------------
    db::TOracleSession osOracle;
    db::TOracleDataSet quDyn, quDyn1, quDyn2, quDyn3, quDyn4, quDyn5, quDyn6, quDyn7, quDyn8,
        quDyn9, quDyn10, quDyn11;
    db::TOracleDataSet quSeq, quSeq1, quSeq2, quSeq3, quSeq4;
    db::TOracleDataSet quCol;
    db::TOracleDataSet quTmp;
    db::TOracleDataSet quOLMA_ZUT;
    db::TOracleQuery quInsert, quInsert1, quInsert2;
    db::TOracleQuery quUpdate, quUpdate1, quUpdate2;
    db::TOracleQuery quTemporary, quSQL;
    db::TOracleQuery quUpdateOlma_zut;

    dbf::TXBase taDBF, taDBF1, taDBF2, taDBF3, taDBF4, taDBF5, taDBF6, taDBF7, taDBF8, taDBF9;

    std::vector<std::string> meDyn;   // summary lines of a transfer, structure files
    std::vector<std::string> meMU;    // the instance marker file
    std::vector<std::string> mePopr;  // used by the general import
    std::vector<std::string> p_sl;    // the command list of an unattended run
    // The large rollback segment switch; its check mark is "LargeRB ON" of the menu.
    db::LargeRollbackSegment largeRB;

  private:
    RunState state_;
    PageStates pages_;
    FrontEndPort* port_;
    std::string settingsFile_;
    Clock clock_;
    bool menusEnabled_ = false;
};

}  // namespace zut::app

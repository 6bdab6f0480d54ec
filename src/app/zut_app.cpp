/*
 * Builds the core of the main window and its small helpers. Every statement object is built on
 * osOracle, which the class declares first, so the session exists before any of them. A null clock
 * is replaced by the system clock, which lets callers supply their own time source. Statements
 * with fixed texts are prepared once here. User-visible output goes through the port, and messages
 * are dropped in unattended runs.
 */
#include "app/zut_app.h"

#include "runlog/run_history.h"
#include "text/ascii_case.h"

namespace zut::app {

ZutApp::ZutApp(std::shared_ptr<db::Backend> backend, FrontEndPort& port, std::string settingsFile,
               Clock clock)
    : osOracle(std::move(backend)),
      quDyn(osOracle),
      quDyn1(osOracle),
      quDyn2(osOracle),
      quDyn3(osOracle),
      quDyn4(osOracle),
      quDyn5(osOracle),
      quDyn6(osOracle),
      quDyn7(osOracle),
      quDyn8(osOracle),
      quDyn9(osOracle),
      quDyn10(osOracle),
      quDyn11(osOracle),
      quSeq(osOracle),
      quSeq1(osOracle),
      quSeq2(osOracle),
      quSeq3(osOracle),
      quSeq4(osOracle),
      quCol(osOracle),
      quTmp(osOracle),
      quOLMA_ZUT(osOracle),
      quInsert(osOracle),
      quInsert1(osOracle),
      quInsert2(osOracle),
      quUpdate(osOracle),
      quUpdate1(osOracle),
      quUpdate2(osOracle),
      quTemporary(osOracle),
      quSQL(osOracle),
      quUpdateOlma_zut(osOracle),
      port_(&port),
      settingsFile_(std::move(settingsFile)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
    // quDyn fetches 1000 rows per round trip.
    quDyn.SetFetchRows(1000);
    quCol.AddSQL("select * from all_tab_columns where owner=:upor and table_name=:tabela");
    quCol.AddSQL("order by column_id");
    // The variables are declared once here, so a caller only sets TABELA and UPOR before it opens
    // quCol.
    quCol.DeclareVariable("TABELA", 5);
    quCol.DeclareVariable("UPOR", 5);
    quOLMA_ZUT.AddSQL("select * from olma_util.olma_zut");
    // The history insert is prepared once and reused for every run entry.
    runlog::prepareHistoryInsert(quUpdateOlma_zut);
}

void ZutApp::infoMessage(const std::string& niz) {
    if (!state_.pAutomatika) {
        port_->message(niz);
    }
}

int ZutApp::vprasaj(const std::string& niz, DialogType vrsta, int privzeto) {
    return port_->question(niz, vrsta, privzeto);
}

void ZutApp::uraStart() {
    state_.p_startniCas = clock_();
}

int ZutApp::uraKonec() const {
    // The count is in whole seconds. The double modulo keeps the result in 0..86399 even when the
    // clock went back: 90000 s gives 3600, and -10 s gives 86390.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(clock_() - state_.p_startniCas).count();
    const long long day = 24 * 3600;
    return static_cast<int>(((elapsed % day) + day) % day);
}

void ZutApp::omogociMenije(bool vklop) {
    // The flag is kept locally, so menusEnabled() answers without asking the port.
    menusEnabled_ = vklop;
    port_->enableMenus(vklop);
}

void ZutApp::switchLargeRB() {
    // The third argument shows the new state only for a run without parameters; errors use the
    // message callback in every mode.
    largeRB.toggle(quTemporary, state_.currLargeRBName, !state_.declRunParam,
                   [this](const std::string& text) { port_->message(text); });
}

std::string ZutApp::captionAfterLogon() const {
    return state_.pOrgMainCaption + "       " + text::upperAscii(state_.currServer);
}

std::string ZutApp::captionAfterConnect(bool multiUser) const {
    return state_.pOrgMainCaption + "       " + text::upperAscii(state_.currUser) + "@" +
           text::upperAscii(state_.currServer) + (multiUser ? "  (MULTIUSER) " : "");
}

}  // namespace zut::app

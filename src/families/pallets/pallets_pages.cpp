// The menu items, buttons and script items of the pallets.
#include "db/own_operations.h"
#include "families/init_file.h"
#include "families/pallets/pallets.h"

namespace zut::families {

void menuPripravaPalete(app::ZutApp& app) {
    loadInitFile(app, kPalletsInitFile, app.pages().tabPrPalete.mePalInit);
    app.port().showPage(app::Page::tabPrPalete);
}

void menuOsveziPalete(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    app.port().showPage(app::Page::tabOsvPal);
}

void shraniPaletInit(app::ZutApp& app) {
    saveInitFile(app, kPalletsInitFile, app.pages().tabPrPalete.mePalInit);
}

void btNaloziPaletInitClick(app::ZutApp& app) {
    loadInitFileOrTell(app, kPalletsInitFile, app.pages().tabPrPalete.mePalInit);
}

void btOsvPALClick(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    osveziPalete(app);
}

void registerPalletTransfers(app::TransferRegistry& transfers) {
    // As the groups: a script's directory goes into the print forms' page path, from which the
    // refresh reads. A script writes unless the whole run only checks.
    transfers.prepare["PALETE"] = [](app::ZutApp& app, const std::string&,
                                     const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.state().pAutomatika = true;
        menuPripravaPalete(app);
        pripraviPalete(app);
    };
    transfers.refresh["PALETE"] = [](app::ZutApp& app, const std::string&,
                                     const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.state().pAutomatika = true;
        app.pages().tabOsvPal.cbPalSamoPreverjanje = app.state().checkOnlyRun;
        menuOsveziPalete(app);
        osveziPalete(app);
    };
}

}  // namespace zut::families

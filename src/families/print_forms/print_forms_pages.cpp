// The menu items, buttons and script items of the print forms.
#include "db/own_operations.h"
#include "families/print_forms/print_forms.h"

namespace zut::families {

void menuPripravaObrazci(app::ZutApp& app) { app.port().showPage(app::Page::tabPripravaObr); }

void menuOsveziObrazci(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    app.port().showPage(app::Page::tabOsveziOBR);
}

void registerPrintFormTransfers(app::TransferRegistry& transfers) {
    // A script sets the refresh page's path, where the files are checked and the result file
    // goes (the preparation writes into the save directory, where a script's directory
    // argument has put it), and writes unless the whole run only checks.
    transfers.prepare["OBR"] = [](app::ZutApp& app, const std::string&, const std::string& path) {
        app::PrintFormsRefreshPageState& page = app.pages().tabOsveziOBR;
        if (!path.empty()) {
            page.edPotOBR = path;
        }
        page.cbOBRsamoPreverjanje = app.state().checkOnlyRun;
        menuPripravaObrazci(app);
        pripraviObrazce(app);
    };
    transfers.refresh["OBR"] = [](app::ZutApp& app, const std::string&,
                                  const std::string& path) {
        app::PrintFormsRefreshPageState& page = app.pages().tabOsveziOBR;
        if (!path.empty()) {
            page.edPotOBR = path;
        }
        page.cbOBRsamoPreverjanje = app.state().checkOnlyRun;
        menuOsveziObrazci(app);
        osveziObrazce(app);
    };
}

}  // namespace zut::families

// The menu items, buttons and script items of the medical-data analyses.
#include "db/own_operations.h"
#include "families/analyses/analyses.h"

namespace zut::families {

void menuPripravaAnalize(app::ZutApp& app) {
    app.port().showPage(app::Page::tabPrAnaMedHC);
}

void menuOsveziAnalize(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    app.port().showPage(app::Page::tabOsveziAnaMedHC);
}

void registerAnalysisTransfers(app::TransferRegistry& transfers) {
    // The files are checked and opened in the print forms' page path, where the result file
    // goes too; a script's directory sets it (the preparation writes into the save directory,
    // where a script's directory argument has put it). A script writes unless the whole run
    // only checks.
    transfers.prepare["ANALIZEHC"] = [](app::ZutApp& app, const std::string&,
                                        const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.pages().tabOsveziAnaMedHC.cbAHCTest = app.state().checkOnlyRun;
        menuPripravaAnalize(app);
        pripraviAnalize(app);
    };
    transfers.refresh["ANALIZEHC"] = [](app::ZutApp& app, const std::string&,
                                        const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.pages().tabOsveziAnaMedHC.cbAHCTest = app.state().checkOnlyRun;
        menuOsveziAnalize(app);
        osveziAnalize(app);
    };
}

}  // namespace zut::families

// The menu items, buttons and script items of the parameters.
#include "db/own_operations.h"
#include "families/parameters/parameters.h"

namespace zut::families {

void menuPripravaParametri(app::ZutApp& app) {
    app.port().showPage(app::Page::tabPripravaParametri);
}

void menuOsveziParametri(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    app.port().showPage(app::Page::tabOsveziParametri);
}

void registerParameterTransfers(app::TransferRegistry& transfers) {
    // A script sets the print-form refresh page's path, where the parameters' files are checked
    // and the result file goes (the preparation writes into the save directory, where a
    // script's directory argument has put it), and the parameters' own check box: the refresh
    // writes unless the whole run only checks.
    transfers.prepare["PARAM"] = [](app::ZutApp& app, const std::string&,
                                    const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.pages().tabOsveziParametri.cbOsveziParametri = app.state().checkOnlyRun;
        menuPripravaParametri(app);
        pripraviParametre(app);
    };
    transfers.refresh["PARAM"] = [](app::ZutApp& app, const std::string&,
                                    const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.pages().tabOsveziParametri.cbOsveziParametri = app.state().checkOnlyRun;
        menuOsveziParametri(app);
        osveziParametre(app);
    };
}

}  // namespace zut::families

// The menu items, buttons and script items of the common code lists.
#include "db/own_operations.h"
#include "families/code_lists/code_lists.h"

namespace zut::families {

void menuPripravaSKS(app::ZutApp& app) { app.port().showPage(app::Page::tabPripravaSKS); }

void menuOsveziSKS(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    app.port().showPage(app::Page::tabOsveziSKS);
}

void registerCodeListTransfers(app::TransferRegistry& transfers) {
    // A script sets the refresh page's path (the preparation writes into the save directory,
    // where a script's directory argument has put it) and writes unless the whole run only
    // checks.
    transfers.prepare["SKS"] = [](app::ZutApp& app, const std::string&, const std::string& path) {
        app::CodeListsRefreshPageState& page = app.pages().tabOsveziSKS;
        if (!path.empty()) {
            page.edPotSKS = path;
        }
        page.cbSKSsamoPreverjanje = app.state().checkOnlyRun;
        menuPripravaSKS(app);
        pripraviSKS(app);
    };
    transfers.refresh["SKS"] = [](app::ZutApp& app, const std::string&,
                                  const std::string& path) {
        app::CodeListsRefreshPageState& page = app.pages().tabOsveziSKS;
        if (!path.empty()) {
            page.edPotSKS = path;
        }
        page.cbSKSsamoPreverjanje = app.state().checkOnlyRun;
        menuOsveziSKS(app);
        osveziSKS(app);
    };
}

}  // namespace zut::families

// The menu items, buttons and script items of the groups and activities.
#include "db/own_operations.h"
#include "families/groups/groups.h"
#include "families/init_file.h"

namespace zut::families {

bool naloziGrupeInit(app::ZutApp& app) {
    return loadInitFile(app, kGroupsInitFile, app.pages().tabPrGrupe.meGrupInit);
}

void btNaloziGrupeInitClick(app::ZutApp& app) {
    loadInitFileOrTell(app, kGroupsInitFile, app.pages().tabPrGrupe.meGrupInit);
}

void menuPripravaGrupe(app::ZutApp& app) {
    naloziGrupeInit(app);
    app.port().showPage(app::Page::tabPrGrupe);
}

void menuOsveziGrupe(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    app.port().showPage(app::Page::tabOsveziGrupe);
}

void btOsveziGrupeClick(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    osveziGrupe(app);
}

void shraniGrupeInit(app::ZutApp& app) {
    saveInitFile(app, kGroupsInitFile, app.pages().tabPrGrupe.meGrupInit);
}

void registerGroupTransfers(app::TransferRegistry& transfers) {
    // As the other families: a script's directory goes into the print forms' page path, from
    // which the refresh reads; the preparation writes into the save directory. A script writes
    // unless the whole run only checks.
    transfers.prepare["GRUPE"] = [](app::ZutApp& app, const std::string&,
                                    const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.state().pAutomatika = true;
        menuPripravaGrupe(app);
        pripraviGrupe(app);
    };
    transfers.refresh["GRUPE"] = [](app::ZutApp& app, const std::string&,
                                    const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.state().pAutomatika = true;
        app.pages().tabOsveziGrupe.cbGrupeSamoPreverjanje = app.state().checkOnlyRun;
        menuOsveziGrupe(app);
        osveziGrupe(app);
    };
}

}  // namespace zut::families

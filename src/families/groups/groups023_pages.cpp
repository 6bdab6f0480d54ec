// The menu items, buttons and script items of the groups 023.
#include "db/own_operations.h"
#include "families/init_file.h"
#include "families/groups/groups023.h"

namespace zut::families {

void menuPripravaGrupe023(app::ZutApp& app) {
    loadInitFile(app, kGroups023InitFile, app.pages().tabPripr023.meGrupInit023);
    app.port().showPage(app::Page::tabPripr023);
}

void menuOsveziGrupe023(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    app.port().showPage(app::Page::TabOsvezi023);
}

void shraniGrupe023Init(app::ZutApp& app) {
    saveInitFile(app, kGroups023InitFile, app.pages().tabPripr023.meGrupInit023);
}

void btNaloziGrupe023InitClick(app::ZutApp& app) {
    loadInitFileOrTell(app, kGroups023InitFile, app.pages().tabPripr023.meGrupInit023);
}

void btOsvezi023Click(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    osveziGrupe023(app);
}

void registerGroup023Transfers(app::TransferRegistry& transfers) {
    // As the groups: a script's directory goes into the print forms' page path, from which the
    // refresh reads. A script writes unless the whole run only checks.
    transfers.prepare["GRUPE023"] = [](app::ZutApp& app, const std::string&,
                                     const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.state().pAutomatika = true;
        menuPripravaGrupe023(app);
        pripraviGrupe023(app);
    };
    transfers.refresh["GRUPE023"] = [](app::ZutApp& app, const std::string&,
                                     const std::string& path) {
        if (!path.empty()) {
            app.pages().tabOsveziOBR.edPotOBR = path;
        }
        app.state().pAutomatika = true;
        app.pages().TabOsvezi023.cb023SamoPreverjanje = app.state().checkOnlyRun;
        menuOsveziGrupe023(app);
        osveziGrupe023(app);
    };
}

}  // namespace zut::families

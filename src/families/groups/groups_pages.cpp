// The menu items, buttons and script items of the groups and activities.
#include <filesystem>

#include "db/own_operations.h"
#include "families/groups/groups.h"
#include "general/dbf_open.h"
#include "text/text_file.h"
#include "text/text_file_writer.h"
#include "transfer/transfer_run.h"

namespace zut::families {

namespace {

std::string initFile(app::ZutApp& app) {
    return general::inDirectory(app.state().currSaveDir, kGroupsInitFile);
}

}  // namespace

bool naloziGrupeInit(app::ZutApp& app) {
    const auto text = text::readTextFileIfExists(initFile(app), "nastavitve grup");
    if (!text) {
        return false;
    }
    app.pages().tabPrGrupe.meGrupInit = text::splitTextLines(*text);
    return true;
}

void btNaloziGrupeInitClick(app::ZutApp& app) {
    if (!naloziGrupeInit(app)) {
        transfer::tell(app, "Datoteka " + initFile(app) + " ne obstaja");
    }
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
    const std::string path = initFile(app);
    const std::vector<std::string>& lines = app.pages().tabPrGrupe.meGrupInit;
    for (const std::string& line : lines) {
        // A code Windows-1250 cannot hold would come back as '?' and name another group.
        text::requireWindows1250(line, path, ErrorKind::Usage);
    }
    text::writeTextFile(path, lines, "nastavitve grup");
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

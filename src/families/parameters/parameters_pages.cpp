// The menu items, buttons and script items of the parameters.
#include "families/parameters/parameters.h"

namespace zut::families {

void menuPripravaParametri(app::ZutApp& app) {
    app.port().showPage(app::Page::tabPripravaParametri);
}

void menuOsveziParametri(app::ZutApp& app) { app.port().showPage(app::Page::tabOsveziParametri); }

void pripraviParametre(app::ZutApp&) {}

void osveziParametre(app::ZutApp&) {}

void registerParameterTransfers(app::TransferRegistry&) {}

}  // namespace zut::families

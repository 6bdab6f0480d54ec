// The menu items, buttons and script items of the medical-data analyses.
#include "families/analyses/analyses.h"

namespace zut::families {

void menuPripravaAnalize(app::ZutApp& app) { app.port().showPage(app::Page::tabPrAnaMedHC); }

void menuOsveziAnalize(app::ZutApp& app) { app.port().showPage(app::Page::tabOsveziAnaMedHC); }

void pripraviAnalize(app::ZutApp&) {}

void osveziAnalize(app::ZutApp&) {}

void registerAnalysisTransfers(app::TransferRegistry&) {}

}  // namespace zut::families

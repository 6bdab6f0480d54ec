#include "families/print_forms/print_forms.h"

namespace zut::families {

void menuPripravaObrazci(app::ZutApp& app) { app.port().showPage(app::Page::tabPripravaObr); }

void menuOsveziObrazci(app::ZutApp& app) { app.port().showPage(app::Page::tabOsveziOBR); }

void pripraviObrazce(app::ZutApp&) {}

void osveziObrazce(app::ZutApp&) {}

void registerPrintFormTransfers(app::TransferRegistry&) {}

}  // namespace zut::families

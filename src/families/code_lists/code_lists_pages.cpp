#include "families/code_lists/code_lists.h"

namespace zut::families {

void menuPripravaSKS(app::ZutApp& app) { app.port().showPage(app::Page::tabPripravaSKS); }

void menuOsveziSKS(app::ZutApp& app) { app.port().showPage(app::Page::tabOsveziSKS); }

void pripraviSKS(app::ZutApp&) {}

void osveziSKS(app::ZutApp&) {}

void registerCodeListTransfers(app::TransferRegistry&) {}

}  // namespace zut::families

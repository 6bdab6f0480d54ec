// Pallets and services: a pallet KA116PAL (a named bundle of billable services of a department)
// travels with its links PO116NHC and, when its init line asks for them, the services KA011NHC
// themselves, every reference as a code. What the pages "Palete" of Priprava and Osveževanje and
// the script items PREPARE PALETE and REFRESH PALETE do.
#pragma once

#include "app/script_runner.h"
#include "app/zut_app.h"

namespace zut::families {

// The pallets init file of the working directory.
inline constexpr const char* kPalletsInitFile = "xp_palet.str";

// Menu Priprava > "Palete": xp_palet.str into the page's memo when it exists; the page.
void menuPripravaPalete(app::ZutApp& app);
// Menu Osveževanje > "Palete": the refresh page.
void menuOsveziPalete(app::ZutApp& app);

// "Shrani inicializacijo": the memo's lines into xp_palet.str of the working directory.
void shraniPaletInit(app::ZutApp& app);
// "Naloži inicializacijo": xp_palet.str into the memo, telling when there is none.
void btNaloziPaletInitClick(app::ZutApp& app);
// "Pripravi": the three files of the working directory emptied and refilled from the memo's
// pallets.
void pripraviPalete(app::ZutApp& app);
// The refresh from the three files of the print forms' page path.
void osveziPalete(app::ZutApp& app);
// "Osveži": the logging user code set, then osveziPalete.
void btOsvPALClick(app::ZutApp& app);

// The script items PREPARE PALETE and REFRESH PALETE.
void registerPalletTransfers(app::TransferRegistry& transfers);

}  // namespace zut::families

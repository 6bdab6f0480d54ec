// The common code lists: the headers of the system's code lists (KA000HED) and their values
// (KG000SS0), found in the target by their codes, never by their ids. What the pages
// "Priprava sistemskih skupnih šifrantov " and "Osveževanje skupnih šifrantov :" and the script
// items PREPARE SKS and REFRESH SKS do.
#pragma once

#include "app/script_runner.h"
#include "app/zut_app.h"

namespace zut::families {

// Menu Priprava > "Skupni šifranti": the preparation page.
void menuPripravaSKS(app::ZutApp& app);
// Menu Osveževanje > "Skupni šifranti": the logging user code set, then the refresh page.
void menuOsveziSKS(app::ZutApp& app);

// "PripravaSKS": KA000HED.DBF and KG000SS0.DBF of the save directory made anew from the lists
// the filter names.
void pripraviSKS(app::ZutApp& app);
// "Osveži": the refresh from the page's path.
void osveziSKS(app::ZutApp& app);

// The script items PREPARE SKS and REFRESH SKS [directory].
void registerCodeListTransfers(app::TransferRegistry& transfers);

}  // namespace zut::families

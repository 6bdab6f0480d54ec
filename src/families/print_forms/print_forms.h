// The print forms: the form KA900REP found by its description, its fields KA901RAT by the form
// and their order number, its fixed texts KA902RPR by the form and their description. What the
// pages "Priprava izpisnih obrazcev" and "Osveževanje obrazcev" and the script items PREPARE
// OBR and REFRESH OBR do.
#pragma once

#include "app/script_runner.h"
#include "app/zut_app.h"

namespace zut::families {

// Menu Priprava > "Obrazci": the preparation page.
void menuPripravaObrazci(app::ZutApp& app);
// Menu Osveževanje > "Obrazci": the logging user code set, then the refresh page.
void menuOsveziObrazci(app::ZutApp& app);

// "Priprava": KA900REP.DBF, KA901RAT.DBF and KA902RPR.DBF of the save directory made anew
// from the forms the filter names.
void pripraviObrazce(app::ZutApp& app);
// "Osveži": the refresh from the page's path.
void osveziObrazce(app::ZutApp& app);

// The script items PREPARE OBR and REFRESH OBR [directory].
void registerPrintFormTransfers(app::TransferRegistry& transfers);

}  // namespace zut::families

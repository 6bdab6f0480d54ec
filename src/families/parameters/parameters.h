// The parameters: a parameter KA007PAR found by its class and attribute, with its values
// PR107PAR and their extended values PR207EXT. A new parameter arrives with all its values or
// not at all; an existing one is left as it is. What the pages "Priprava parametrov" and
// "Osveževanje parametrov" and the script items PREPARE PARAM and REFRESH PARAM do.
#pragma once

#include "app/script_runner.h"
#include "app/zut_app.h"

namespace zut::families {

// Menu Priprava > "Parametri": the preparation page.
void menuPripravaParametri(app::ZutApp& app);
// Menu Osveževanje > "Parametri": the logging user code set, then the refresh page.
void menuOsveziParametri(app::ZutApp& app);

// "Priprava": KA007PAR.DBF, PR107PAR.DBF and PR207EXT.DBF of the save directory made anew.
void pripraviParametre(app::ZutApp& app);
// "Osveži": the refresh, with the three tables' triggers off for its duration.
void osveziParametre(app::ZutApp& app);

// The script items PREPARE PARAM and REFRESH PARAM.
void registerParameterTransfers(app::TransferRegistry& transfers);

}  // namespace zut::families

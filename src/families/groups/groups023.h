// Groups 023: an ordering group KA023GRP travels with the medical codes attached to it
// (PO011HC0) and the services attached to it (PO023GRP), found in the target by their codes.
// What the pages "Grupe 023" of Priprava and Osveževanje and the script items PREPARE GRUPE023
// and REFRESH GRUPE023 do.
#pragma once

#include "app/script_runner.h"
#include "app/zut_app.h"

namespace zut::families {

// The groups 023 init file of the working directory: one group code a line.
inline constexpr const char* kGroups023InitFile = "XG_023.STR";
// The summary of the groups 023 refresh.
inline constexpr const char* kGroups023SummaryFile = "napGrupe023.txt";

// Menu Priprava > "Grupe 023": XG_023.STR into the page's memo when it exists; the page.
void menuPripravaGrupe023(app::ZutApp& app);
// Menu Osveževanje > "Grupe 023": the refresh page.
void menuOsveziGrupe023(app::ZutApp& app);

// "Shrani inicializacijo": the memo's lines into XG_023.STR of the working directory.
void shraniGrupe023Init(app::ZutApp& app);
// "Naloži inicializacijo": XG_023.STR into the memo, telling when there is none.
void btNaloziGrupe023InitClick(app::ZutApp& app);
// "Pripravi": the three files of the working directory emptied and refilled.
void pripraviGrupe023(app::ZutApp& app);
// The refresh from the three files of the print forms' page path.
void osveziGrupe023(app::ZutApp& app);
// "Osveži": the logging user code set, then osveziGrupe023.
void btOsvezi023Click(app::ZutApp& app);

// The script items PREPARE GRUPE023 and REFRESH GRUPE023.
void registerGroup023Transfers(app::TransferRegistry& transfers);

}  // namespace zut::families

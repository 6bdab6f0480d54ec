// Groups and activities: a work group KA061GRP travels with its activities KA060AK0 (and their
// links PO061GRP), its departments PO061SPG, its medical codes PO065HC0 with their definitions
// KA055HC0, the links between codes PO055SHC, their laboratory settings KA055LAB and the
// services of activities KA062NHC and of codes KA062NHH: ten linked tables, found in the target
// by their codes. What the pages "Grupe,aktivnosti" and "Grupe,Aktivnosti" and the script items
// PREPARE GRUPE and REFRESH GRUPE do.
#pragma once

#include <string>

#include "app/script_runner.h"
#include "app/zut_app.h"

namespace zut::families {

// The groups init file of a directory.
inline constexpr const char* kGroupsInitFile = "xg_grupe.str";
// The summary of the groups refresh.
inline constexpr const char* kGroupsSummaryFile = "napGrupe.txt";

// Menu Priprava > "Grupe,aktivnosti": xg_grupe.str of the working directory into the page's
// memo when the file exists (the memo is left as it is otherwise); the page.
void menuPripravaGrupe(app::ZutApp& app);
// Menu Osveževanje > "Grupe,Aktivnosti": the refresh page.
void menuOsveziGrupe(app::ZutApp& app);

// "Shrani inicializacijo": the memo's lines into xg_grupe.str of the working directory.
void shraniGrupeInit(app::ZutApp& app);
// xg_grupe.str of the working directory into the memo; false, the memo left as it is, when
// there is no such file. ZutError (InputOutput) when it cannot be read.
bool naloziGrupeInit(app::ZutApp& app);
// "Naloži inicializacijo": naloziGrupeInit, telling when there is no file to load.
void btNaloziGrupeInitClick(app::ZutApp& app);
// "Pripravi": the ten files of the working directory emptied and refilled from the memo's
// groups (templates that are missing are made first, and said).
void pripraviGrupe(app::ZutApp& app);
// The refresh from the ten files of the print forms' page path.
void osveziGrupe(app::ZutApp& app);
// "Osveži": the logging user code set, then osveziGrupe.
void btOsveziGrupeClick(app::ZutApp& app);

// The script items PREPARE GRUPE and REFRESH GRUPE.
void registerGroupTransfers(app::TransferRegistry& transfers);

}  // namespace zut::families

// The medical-data analyses: an analysis PR908CXR found by its code, with its XML document
// I_XML_X03, which travels whole (the memo file at export, a CLOB at import). What the pages
// "Priprava analiz medicinskih podatkov" and "Osveževanje analiz medicinskih podatkov" and the
// script items PREPARE ANALIZEHC and REFRESH ANALIZEHC do.
#pragma once

#include "app/script_runner.h"
#include "app/zut_app.h"

namespace zut::families {

// Menu Priprava > "Analize med.podatkov": the preparation page.
void menuPripravaAnalize(app::ZutApp& app);
// Menu Osveževanje > "Analize med.podatkov": the refresh page.
void menuOsveziAnalize(app::ZutApp& app);

// "Priprava": PR908CXR.DBF and I_XML_X03.DBF of the save directory made anew.
void pripraviAnalize(app::ZutApp& app);
// "Osveži": the refresh.
void osveziAnalize(app::ZutApp& app);

// The script items PREPARE ANALIZEHC and REFRESH ANALIZEHC.
void registerAnalysisTransfers(app::TransferRegistry& transfers);

}  // namespace zut::families

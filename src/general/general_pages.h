// What the pages of the general tables do when a person (or a script) uses them: choosing a
// structure file, "Priprava", "Shrani", "Osveži", and the menu items that open the pages. The
// script items PREPARE and REFRESH of a general table run through the same operations.
#pragma once

#include <string>

#include "app/script_runner.h"
#include "app/zut_app.h"

namespace zut::general {

// Menu Priprava > "Splošne tabele" (detail false) or "Master/Detail tabele" (detail true).
void menuPripravaSplosne(app::ZutApp& app, bool detail);
// Menu Osveževanje > "Splošne tabele".
void menuOsvezevanjeSplosne(app::ZutApp& app);

// The filter of the open dialog when the export page chooses its structure: "Strukture
// (*.mst)|*.mst" with "Detail tabela", else "Strukture (*.str)|*.str". It stays set for the
// import page's dialog. Filters are "caption|pattern".
std::string exportStructureFilter(app::ZutApp& app);
// The filter of the import page's open dialog: as last set on the export page, at first
// "Strukture|*.str".
const std::string& importStructureFilter(const app::ZutApp& app);

// The export page's structure file was chosen: loaded, parsed and shown; the filter and the
// counter are emptied and "Priprava" enabled.
void izberiStrukturoPriprava(app::ZutApp& app, const std::string& path);
// "Priprava": nothing without a structure file; otherwise the export.
void btPrSplosnoClick(app::ZutApp& app);
// "Shrani": the text buffer as the structure path with "txt" for its last three characters.
void btPrSplosnoShraniClick(app::ZutApp& app);

// preberiStrukturo: loads and parses the import page's structure file and shows it.
void preberiStrukturo(app::ZutApp& app);
// The import page's structure file was chosen.
void izberiStrukturoOsvezevanje(app::ZutApp& app, const std::string& path);
// "Osveži": "Izberi strukturno datoteko" without a structure file; otherwise the import with
// the table's triggers off, switched on again however the import ends.
void btOsSplosnoClick(app::ZutApp& app);

// The script items of general tables: PREPARE table ["filter"] and REFRESH table.
void registerGeneralTransfers(app::TransferRegistry& transfers);

}  // namespace zut::general

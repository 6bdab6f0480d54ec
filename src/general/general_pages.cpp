/*
 * Drives the general export and import pages. A chosen structure file is parsed into the run
 * state, and its table, keys and auto column are shown on the page; the page's buttons then start
 * pripraviSplosno or osveziSplosno. Script items take the same steps a person would: they open the
 * page, choose the structure file from the item's folder or the save directory, and click. The
 * import runs with the current table's triggers held by a guard that is restored afterwards.
 */
#include "general/general_pages.h"

#include "db/own_operations.h"
#include "general/dbf_open.h"
#include "general/general_export.h"
#include "general/general_import.h"
#include "general/structure_file.h"
#include "script/item_lists.h"
#include "settings/settings_values.h"
#include "text/ascii_case.h"
#include "text/text_file_writer.h"
#include "transfer/trigger_guard.h"

namespace zut::general {
namespace {

// Each key name gets before in front of it and between after every name but the last. With keys A
// and B, ("", ", ") gives "A, B" and (" ", "") gives " A B".
std::string keyNames(const app::RunState& s, const std::string& before,
                     const std::string& between) {
    std::string text;
    for (std::size_t k = 0; k < s.keyCount(); ++k) {
        text += (k == 0 ? "" : between) + before + s.aKljuc[k].imePolja;
    }
    return text;
}

// Empty when the structure has no auto column. With poljeAuto "ID" and sekAuto "SEQ" it gives "
// ID,  SEQ".
std::string autoText(const app::RunState& s) {
    return s.poljeAuto.empty() ? "" : " " + s.poljeAuto + ",  " + s.sekAuto;
}

void parse(app::ZutApp& app, const std::string& path) {
    loadStructureFile(app, path);
    // The keys are cleared between loading the file and parsing it, so the keys of a structure
    // loaded earlier do not stay among the new ones.
    app.state().clearKeys();
    razcleniStrukturo(app, path);
}

void prepareItem(app::ZutApp& app, const std::string& item, const std::string& path) {
    app::RunState& s = app.state();
    app::GeneralExportPageState& page = app.pages().tabPrSplosne;
    page.edSplosnoFilter.clear();
    const script::GeneralExportItem general = script::splitGeneralExportItem(item);
    menuPripravaSplosne(app, false);
    // As if the person chose the file on the page (its folder becomes the save directory)
    // and then typed the filter.
    izberiStrukturoPriprava(
        app, inDirectory(path.empty() ? s.currSaveDir : path, general.tableName + ".str"));
    page.edSplosnoFilter = general.filter;
    btPrSplosnoClick(app);
}

void refreshItem(app::ZutApp& app, const std::string& item, const std::string& path) {
    app::RunState& s = app.state();
    app::GeneralImportPageState& page = app.pages().tabOsSplosno;
    menuOsvezevanjeSplosne(app);
    s.currTabela = item;
    // The structure file is the item's name with ".str", in the given folder or, when none is
    // given, in the save directory.
    page.edOsvFile = inDirectory(path.empty() ? s.currSaveDir : path, item + ".str");
    // A script writes unless the whole run was asked to check only.
    page.cbSamoPregled = s.checkOnlyRun;
    preberiStrukturo(app);
    btOsSplosnoClick(app);
}

}  // namespace

void menuPripravaSplosne(app::ZutApp& app, bool detail) {
    app::GeneralExportPageState& page = app.pages().tabPrSplosne;
    if (detail) {
        page.cbDetail = true;
        page.laSplosne = "Priprava Master/Detail tabel";
    } else {
        page.btPrSplosnoShraniVisible = false;
        page.laSplosne = "Priprava splošnih tabel";
    }
    app.port().showPage(app::Page::tabPrSplosne);
}

void menuOsvezevanjeSplosne(app::ZutApp& app) {
    db::nastaviLogParam(app.osOracle, app.quDyn1, app.state());
    app.port().showPage(app::Page::tabOsSplosno);
}

// Master/detail preparation opens .mst files, everything else .str; the import's filter is
// whatever this last set.
std::string exportStructureFilter(app::ZutApp& app) {
    app.pages().odOpenFilter =
        app.pages().tabPrSplosne.cbDetail ? "Strukture (*.mst)|*.mst" : "Strukture (*.str)|*.str";
    return app.pages().odOpenFilter;
}

const std::string& importStructureFilter(const app::ZutApp& app) {
    return app.pages().odOpenFilter;
}

void izberiStrukturoPriprava(app::ZutApp& app, const std::string& path) {
    app::RunState& s = app.state();
    app::GeneralExportPageState& page = app.pages().tabPrSplosne;
    parse(app, path);
    // The file's folder becomes the save directory, where later steps look for the structure's
    // DBFs and files.
    s.currSaveDir = settings::FileDirName(path).fileDir;
    page.edSplFile = path;
    page.gbSplosni = s.tabela;
    page.edKljuc = keyNames(s, " ", "");
    page.edAutoPolje = autoText(s);
    page.btPrSplosnoEnabled = true;
    page.edSplosnoFilter.clear();
    page.edPrStevec.clear();
}

void btPrSplosnoClick(app::ZutApp& app) {
    app::GeneralExportPageState& page = app.pages().tabPrSplosne;
    if (page.edSplFile.empty()) {
        return;
    }
    app.state().pKonec = false;
    page.btPrSplosnoShraniEnabled = false;
    page.edPrStevec.clear();
    pripraviSplosno(app);
    page.btDBFPregledVisible = true;
}

void btPrSplosnoShraniClick(app::ZutApp& app) {
    const std::string& file = app.pages().tabPrSplosne.edSplFile;
    // The last three characters of the structure path are replaced, so "T.str" becomes "T.txt"; a
    // name shorter than three characters gives just "txt".
    const std::string path = file.substr(0, file.size() >= 3 ? file.size() - 3 : 0) + "txt";
    text::TextFileWriter out(path, text::TextFileWriter::Mode::Rewrite);
    try {
        for (const std::string& line : app.meDyn) {
            out.writeLine(line);
        }
        out.close();
    } catch (const ZutError& e) {
        app.port().message("Napaka pri pisanju v: " + path + " (" + e.what() + ")");
        return;
    }
    app.port().message("Priprava shranjena v datoteko :" + text::upperAscii(path));
}

void preberiStrukturo(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::GeneralImportPageState& page = app.pages().tabOsSplosno;
    parse(app, page.edOsvFile);
    page.gbOsvOst = s.tabela;
    page.edOsvKljuc = keyNames(s, "", ", ");
    page.edOsvAuto = autoText(s);
    const std::size_t dot = s.tabela.find('.');
    // The owner prefix is dropped, so "OWN.TAB" gives "TAB", with at most 100 characters kept.
    // currTabela names the table whose triggers the import guards.
    s.currTabela = dot == std::string::npos ? s.tabela : s.tabela.substr(dot + 1, 100);
    page.btOsSplosnoEnabled = true;
}

void izberiStrukturoOsvezevanje(app::ZutApp& app, const std::string& path) {
    app::GeneralImportPageState& page = app.pages().tabOsSplosno;
    app.state().currSaveDir = settings::FileDirName(path).fileDir;
    page.edOsvFile = path;
    page.edOsvKljuc.clear();
    page.edOsvAuto.clear();
    page.clearCounters();
    preberiStrukturo(app);
}

void btOsSplosnoClick(app::ZutApp& app) {
    if (app.pages().tabOsSplosno.edOsvFile.empty()) {
        app.port().message("Izberi strukturno datoteko");
        return;
    }
    app.state().pKonec = false;
    // The current table's triggers are held by the guard for the whole import and restored once it
    // returns.
    transfer::TriggerGuard triggers(transfer::tableTriggers(app, app.state().currTabela));
    osveziSplosno(app);
    triggers.restore();
}

// Scripts reach the general export and import only through these two registry entries.
void registerGeneralTransfers(app::TransferRegistry& transfers) {
    transfers.prepareGeneral = prepareItem;
    transfers.refreshGeneral = refreshItem;
}

}  // namespace zut::general

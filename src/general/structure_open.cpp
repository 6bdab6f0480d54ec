// Opening an existing structure file in an editor: it becomes the main window's loaded
// structure and is shown in the boxes and the grid for changing and saving again.
#include "general/structure_builder.h"
#include "general/structure_file.h"
#include "settings/settings_values.h"
#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::general {

int StructureBuilder::spOpenFileClick(const std::string& path) {
    app::RunState& s = app_.state();
    s.currSaveDir = settings::FileDirName(path).fileDir;
    state_.edDatoteka = path;
    s.clearKeys();
    s.clearColumns();
    loadStructureFile(app_, path);
    state_.meStruktura = app_.meDyn;
    const int parsed = razcleniStrukturo(app_, path);

    const std::size_t dot = s.tabela.find('.');
    if (dot == std::string::npos) {
        state_.cbUpor.clear();
        state_.cbTabele = s.tabela;
    } else {
        state_.cbUpor = std::string(text::trim(std::string_view(s.tabela).substr(0, dot)));
        state_.cbTabele = std::string(text::trim(std::string_view(s.tabela).substr(dot + 1)));
    }
    state_.trenUser = state_.cbUpor;

    const bool general = kind_ == StructureKind::General;
    if (general) {
        state_.meKljuc.clear();
        for (std::size_t i = 0; i < s.keyCount(); ++i) {
            state_.meKljuc.push_back(s.aKljuc[i].imePolja + " " + s.aKljuc[i].tipPolja);
        }
        state_.cbAuto = s.poljeAuto;
        state_.meSekvenca.assign(1, s.sekAuto);
    }
    // A structure that failed a column check shows no columns in the general editor: the
    // messages of the check say which ones are wrong.
    fillGridFromStructure(general ? parsed : static_cast<int>(s.columnCount()));
    if (general) {
        app_.pages().tabPrSplosne.cbDetail =
            text::upperAscii(path).find(".MST") != std::string::npos;
        cbAutoChange();
    }
    return parsed;
}

void StructureBuilder::fillGridFromStructure(int rows) {
    resetGrid();
    const app::RunState& s = app_.state();
    for (int i = 0; i < rows && static_cast<std::size_t>(i) < s.aKolone.size(); ++i) {
        const app::tipKolone& column = s.aKolone[static_cast<std::size_t>(i)];
        GridRow row;
        setMark(row[kPR], true);
        setMark(row[kUPD], column.update);
        row[kKolona] = column.imePolja;
        row[kTip] = column.tipPolja;
        row[kDol] = std::to_string(column.dolzina);
        // Only a NUMBER has decimals; a DATE keeps an empty scale as when it came from the
        // dictionary, so that saving the structure again writes its line unchanged.
        if (column.tipPolja == "NUMBER") {
            row[kDec] = std::to_string(column.decMest);
        }
        row[kOdvKolona] = column.mKolona;
        row[kOdvTabela] = column.mTabela;
        state_.sgCol.push_back(row);
    }
}

}  // namespace zut::general

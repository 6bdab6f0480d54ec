// "Pripravi": the structure file's lines and the DBF definitions from the grid and the side
// panel, with the checks of the master tables that the import will translate through.
#include <limits>
#include <stdexcept>

#include "general/dbf_field_names.h"
#include "error/zut_error.h"
#include "general/dbf_open.h"
#include "general/structure_builder.h"
#include "general/value_binding.h"
#include "text/trim.h"

namespace zut::general {
namespace {

// The import translates at most this many master references per row.
constexpr int kMaxMasterColumns = 4;

// A length or scale cell as the runtime reads a whole number; an empty scale is 0.
int cellNumber(const std::string& cell, bool emptyIsZero) {
    const std::string_view text = text::trim(cell);
    if (text.empty() && emptyIsZero) {
        return 0;
    }
    const std::int64_t value = integerValue(text);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw ZutError(ErrorKind::Usage, "'" + cell + "' is not a valid integer value");
    }
    return static_cast<int>(value);
}

// The type word of a structure file: a NUMBER without decimals is written INTEGER.
std::string typeWord(const GridRow& row) {
    if (row[kTip] == "NUMBER" && (row[kDec] == "0" || row[kDec].empty())) {
        return "INTEGER";
    }
    return row[kTip];
}

std::string keyName(const std::string& keyLine) {
    return std::string(text::trim(keyLine.substr(0, keyLine.find(' '))));
}

}  // namespace

bool StructureBuilder::btPripraviClick() {
    const bool general = kind_ == StructureKind::General;
    std::vector<GridRow>& grid = state_.sgCol;
    // Only the general editor has a key; its columns are always transferred, never updated.
    std::vector<std::string> keyLines;
    for (const std::string& line : state_.meKljuc) {
        if (!general || text::trim(line).empty()) {
            continue;
        }
        keyLines.push_back(line);
        const std::string name = keyName(line);
        for (std::size_t row = 1; row < grid.size(); ++row) {
            if (grid[row][kKolona] == name) {
                setMark(grid[row][kPR], true);
                setMark(grid[row][kUPD], false);
            }
        }
    }

    // Before anything is built: a structure whose columns would share a DBF field is never
    // written.
    std::vector<std::string> transferred;
    for (std::size_t row = 1; row < grid.size(); ++row) {
        if (isMarked(grid[row][kPR])) {
            transferred.push_back(grid[row][kKolona]);
        }
    }
    refuseSharedFieldNames(transferred, state_.cbUpor + "." + tableName(), state_.edDatoteka);

    std::vector<std::string>& lines = state_.meStruktura;
    lines.assign(1, "TABELA=" + state_.cbUpor + "." + tableName());
    if (!keyLines.empty()) {
        std::string kljuc = "KLJUC=";
        for (std::size_t i = 0; i < keyLines.size(); ++i) {
            kljuc += i == 0 ? "" : ",";
            kljuc += keyLines[i];
        }
        lines.push_back(kljuc);
    }
    if (general && !state_.cbAuto.empty()) {
        std::string autoLine = "AUTO=" + state_.cbAuto + " ";
        for (const std::string& line : state_.meSekvenca) {
            autoLine += line;
        }
        lines.push_back(autoLine);
    }
    lines.emplace_back("STRUKTURA");

    state_.prAStr.clear();
    if (general) {
        state_.prAStr.push_back({"POPRAVI", "C", 1, 0});
    }
    state_.prMastStr.clear();
    int masterRows = 0;
    for (std::size_t row = 1; row < grid.size(); ++row) {
        const GridRow& cells = grid[row];
        if (!isMarked(cells[kPR])) {
            continue;
        }
        const std::string word = typeWord(cells);
        std::string line = cells[kKolona] + ",";
        line += isMarked(cells[kUPD]) ? "U" : "";
        line += "," + word + "," + cells[kDol];
        line += general ? "," + cells[kDec] + ",," + cells[kOdvKolona] + "," + cells[kOdvTabela]
                        : ",,,,";
        lines.push_back(line);

        tipDBFStruktura definition{cells[kKolona], word, cellNumber(cells[kDol], false),
                                   cellNumber(cells[kDec], true)};
        if (general) {
            prirediTip(definition.tip, definition.dolzina, definition.decimalk);
        } else {
            prirediTipMasterDetail(definition.tip, definition.dolzina, definition.decimalk);
        }
        state_.prAStr.push_back(definition);

        if (general && !cells[kOdvTabela].empty()) {
            ++masterRows;
            checkMasterTable(cells);
        }
    }
    state_.prPoz = static_cast<int>(state_.prAStr.size()) - 1;
    if (masterRows > kMaxMasterColumns) {
        app_.port().message("PREVEČ MASTER/DETAIL polj (>4)");
    }
    state_.shownPage = 1;
    return app_.state().currReplikacija;
}

void StructureBuilder::checkMasterTable(const GridRow& row) {
    const std::string& master = row[kOdvTabela];
    state_.prMastStr.push_back(master);
    const bool opened = odpriDBF(tmpDataSet, app_.state().currSaveDir, master, "",
                                 [this](const std::string& text) { app_.port().message(text); });
    if (!opened) {
        app_.port().message("Pripravi tabelo " + master + " s poljem " + row[kOdvKolona]);
        return;
    }
    preveriPolje(row[kKolona]);
    preveriPolje(row[kOdvKolona]);
    tmpDataSet.Close();
}

bool StructureBuilder::preveriPolje(const std::string& polje) {
    if (tmpDataSet.GetFieldNumberFromName(dbfFieldName(polje)) > 0) {
        return true;
    }
    app_.port().message("MASTER/DETAIL    polje " + polje + " NE OBSTAJA!");
    return false;
}

}  // namespace zut::general

// What the two structure editor windows show, as data: the owner and table boxes, the column
// grid, the side panel of the general editor (key, auto-numbered column, numbering statement),
// the text of the structure file on the second page, and the DBF definitions that "Pripravi"
// builds for "Shrani". The desktop program binds its widgets to these fields under the
// controls' own names; zut-tool and the tests fill and read them directly.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "general/dbf_structure.h"

namespace zut::general {

// Which window: "Nastavi strukturo prenosa" writes .str files of general tables (key,
// auto-numbered column, master references); "... za Master/Detail" writes .mst files of
// detail tables (columns only).
enum class StructureKind { General, MasterDetail };

// The columns of the grid sgCol. The master/detail window shows only PR to Dol.
enum GridColumn : std::size_t {
    kPR,         // "+" = transfer the column
    kUPD,        // "+" = update it on rows that already exist
    kKolona,     // column name
    kTip,        // dictionary data type, or the type word of an opened file
    kDol,        // length
    kDec,        // scale
    kNull,       // the dictionary's nullable flag
    kOdvKolona,  // master column
    kOdvTabela,  // master table
    kGridColumns
};
using GridRow = std::array<std::string, kGridColumns>;

// The PR and UPD cells hold "+" when marked and a space when not.
inline bool isMarked(const std::string& cell) {
    return cell == "+";
}
inline void setMark(std::string& cell, bool marked) {
    cell.assign(1, marked ? '+' : ' ');
}

struct StructureEditorState {
    // 0: "Kreiranje strukture"; 1: "Pregled strukturne datoteke".
    int shownPage = 0;
    bool closed = false;

    std::string edDatoteka;  // "Strukturna datoteka:"
    std::string cbUpor;      // "Uporabnik:"
    std::vector<std::string> cbUporItems;
    std::string cbTabele;  // "Tabela:"
    std::vector<std::string> cbTabeleItems;
    // Row 0 holds the headings, row i + 1 the table's column i.
    std::vector<GridRow> sgCol;

    // Side panel of the general editor.
    std::vector<std::string> meKljuc;  // "Ključ:   (polje tip)": one key per line, name and type
    std::string cbAuto;                // "Auto številčenje :" / "Polje:"
    std::vector<std::string> cbAutoItems;
    std::vector<std::string> meSekvenca;  // "Sekvenca": the numbering statement
    bool meSekvencaVisible = false;

    // The structure file's lines, as "Shrani" writes them.
    std::vector<std::string> meStruktura;

    std::string trenUser;                 // the owner chosen
    std::string trenTabeleUser;           // the owner whose tables fill cbTabeleItems
    std::vector<tipDBFStruktura> prAStr;  // the DBF definitions of the last "Pripravi"
    int prPoz = -1;                       // index of the last entry of prAStr
    std::vector<std::string> prMastStr;   // master tables named by transferred rows
};

}  // namespace zut::general

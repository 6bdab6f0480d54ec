/*
 * Handles the structure editor's box and grid events and its dialog settings over
 * StructureEditorState. FormCreate lists the owners and resets the grid. Leaving or changing the
 * owner box sets trenUser, which cbTabeleEnter uses to list that owner's tables, remembering in
 * trenTabeleUser whom they were listed for. Grid clicks keep UPD marked only where PR is marked,
 * and the auto column is checked against the key lines when its box is left.
 */
#include "general/structure_builder.h"

#include "db/oracle_dataset.h"
#include "general/dbf_open.h"
#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::general {
namespace {

// The first column of every row of a dictionary query, in its order; `upor` binds :upor.
std::vector<std::string> firstColumnOf(db::TOracleSession& session,
                                       const std::vector<std::string>& sql,
                                       const std::optional<std::string>& upor) {
    // The query exists only for this call on the borrowed session; :upor is declared, as type 5,
    // only when an owner is given.
    db::TOracleDataSet query(session);
    for (const std::string& line : sql) {
        query.AddSQL(line);
    }
    if (upor) {
        query.DeclareVariable("upor", 5);
        query.SetVariable("upor", *upor);
    }
    std::vector<std::string> names;
    for (query.Open(); !query.Eof(); query.Next()) {
        names.push_back(query.Field(0).AsString());
    }
    query.Close();
    return names;
}

}  // namespace

StructureBuilder::StructureBuilder(app::ZutApp& app, StructureKind kind) : app_(app), kind_(kind) {}

void StructureBuilder::FormCreate() {
    state_.shownPage = 0;
    state_.cbUporItems = firstColumnOf(
        app_.osOracle, {"select username from all_users", "order by userName"}, std::nullopt);
    resetGrid();
    if (kind_ == StructureKind::General) {
        // The default owner goes through cbUporExit, so it is upper-cased and becomes trenUser
        // just as a typed entry would.
        state_.cbUpor = app_.state().currOwner;
        if (!state_.cbUpor.empty()) {
            cbUporExit();
        }
    }
}

void StructureBuilder::cbUporExit() {
    state_.cbUpor = text::upperAscii(state_.cbUpor);
    state_.trenUser = state_.cbUpor;
}

void StructureBuilder::cbUporChange() {
    if (kind_ == StructureKind::MasterDetail) {
        state_.trenUser = state_.cbUpor;
    }
}

void StructureBuilder::cbTabeleEnter() {
    // Tables are read again only when none are listed or when trenUser differs from the owner they
    // were listed for. An owner with no tables is therefore queried on every entry.
    if (!state_.cbTabeleItems.empty() && state_.trenTabeleUser == state_.trenUser) {
        return;
    }
    state_.cbTabeleItems = firstColumnOf(
        app_.osOracle,
        {"select table_name from all_tables where owner=:upor", "order by table_name"},
        state_.trenUser);
    state_.trenTabeleUser = state_.trenUser;
}

void StructureBuilder::cbTabeleExit() {
    state_.cbTabele = text::upperAscii(state_.cbTabele);
}

void StructureBuilder::sgColClick(std::size_t col, std::size_t row) {
    // Row 0 holds the headings, and only the PR and UPD cells toggle; clicks outside these are
    // ignored.
    if (row < 1 || row >= state_.sgCol.size() || (col != kPR && col != kUPD)) {
        return;
    }
    GridRow& cells = state_.sgCol[row];
    const bool marked = !isMarked(cells[col]);
    setMark(cells[col], marked);
    // UPD implies PR: clicking UPD on a row whose PR is " " marks both, and clearing PR afterwards
    // clears UPD too.
    if (col == kUPD && marked) {
        setMark(cells[kPR], true);
    }
    if (col == kPR && !marked) {
        setMark(cells[kUPD], false);
    }
}

void StructureBuilder::cbAutoChange() {
    state_.meSekvencaVisible = !text::trimLeft(state_.cbAuto).empty();
}

void StructureBuilder::cbAutoExit() {
    if (state_.cbAuto.empty()) {
        return;
    }
    std::string keyText;
    for (const std::string& line : state_.meKljuc) {
        keyText += line;
        keyText += "\r\n";
    }
    // This is a substring search over the key lines joined with CR LF. A name contained in a
    // longer key also counts, so auto "SIFRA" is refused when the key is "SIFRA001 NUMBER".
    if (keyText.find(state_.cbAuto) != std::string::npos) {
        app_.port().message("Polje za automatsko številčenje ne sme biti v ključu !");
        state_.cbAuto.clear();
        state_.meSekvencaVisible = false;
    }
}

StructureFileDialog StructureBuilder::saveDialog() const {
    StructureFileDialog dialog = openDialog();
    dialog.fileName = tableName();
    return dialog;
}

StructureFileDialog StructureBuilder::openDialog() const {
    if (kind_ == StructureKind::General) {
        // Both dialogs start in currSaveDir; saveDialog adds the table name as the proposed file
        // name.
        return {"Strukture|*.str", "str", app_.state().currSaveDir, ""};
    }
    return {"Strukture Master/Detail|*.mst", "mst", app_.state().currSaveDir, ""};
}

void StructureBuilder::resetGrid() {
    GridRow headings{"PR", "UPD", "Kolona", "Tip", "Dol"};
    // Only the general grid gets titles for the Dec, Null, odv-kolona and odv-tabela cells.
    if (kind_ == StructureKind::General) {
        headings[kDec] = "Dec";
        headings[kNull] = "Null";
        headings[kOdvKolona] = "odv-kolona";
        headings[kOdvTabela] = "odv-tabela";
    }
    state_.sgCol.assign(1, headings);
}

std::string StructureBuilder::tableName() const {
    return state_.cbTabele;
}

std::string StructureBuilder::dbfName() const {
    // The master/detail DBF name comes from imeDBF applied to the table name; the general DBF name
    // is the table name itself.
    return kind_ == StructureKind::General ? tableName() : imeDBF(tableName(), true);
}

}  // namespace zut::general

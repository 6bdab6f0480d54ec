// StructureBuilder: the work behind the two structure editor windows, without widgets. An
// administrator picks an owner and a table, the grid is filled from the database dictionary
// and pre-marked by the application schema's naming conventions, the marks are adjusted,
// "Pripravi" builds the structure file's text and the DBF definitions, and "Shrani" writes the
// file and creates the empty DBF of the transfer. An existing structure file can be opened
// for editing; that replaces the main window's loaded structure.
//
// The builder borrows the main window's session and statements for dictionary reads and its
// general DBF object for creating the DBF; it owns one DBF object of its own for checking
// master tables. Messages go through the main window's front-end port. Database errors raise
// db::DatabaseError with the database's text; the window state stays as it was left.
#pragma once

#include <optional>
#include <string>

#include "app/zut_app.h"
#include "dbf/txbase.h"
#include "general/structure_editor_state.h"

namespace zut::general {

// What the save or open dialog of a window offers: filter, default extension, the folder it
// starts in and the file name it proposes.
struct StructureFileDialog {
    std::string filter;
    std::string defaultExt;
    std::string initialDir;
    std::string fileName;
};

class StructureBuilder {
  public:
    // `app` must outlive the builder.
    StructureBuilder(app::ZutApp& app, StructureKind kind);
    StructureBuilder(const StructureBuilder&) = delete;
    StructureBuilder& operator=(const StructureBuilder&) = delete;

    StructureKind kind() const { return kind_; }
    StructureEditorState& state() { return state_; }
    const StructureEditorState& state() const { return state_; }

    // Opening the window: the first page, the owner list, the grid headings; the general
    // editor also takes the default owner (currOwner) as if it had been typed and left.
    void FormCreate();
    // Leaving the owner box: its text in capitals becomes trenUser.
    void cbUporExit();
    // The master/detail window takes the owner on every change.
    void cbUporChange();
    // Entering the table box: the owner's tables, unless they are already listed.
    void cbTabeleEnter();
    // Choosing a table: napolniStolpce.
    void cbTabeleChange() { napolniStolpce(); }
    // Leaving the table box: its text in capitals.
    void cbTabeleExit();
    // The grid from the dictionary columns of trenUser.cbTabele, marked by the conventions;
    // key, auto-numbered column and numbering statement of the general editor.
    void napolniStolpce();

    // A click on a grid cell: PR and UPD toggle between "+" and " " below the headings.
    // UPD "+" also marks PR; PR " " also clears UPD. Other cells are left alone.
    void sgColClick(std::size_t col, std::size_t row);
    // The statement box is shown exactly while the auto column box holds a name.
    void cbAutoChange();
    // Leaving the auto column box: a name that stands in the key box is refused with
    // "Polje za automatsko številčenje ne sme biti v ključu !".
    void cbAutoExit();

    // "Pripravi": marks the key columns, builds the structure file's lines and the DBF
    // definitions, checks the master tables' DBF files and shows the second page. Returns
    // true when the replication setting asks to save at once: the caller then runs the save
    // dialog (saveDialog()) and btShraniClick. std::runtime_error when a length or scale cell
    // is not a whole number; ZutError naming both columns (and the file of edDatoteka, when
    // there is one) when two transferred columns would share one DBF field, before anything
    // is built.
    bool btPripraviClick();
    // preveriPolje: whether the master table object opened by btPripraviClick has the field;
    // "MASTER/DETAIL    polje " + name + " NE OBSTAJA!" when it has not.
    bool preveriPolje(const std::string& polje);

    // What the save dialog offers for the current structure.
    StructureFileDialog saveDialog() const;
    // What the open dialog offers.
    StructureFileDialog openDialog() const;
    // "Shrani" with the file the person chose, or none when the dialog was cancelled. The
    // general editor first warns about master tables whose DBF is missing. A chosen file's
    // folder becomes the save directory, the lines are written (Windows-1250, CR LF) and the
    // window closes. In every case the DBF is created in the save directory from the
    // definitions. Returns whether the DBF was created (a failure was shown). Throws
    // std::runtime_error naming the file when it cannot be written or cannot hold a
    // character in Windows-1250; then nothing is created.
    bool btShraniClick(const std::optional<std::string>& path);
    // The two steps of "Shrani" for a front end that asks for the file in between, so that
    // the warning comes before the save dialog: the warning (general editor only), then the
    // saving and the DBF.
    void btShraniWarn();
    bool btShraniSave(const std::optional<std::string>& path);

    // Opening a structure file the person chose: its folder becomes the save directory, the
    // file is parsed into the main window's loaded structure and shown in the boxes and the
    // grid. The general editor sets "Detail tabela" for a .mst file. Returns the parse result
    // (the number of columns, or -1 after a failed column check). std::runtime_error when the
    // file cannot be read or a length is not a whole number.
    int spOpenFileClick(const std::string& path);

    // "Izhod" on either page.
    void btIzhodClick() { state_.closed = true; }

  private:
    void resetGrid();
    std::string tableName() const;
    std::string dbfName() const;
    void warnAboutMissingMasters();
    void writeStructureFile(const std::string& path) const;
    void checkMasterTable(const GridRow& row);
    void fillGridFromStructure(int parsed);

    app::ZutApp& app_;
    StructureKind kind_;
    StructureEditorState state_;
    dbf::TXBase tmpDataSet;
};

}  // namespace zut::general

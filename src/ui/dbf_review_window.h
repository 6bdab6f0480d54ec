// TfmDBF, "Pregled in popravljanje DBF-tabel": the window that shows one DBF file for review
// and correction.
//
// A grid (dbgDBF) shows the records as rows, the deletion flag as the first column and each
// field as a column headed by its name, type and size; a memo field shows its first line, and
// the side panel (pnMemo) shows the whole memo of the current record. Below the grid are the
// record navigator (dbnDBF: first, previous, next, last, and "go to record" in edZapis), the
// read-only switch (cbSamoBranje, on when the window opens), and "Izhod". The status line
// names the file and the current record.
//
// The file is open exactly while the window is shown: showFile opens it, closing the window
// (by "Izhod", Esc or the title bar) closes it. Records are read on demand (DbfTableModel), so
// a large file opens at once. While editing is allowed, a changed value or deletion flag is
// written to the file as soon as it is entered; a value the field cannot hold is refused with
// a message and not written.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace zut::ui {

class DbfTableModel;

class TfmDBF : public QDialog {
    Q_OBJECT

  public:
    // The window, hidden and with no file.
    explicit TfmDBF(QWidget* parent = nullptr);
    ~TfmDBF() override;

    // Opens the DBF file and shows the window, modal and centred on the screen; returns at
    // once. When the file cannot be opened, the engine's error text is shown in a message box
    // and the window stays hidden. A file already open is closed first.
    void showFile(const std::string& path);

    // Moves to record `recno` (1-based, clamped to the file's records).
    void gotoRecord(int recno);
    // The current record, 1-based; 0 when the file is empty or none is open.
    int currentRecord() const;

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    DbfTableModel* model() const { return model_; }

    // Closes the file when the window closes, however it is closed.
    void done(int result) override;

  private:
    void buildWidgets();
    // Closes the file shown; when an edit was written to it, the package's manifest records
    // the correction (an error is shown).
    void closeFile();
    void showCurrent();
    void fitColumns();

    DbfTableModel* model_;
    QTableView* dbgDBF_ = nullptr;
    QWidget* pnMemo_ = nullptr;
    QLabel* lbMemo_ = nullptr;
    QPlainTextEdit* meMemo_ = nullptr;
    QSpinBox* edZapis_ = nullptr;
    QCheckBox* cbSamoBranje_ = nullptr;
    QPushButton* btIzhod_ = nullptr;
    QLabel* lbDatoteka_ = nullptr;
    QLabel* lbZapis_ = nullptr;
};

}  // namespace zut::ui

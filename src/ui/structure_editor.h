// The two structure editor windows over the core's StructureBuilder: TfmNastavi ("Nastavi
// strukturo prenosa") writes .str files of general tables, TfmNastMast ("Nastavi strukturo
// prenosa za Master/Detail") writes .mst files of detail tables. One view serves both; the
// kind decides the caption, the grid's columns and whether the side panel (key, auto-numbered
// column, numbering statement) is there.
//
// The builder's state is the truth: before every action the widgets are read into it, after
// it the widgets show it again. Entering and leaving the owner, table and auto column boxes
// are the keyboard focus moving in and out of them (not the window losing activation or a
// list popping up). Errors an action raises are shown in a message box and the window stays
// open; the builder's own messages go through the main window's front-end port.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/zut_app.h"
#include "general/structure_builder.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace zut::ui {

class StructureEditor : public QDialog {
    Q_OBJECT
  public:
    // Asks the person for a file as the builder describes the dialog; none when cancelled.
    using FileChooser =
        std::function<std::optional<std::string>(const general::StructureFileDialog&)>;

    // Builds the window and runs FormCreate (a dictionary error is shown; the window stays
    // usable). `app` must outlive the window.
    StructureEditor(app::ZutApp& app, general::StructureKind kind, QWidget* parent = nullptr);
    ~StructureEditor() override;

    general::StructureBuilder& builder() { return builder_; }

    // Replace the file dialogs, for tests and for callers that already know the file. The
    // defaults are QFileDialog over this window.
    void setSaveChooser(FileChooser chooser) { saveChooser_ = std::move(chooser); }
    void setOpenChooser(FileChooser chooser) { openChooser_ = std::move(chooser); }

    QTabWidget* pages() const { return pages_; }
    QLineEdit* edDatoteka() const { return edDatoteka_; }
    QToolButton* spOpenFile() const { return spOpenFile_; }
    QComboBox* cbUpor() const { return cbUpor_; }
    QComboBox* cbTabele() const { return cbTabele_; }
    QTableWidget* sgCol() const { return sgCol_; }
    // The side panel; null in the master/detail window.
    QWidget* sidePanel() const { return sidePanel_; }
    QPlainTextEdit* meKljuc() const { return meKljuc_; }
    QComboBox* cbAuto() const { return cbAuto_; }
    QPlainTextEdit* meSekvenca() const { return meSekvenca_; }
    QPushButton* btPripravi() const { return btPripravi_; }
    QPushButton* btIzhod() const { return btIzhod_; }
    QPlainTextEdit* meStruktura() const { return meStruktura_; }
    QPushButton* btShrani() const { return btShrani_; }
    QPushButton* btIzhod1() const { return btIzhod1_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;  // Escape and the window's close button: as "Izhod"

  private:
    QWidget* buildCreationPage();
    QWidget* buildSidePanel();
    QWidget* buildReviewPage();
    void connectActions();

    // Runs a builder operation between reading and showing the widgets; an error is shown.
    void act(const std::function<void()>& operation);
    void fieldsOut();  // widgets -> builder state
    void fieldsIn();   // builder state -> widgets
    void gridIn();

    void tableEntered();
    void tableLeft();
    void tableChosen();
    void gridClicked(int row, int column);
    void prepare();
    void save();
    void openFile();

    general::StructureBuilder builder_;
    bool general_;
    FileChooser saveChooser_;
    FileChooser openChooser_;
    // The table whose columns the grid shows, so that leaving the table box refills the grid
    // only when another name was typed.
    std::string gridTable_;
    bool inAction_ = false;

    QTabWidget* pages_ = nullptr;
    QLineEdit* edDatoteka_ = nullptr;
    QToolButton* spOpenFile_ = nullptr;
    QComboBox* cbUpor_ = nullptr;
    QComboBox* cbTabele_ = nullptr;
    QTableWidget* sgCol_ = nullptr;
    QWidget* sidePanel_ = nullptr;
    QPlainTextEdit* meKljuc_ = nullptr;
    QComboBox* cbAuto_ = nullptr;
    QLabel* lbSekvenca_ = nullptr;
    QPlainTextEdit* meSekvenca_ = nullptr;
    QPushButton* btPripravi_ = nullptr;
    QPushButton* btIzhod_ = nullptr;
    QPlainTextEdit* meStruktura_ = nullptr;
    QPushButton* btShrani_ = nullptr;
    QPushButton* btIzhod1_ = nullptr;
};

// "Nastavi strukturo prenosa": structure files of general tables.
class TfmNastavi : public StructureEditor {
    Q_OBJECT
  public:
    explicit TfmNastavi(app::ZutApp& app, QWidget* parent = nullptr)
        : StructureEditor(app, general::StructureKind::General, parent) {}
};

// "Nastavi strukturo prenosa za Master/Detail": structure files of detail tables.
class TfmNastMast : public StructureEditor {
    Q_OBJECT
  public:
    explicit TfmNastMast(app::ZutApp& app, QWidget* parent = nullptr)
        : StructureEditor(app, general::StructureKind::MasterDetail, parent) {}
};

}  // namespace zut::ui

// The structure editors' widgets and layout, and the file dialogs they use unless a caller
// puts its own in place. What the widgets do is in structure_editor_actions.cpp.
#include "ui/structure_editor.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zut::ui {
namespace {

using general::StructureFileDialog;

// The filter as the structure files name it ("Strukture|*.str", description and pattern
// pairs) in the form a QFileDialog reads ("Strukture (*.str)").
QString nameFilters(const std::string& filter) {
    // Parts alternate between description and pattern and are taken two at a time, so a
    // description without a pattern is dropped. For example, "Strukture|*.str|Vse|*.*" becomes
    // "Strukture (*.str);;Vse (*.*)", and an empty filter gives no filters at all.
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

// The settings may name the save directory with Windows separators.
QString localPath(const std::string& path) {
    // Only backslashes change, so "C:\Zut\str" becomes "C:/Zut/str" and a path with forward
    // slashes passes as it is.
    return QString::fromStdString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Saving accepts a new file name, while opening accepts only an existing file. Either way the
// first selected path is returned, or nothing when the dialog is cancelled or selects no file.
std::optional<std::string> askForFile(QWidget* parent, const StructureFileDialog& offer,
                                      bool saving) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilters(offer.filter));
    dialog.setDefaultSuffix(QString::fromStdString(offer.defaultExt));
    dialog.setDirectory(localPath(offer.initialDir));
    // With no file name offered, only the directory is preset.
    if (!offer.fileName.empty()) {
        dialog.selectFile(QString::fromStdString(offer.fileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

QComboBox* editableBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // A typed name is taken as it is; it does not join the list of the dictionary's names.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QPushButton* button(QWidget* parent, const char* text, const char* name) {
    auto* result = new QPushButton(QString::fromUtf8(text), parent);
    result->setObjectName(QString::fromLatin1(name));
    // In a QDialog, buttons are auto-default, so Enter would press the focused one; turning this
    // off stops Enter in an edit box from triggering "Pripravi" or "Izhod".
    result->setAutoDefault(false);
    return result;
}

QPlainTextEdit* textBox(QWidget* parent, const char* name, bool fixedPitch) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // With no wrapping, each shown line is one line of text, matching the lines that fieldsOut
    // reads back.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (fixedPitch) {
        // Fixed pitch keeps the columns of the sequence and structure texts lined up.
        box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    return box;
}

QLabel* label(QWidget* parent, const char* text, QWidget* buddy) {
    auto* result = new QLabel(QString::fromUtf8(text), parent);
    // A null buddy is allowed; the sequence label gets its buddy once its box exists.
    result->setBuddy(buddy);
    return result;
}

}  // namespace

StructureEditor::StructureEditor(app::ZutApp& app, general::StructureKind kind, QWidget* parent)
    : QDialog(parent), builder_(app, kind), general_(kind == general::StructureKind::General) {
    setObjectName(general_ ? QStringLiteral("fmNastavi") : QStringLiteral("fmNastMast"));
    setWindowTitle(general_ ? QStringLiteral("Nastavi strukturo prenosa")
                            : QStringLiteral("Nastavi strukturo prenosa za Master/Detail"));
    setModal(true);
    // Both default choosers parent their dialog to this window; setSaveChooser and setOpenChooser
    // replace them.
    saveChooser_ = [this](const StructureFileDialog& offer) {
        return askForFile(this, offer, true);
    };
    openChooser_ = [this](const StructureFileDialog& offer) {
        return askForFile(this, offer, false);
    };

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pcNastavi"));
    pages_->addTab(buildCreationPage(), QStringLiteral("Kreiranje strukture"));
    pages_->addTab(buildReviewPage(), QStringLiteral("Pregled strukturne datoteke"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    // The general window is wider to make room for its 280-pixel side panel.
    resize(general_ ? 980 : 620, 600);

    // Actions are connected only after every widget exists. FormCreate then runs through act, so
    // the fresh widgets are read into the builder first, its state is shown afterwards, and an
    // error appears in a message box instead of leaving the constructor.
    connectActions();
    act([this] { builder_.FormCreate(); });
}

StructureEditor::~StructureEditor() = default;

QWidget* StructureEditor::buildCreationPage() {
    auto* page = new QWidget(this);
    edDatoteka_ = new QLineEdit(page);
    edDatoteka_->setObjectName(QStringLiteral("edDatoteka"));
    // The box shows the file that was opened; the open button chooses it.
    edDatoteka_->setReadOnly(true);
    edDatoteka_->setMinimumWidth(360);
    spOpenFile_ = new QToolButton(page);
    spOpenFile_->setObjectName(QStringLiteral("spOpenFile"));
    spOpenFile_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    spOpenFile_->setToolTip(QStringLiteral("Odpri strukturno datoteko"));
    cbUpor_ = editableBox(page, "cbUpor");
    cbUpor_->setMinimumWidth(220);
    cbTabele_ = editableBox(page, "cbTabele");
    cbTabele_->setMinimumWidth(220);

    auto* boxes = new QGridLayout;
    boxes->addWidget(label(page, "Strukturna datoteka:", edDatoteka_), 0, 0);
    // The file box spans columns 1 and 2, and column 2 is the only one that stretches. The file
    // box therefore grows with the window while the owner and table boxes keep column 1's width.
    boxes->addWidget(edDatoteka_, 0, 1, 1, 2);
    boxes->addWidget(spOpenFile_, 0, 3);
    boxes->addWidget(label(page, "Uporabnik:", cbUpor_), 1, 0);
    boxes->addWidget(cbUpor_, 1, 1);
    boxes->addWidget(label(page, "Tabela:", cbTabele_), 2, 0);
    boxes->addWidget(cbTabele_, 2, 1);
    boxes->setColumnStretch(2, 1);

    // The master/detail grid shows only the first kDec columns. Both kinds take their widths from
    // the same kGridColumns table, so kDec must not exceed kGridColumns.
    const int columns = general_ ? general::kGridColumns : general::kDec;
    sgCol_ = new QTableWidget(0, columns, page);
    sgCol_->setObjectName(QStringLiteral("sgCol"));
    sgCol_->verticalHeader()->hide();
    // Rows are one line of the font plus 6 pixels high.
    sgCol_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    sgCol_->horizontalHeader()->setHighlightSections(false);
    // One cell at a time; each click reaches gridClicked with its row and column.
    sgCol_->setSelectionMode(QAbstractItemView::SingleSelection);
    const int widths[general::kGridColumns] = {36, 40, 120, 84, 48, 44, 44, 100, 100};
    for (int c = 0; c < columns; ++c) {
        sgCol_->setColumnWidth(c, widths[c]);
    }
    // The last column fills the remaining width, whatever width the table gives it.
    sgCol_->horizontalHeader()->setStretchLastSection(true);

    auto* middle = new QHBoxLayout;
    middle->addWidget(sgCol_, 1);
    // Without the side panel, sidePanel_, meKljuc_, cbAuto_, lbSekvenca_ and meSekvenca_ stay
    // null; connectActions, fieldsOut and fieldsIn reach them only when general_ is set.
    if (general_) {
        middle->addWidget(buildSidePanel());
    }

    btPripravi_ = button(page, "Pripravi", "btPripravi");
    btIzhod_ = button(page, "Izhod", "btIzhod");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btPripravi_);
    buttons->addWidget(btIzhod_);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(boxes);
    // The grid row takes all the spare height.
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* StructureEditor::buildSidePanel() {
    sidePanel_ = new QWidget(this);
    sidePanel_->setObjectName(QStringLiteral("pnStran"));
    sidePanel_->setFixedWidth(280);
    meKljuc_ = textBox(sidePanel_, "meKljuc", false);
    meKljuc_->setFixedHeight(90);
    cbAuto_ = editableBox(sidePanel_, "cbAuto");
    // The label is kept in a field because fieldsIn and the auto-column handler hide and show it
    // together with its box.
    lbSekvenca_ = label(sidePanel_, "Sekvenca", nullptr);
    meSekvenca_ = textBox(sidePanel_, "meSekvenca", true);
    lbSekvenca_->setBuddy(meSekvenca_);

    auto* autoRow = new QHBoxLayout;
    autoRow->addWidget(label(sidePanel_, "Polje:", cbAuto_));
    autoRow->addWidget(cbAuto_, 1);
    auto* layout = new QVBoxLayout(sidePanel_);
    // No margins, so the panel lines up with the grid beside it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(sidePanel_, "Ključ:   (polje tip)", meKljuc_));
    layout->addWidget(meKljuc_);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Auto številčenje :"), sidePanel_));
    layout->addLayout(autoRow);
    layout->addSpacing(8);
    layout->addWidget(lbSekvenca_);
    // The sequence box takes the panel's spare height.
    layout->addWidget(meSekvenca_, 1);
    return sidePanel_;
}

QWidget* StructureEditor::buildReviewPage() {
    auto* page = new QWidget(this);
    // Its lines are read into the builder's meStruktura before every action, so text typed here is
    // part of the state.
    meStruktura_ = textBox(page, "meStruktura", true);
    btShrani_ = button(page, "Shrani", "btShrani");
    btIzhod1_ = button(page, "Izhod", "btIzhod1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btShrani_);
    buttons->addWidget(btIzhod1_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(meStruktura_, 1);
    layout->addLayout(buttons);
    return page;
}

}  // namespace zut::ui

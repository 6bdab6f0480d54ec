/*
 * Builds the review dialog around one DbfTableModel: a grid with a memo panel, a record navigator,
 * a read-only check box and status labels. showFile() closes any open file, opens the new one,
 * sizes the columns from field layouts, goes to the first record and shows the dialog.
 * showCurrent() keeps the status line, record box and memo panel in step with the grid's current
 * cell; it runs on every current change, dataChanged and model reset. closeFile() is called from
 * showFile() and from done(). It writes a correction to the package manifest only when the model
 * reports that an edit reached the file.
 */
#include "ui/dbf_review_window.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "manifest/package_correction.h"
#include "ui/dbf_review_model.h"
#include "ui/run_guarded.h"

namespace zut::ui {
namespace {

// The person at the desktop, as the system knows them.
std::string whoCorrects() {
    const char* user = std::getenv("USER");
    // An unset or empty USER gives "?".
    return user != nullptr && *user != '\0' ? user : "?";
}

QToolButton* navigatorButton(QWidget* parent, const char* name, const QString& text,
                             const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

}  // namespace

TfmDBF::TfmDBF(QWidget* parent) : QDialog(parent), model_(new DbfTableModel(this)) {
    setObjectName(QStringLiteral("fmDBF"));
    setWindowTitle(QStringLiteral("Pregled in popravljanje DBF-tabel"));
    setModal(true);
    buildWidgets();
    // Queued: a refusal comes while the grid's editor hands its value over, and a message box
    // opened there can take the focus from the editor, which then hands the value over again.
    connect(
        model_, &DbfTableModel::refused, this,
        [this](const QString& message) { QMessageBox::warning(this, windowTitle(), message); },
        Qt::QueuedConnection);
    resize(900, 560);
}

TfmDBF::~TfmDBF() = default;

void TfmDBF::buildWidgets() {
    dbgDBF_ = new QTableView(this);
    dbgDBF_->setObjectName(QStringLiteral("dbgDBF"));
    // The model is a child of the dialog, so it lives exactly as long as the window.
    dbgDBF_->setModel(model_);
    dbgDBF_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgDBF_->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbgDBF_->setWordWrap(false);
    // Every row is one line high: the view then never measures rows, whatever the file's size.
    QHeaderView* rows = dbgDBF_->verticalHeader();
    // Rows have a fixed height of one text line plus 6 pixels.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(QFontMetrics(dbgDBF_->font()).height() + 6);
    dbgDBF_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    pnMemo_ = new QWidget(this);
    pnMemo_->setObjectName(QStringLiteral("pnMemo"));
    lbMemo_ = new QLabel(pnMemo_);
    lbMemo_->setObjectName(QStringLiteral("lbMemo"));
    meMemo_ = new QPlainTextEdit(pnMemo_);
    meMemo_->setObjectName(QStringLiteral("meMemo"));
    // The memo panel only shows text; the model turns down memo edits anyway.
    meMemo_->setReadOnly(true);
    auto* memoLayout = new QVBoxLayout(pnMemo_);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(lbMemo_);
    memoLayout->addWidget(meMemo_);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("spDBF"));
    splitter->addWidget(dbgDBF_);
    splitter->addWidget(pnMemo_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* dbnDBF = new QWidget(this);
    dbnDBF->setObjectName(QStringLiteral("dbnDBF"));
    auto* navigator = new QHBoxLayout(dbnDBF);
    navigator->setContentsMargins(0, 0, 0, 0);
    auto* btPrvi =
        navigatorButton(dbnDBF, "btPrvi", QStringLiteral("|<"), QStringLiteral("Prvi zapis"));
    auto* btPrejsnji = navigatorButton(dbnDBF, "btPrejsnji", QStringLiteral("<"),
                                       QStringLiteral("Prejšnji zapis"));
    auto* btNaslednji = navigatorButton(dbnDBF, "btNaslednji", QStringLiteral(">"),
                                        QStringLiteral("Naslednji zapis"));
    auto* btZadnji =
        navigatorButton(dbnDBF, "btZadnji", QStringLiteral(">|"), QStringLiteral("Zadnji zapis"));
    edZapis_ = new QSpinBox(dbnDBF);
    edZapis_->setObjectName(QStringLiteral("edZapis"));
    edZapis_->setKeyboardTracking(false);
    edZapis_->setToolTip(QStringLiteral("Številka zapisa"));
    auto* btPojdi = new QPushButton(QStringLiteral("Pojdi na zapis"), dbnDBF);
    btPojdi->setObjectName(QStringLiteral("btPojdi"));
    // Not auto-default, so pressing Enter in the record box does not press this button.
    btPojdi->setAutoDefault(false);
    for (QWidget* w : {static_cast<QWidget*>(btPrvi), static_cast<QWidget*>(btPrejsnji),
                       static_cast<QWidget*>(btNaslednji), static_cast<QWidget*>(btZadnji),
                       static_cast<QWidget*>(edZapis_), static_cast<QWidget*>(btPojdi)}) {
        navigator->addWidget(w);
    }
    connect(btPrvi, &QToolButton::clicked, this, [this] { gotoRecord(1); });
    connect(btPrejsnji, &QToolButton::clicked, this,
            [this] { gotoRecord(std::max(1, currentRecord() - 1)); });
    connect(btNaslednji, &QToolButton::clicked, this, [this] { gotoRecord(currentRecord() + 1); });
    connect(btZadnji, &QToolButton::clicked, this, [this] { gotoRecord(model_->rowCount()); });
    connect(btPojdi, &QPushButton::clicked, this, [this] { gotoRecord(edZapis_->value()); });
    connect(edZapis_, &QSpinBox::editingFinished, this, [this] { gotoRecord(edZapis_->value()); });

    cbSamoBranje_ = new QCheckBox(QStringLiteral("Samo branje"), this);
    cbSamoBranje_->setObjectName(QStringLiteral("cbSamoBranje"));
    cbSamoBranje_->setChecked(model_->readOnly());
    // The check box drives the model directly; TfmDBF::setReadOnly goes through the check box, so
    // the two never disagree.
    connect(cbSamoBranje_, &QCheckBox::toggled, model_, &DbfTableModel::setReadOnly);

    btIzhod_ = new QPushButton(QStringLiteral("Izhod"), this);
    btIzhod_->setObjectName(QStringLiteral("btIzhod"));
    btIzhod_->setAutoDefault(false);
    connect(btIzhod_, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnSpodaj"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(dbnDBF);
    bottomLayout->addSpacing(16);
    bottomLayout->addWidget(cbSamoBranje_);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(btIzhod_);

    lbDatoteka_ = new QLabel(this);
    lbDatoteka_->setObjectName(QStringLiteral("lbDatoteka"));
    lbDatoteka_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbZapis_ = new QLabel(this);
    lbZapis_->setObjectName(QStringLiteral("lbZapis"));
    auto* status = new QHBoxLayout;
    status->addWidget(lbDatoteka_, 1);
    status->addWidget(lbZapis_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(bottom);
    layout->addLayout(status);

    // The selection model exists only after setModel above.
    connect(dbgDBF_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showCurrent(); });
    // Values written by an edit change what the memo panel and the status line show.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { showCurrent(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { showCurrent(); });
}

void TfmDBF::closeFile() {
    if (!model_->isOpen()) {
        return;
    }
    const bool changed = model_->changed();
    // The path is copied first, because fileName() returns "" once the model is closed.
    const std::string path = model_->fileName();
    // The manifest is touched only when the close succeeded and at least one edit was written.
    if (!runGuarded(this, [this] { model_->close(); }) || !changed) {
        return;
    }
    // A package corrected here stays a package its import accepts: its manifest learns the
    // corrected file, and names the correction.
    runGuarded(this, [&path] { manifest::recordCorrection(path, whoCorrects()); });
}

void TfmDBF::showFile(const std::string& path) {
    // Any open file is closed, and its correction recorded, before the next one opens.
    closeFile();
    if (!runGuarded(this, [this, &path] { model_->open(path); })) {
        return;
    }
    lbDatoteka_->setText(QStringLiteral("Datoteka: ") + QString::fromStdString(model_->fileName()));
    // An empty table gets the range 0 to 0; otherwise the range is 1 to the record count.
    edZapis_->setRange(model_->rowCount() > 0 ? 1 : 0, model_->rowCount());
    pnMemo_->setVisible(model_->hasMemoFields());
    fitColumns();
    // On an empty table this does nothing, and showCurrent then reports that there are no records.
    gotoRecord(1);
    showCurrent();
    show();
    // The dialog is centred on its screen's available area once it has been shown.
    if (const QScreen* where = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfmDBF::fitColumns() {
    // Widths come from the field sizes, not from the values: measuring values would read
    // records the person never looks at.
    const QFontMetrics cell(dbgDBF_->font());
    const QFontMetrics head(dbgDBF_->horizontalHeader()->font());
    for (int column = 0; column < model_->columnCount(); ++column) {
        int width = 0;
        const QStringList lines =
            model_->headerData(column, Qt::Horizontal).toString().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            // Each header line adds 24 pixels for padding, and the widest line wins.
            width = std::max(width, head.horizontalAdvance(line) + 24);
        }
        if (column != DbfTableModel::kDeletedColumn) {
            const FieldLayout& layout = model_->field(column);
            // Memo columns get room for 30 characters; other fields get their size held between 2
            // and 40. For example, N 12,2 gives 12 characters and C 254 gives 40.
            const int chars = layout.type == 'M' ? 30 : std::clamp(layout.size, 2, 40);
            width = std::max(width, cell.horizontalAdvance(QString(chars, QLatin1Char('n'))) + 12);
        }
        dbgDBF_->setColumnWidth(column, width);
    }
}

void TfmDBF::gotoRecord(int recno) {
    const int rows = model_->rowCount();
    if (rows == 0) {
        return;
    }
    // Record numbers are clamped to the table: with 100 records, 0 goes to row 0 and 500 goes to
    // row 99.
    const int row = std::clamp(recno, 1, rows) - 1;
    int column = dbgDBF_->currentIndex().isValid() ? dbgDBF_->currentIndex().column() : 1;
    // The current column is kept, or the first field is used if there is none. On a table with no
    // fields, this falls back to column 0.
    column = std::min(column, model_->columnCount() - 1);
    const QModelIndex target = model_->index(row, column);
    dbgDBF_->setCurrentIndex(target);
    dbgDBF_->scrollTo(target);
}

int TfmDBF::currentRecord() const {
    const QModelIndex current = dbgDBF_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

bool TfmDBF::isReadOnly() const {
    return model_->readOnly();
}

void TfmDBF::setReadOnly(bool readOnly) {
    cbSamoBranje_->setChecked(readOnly);
}

void TfmDBF::showCurrent() {
    const int record = currentRecord();
    const int rows = model_->rowCount();
    if (!model_->isOpen()) {
        lbZapis_->clear();
    } else if (record == 0) {
        lbZapis_->setText(rows == 0 ? QStringLiteral("Tabela nima zapisov")
                                    : QStringLiteral("Zapisov: %1").arg(rows));
    } else {
        lbZapis_->setText(QStringLiteral("Zapis %1 od %2").arg(record).arg(rows));
        // The box is blocked while it is set, so its signals do not come back into gotoRecord.
        const QSignalBlocker quiet(edZapis_);
        edZapis_->setValue(record);
    }
    if (!model_->hasMemoFields()) {
        return;
    }
    // The memo of the current column, or of the record's first memo field.
    int memoColumn = dbgDBF_->currentIndex().column();
    if (!model_->isMemoColumn(memoColumn)) {
        memoColumn = 1;
        // This loop ends because hasMemoFields() above guarantees that a memo column exists.
        while (!model_->isMemoColumn(memoColumn)) {
            ++memoColumn;
        }
    }
    if (record == 0) {
        lbMemo_->setText(QString::fromStdString(model_->field(memoColumn).name));
        meMemo_->clear();
        return;
    }
    lbMemo_->setText(QStringLiteral("%1, zapis %2")
                         .arg(QString::fromStdString(model_->field(memoColumn).name))
                         .arg(record));
    // Memo texts end their lines with CR LF; the text panel wants bare line feeds.
    QString memo =
        model_->data(model_->index(record - 1, memoColumn), DbfTableModel::MemoTextRole).toString();
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    meMemo_->setPlainText(memo);
}

void TfmDBF::done(int result) {
    // done() runs for Izhod and for every other way the dialog closes, so edits are always
    // recorded in the manifest.
    closeFile();
    lbDatoteka_->clear();
    QDialog::done(result);
}

}  // namespace zut::ui

// What the structure editors' widgets do: each event runs one operation of the builder
// between reading the widgets into its state and showing the state again.
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "ui/run_guarded.h"
#include "ui/structure_editor.h"

namespace zut::ui {
namespace {

using general::GridRow;
using general::StructureEditorState;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A text box's lines; a line break at the very end does not start another line.
std::vector<std::string> linesOf(const QPlainTextEdit* box) {
    QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    std::vector<std::string> result;
    for (const QString& line : lines) {
        result.push_back(line.toStdString());
    }
    return result;
}

void showLines(QPlainTextEdit* box, const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text << qt(line);
    }
    const QString joined = text.join(QLatin1Char('\n'));
    // Setting the same text again would move the cursor of a person typing.
    if (box->toPlainText() != joined) {
        box->setPlainText(joined);
    }
}

void showBox(QComboBox* box, const std::vector<std::string>& items, const std::string& text) {
    const QSignalBlocker blocker(box);
    QStringList wanted;
    for (const std::string& item : items) {
        wanted << qt(item);
    }
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) {
        shown << box->itemText(i);
    }
    if (shown != wanted) {
        box->clear();
        box->addItems(wanted);
    }
    // The list's current item follows the text: an editable box whose text names another
    // item than its current one takes that item, as if chosen, when the person leaves it.
    const int index = box->findText(qt(text));
    if (box->currentIndex() != index) {
        box->setCurrentIndex(index);
    }
    if (box->currentText() != qt(text)) {
        box->setEditText(qt(text));
    }
}

bool isFocusMove(const QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) {
        return false;
    }
    // A list dropping down or another window (a message box) taking the focus is not the
    // person moving from one box to another.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

void StructureEditor::connectActions() {
    for (QComboBox* box : {cbUpor_, cbTabele_, cbAuto_}) {
        if (box != nullptr) {
            box->installEventFilter(this);
        }
    }
    if (!general_) {
        // The master/detail window takes the owner as it is typed.
        connect(cbUpor_, &QComboBox::editTextChanged, this, [this](const QString& text) {
            builder_.state().cbUpor = text.toStdString();
            builder_.cbUporChange();
        });
    }
    connect(cbTabele_, &QComboBox::activated, this, [this] { tableChosen(); });
    connect(sgCol_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { gridClicked(row, column); });
    if (general_) {
        connect(cbAuto_, &QComboBox::editTextChanged, this, [this](const QString& text) {
            builder_.state().cbAuto = text.toStdString();
            builder_.cbAutoChange();
            lbSekvenca_->setVisible(builder_.state().meSekvencaVisible);
            meSekvenca_->setVisible(builder_.state().meSekvencaVisible);
        });
    }
    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int index) { builder_.state().shownPage = index; });
    connect(spOpenFile_, &QToolButton::clicked, this, [this] { openFile(); });
    connect(btPripravi_, &QPushButton::clicked, this, [this] { prepare(); });
    connect(btShrani_, &QPushButton::clicked, this, [this] { save(); });
    connect(btIzhod_, &QPushButton::clicked, this, [this] { reject(); });
    connect(btIzhod1_, &QPushButton::clicked, this, [this] { reject(); });
}

bool StructureEditor::eventFilter(QObject* watched, QEvent* event) {
    if (!inAction_ && isFocusMove(event)) {
        const bool entered = event->type() == QEvent::FocusIn;
        if (watched == cbUpor_ && !entered) {
            act([this] { builder_.cbUporExit(); });
        } else if (watched == cbTabele_) {
            if (entered) {
                tableEntered();
            } else {
                tableLeft();
            }
        } else if (watched == cbAuto_ && !entered) {
            act([this] { builder_.cbAutoExit(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StructureEditor::reject() {
    builder_.btIzhodClick();
    QDialog::reject();
}

void StructureEditor::act(const std::function<void()>& operation) {
    // A message box or file dialog inside an operation moves the focus; that is no event of
    // the window's own.
    inAction_ = true;
    fieldsOut();
    runGuarded(this, operation);
    fieldsIn();
    inAction_ = false;
    if (builder_.state().closed) {
        accept();
    }
}

void StructureEditor::fieldsOut() {
    StructureEditorState& s = builder_.state();
    s.edDatoteka = edDatoteka_->text().toStdString();
    s.cbUpor = cbUpor_->currentText().toStdString();
    s.cbTabele = cbTabele_->currentText().toStdString();
    if (general_) {
        s.meKljuc = linesOf(meKljuc_);
        s.cbAuto = cbAuto_->currentText().toStdString();
        s.meSekvenca = linesOf(meSekvenca_);
        // Only the master references are typed into the grid; the marks change by clicks.
        for (int row = 0; row < sgCol_->rowCount(); ++row) {
            const std::size_t stateRow = static_cast<std::size_t>(row) + 1;
            if (stateRow >= s.sgCol.size()) {
                break;
            }
            for (const int column : {general::kOdvKolona, general::kOdvTabela}) {
                const QTableWidgetItem* cell = sgCol_->item(row, column);
                s.sgCol[stateRow][static_cast<std::size_t>(column)] =
                    cell == nullptr ? std::string() : cell->text().toStdString();
            }
        }
    }
    s.meStruktura = linesOf(meStruktura_);
    s.shownPage = pages_->currentIndex();
}

void StructureEditor::fieldsIn() {
    const StructureEditorState& s = builder_.state();
    if (edDatoteka_->text() != qt(s.edDatoteka)) {
        edDatoteka_->setText(qt(s.edDatoteka));
    }
    showBox(cbUpor_, s.cbUporItems, s.cbUpor);
    showBox(cbTabele_, s.cbTabeleItems, s.cbTabele);
    if (general_) {
        showLines(meKljuc_, s.meKljuc);
        showBox(cbAuto_, s.cbAutoItems, s.cbAuto);
        showLines(meSekvenca_, s.meSekvenca);
        lbSekvenca_->setVisible(s.meSekvencaVisible);
        meSekvenca_->setVisible(s.meSekvencaVisible);
    }
    gridIn();
    showLines(meStruktura_, s.meStruktura);
    pages_->setCurrentIndex(s.shownPage);
}

void StructureEditor::gridIn() {
    const std::vector<GridRow>& grid = builder_.state().sgCol;
    const int columns = sgCol_->columnCount();
    if (!grid.empty()) {
        QStringList headings;
        for (int c = 0; c < columns; ++c) {
            headings << qt(grid[0][static_cast<std::size_t>(c)]);
        }
        sgCol_->setHorizontalHeaderLabels(headings);
    }
    const int rows = grid.empty() ? 0 : static_cast<int>(grid.size()) - 1;
    sgCol_->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const GridRow& cells = grid[static_cast<std::size_t>(row) + 1];
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem* item = sgCol_->item(row, c);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (c == general::kOdvKolona || c == general::kOdvTabela) {
                    flags |= Qt::ItemIsEditable;
                }
                item->setFlags(flags);
                if (c == general::kPR || c == general::kUPD) {
                    item->setTextAlignment(Qt::AlignCenter);
                }
                sgCol_->setItem(row, c, item);
            }
            const QString text = qt(cells[static_cast<std::size_t>(c)]);
            if (item->text() != text) {
                item->setText(text);
            }
        }
    }
}

void StructureEditor::tableEntered() {
    act([this] { builder_.cbTabeleEnter(); });
}

void StructureEditor::tableLeft() {
    act([this] {
        builder_.cbTabeleExit();
        // A name typed into the box (rather than chosen from its list) fills the grid when
        // the person leaves the box, once per name: the grid keeps its marks otherwise.
        const std::string& table = builder_.state().cbTabele;
        if (!table.empty() && table != gridTable_) {
            gridTable_ = table;
            builder_.cbTabeleChange();
        }
    });
}

void StructureEditor::tableChosen() {
    act([this] {
        gridTable_ = builder_.state().cbTabele;
        builder_.cbTabeleChange();
    });
}

void StructureEditor::gridClicked(int row, int column) {
    act([this, row, column] {
        builder_.sgColClick(static_cast<std::size_t>(column), static_cast<std::size_t>(row) + 1);
    });
}

void StructureEditor::prepare() {
    bool saveAtOnce = false;
    act([this, &saveAtOnce] { saveAtOnce = builder_.btPripraviClick(); });
    // With replication on, the structure is saved as soon as it is built.
    if (saveAtOnce) {
        save();
    }
}

void StructureEditor::save() {
    act([this] {
        // The warning about missing master tables comes before the person picks the file.
        builder_.btShraniWarn();
        builder_.btShraniSave(saveChooser_(builder_.saveDialog()));
    });
}

void StructureEditor::openFile() {
    act([this] {
        const std::optional<std::string> path = openChooser_(builder_.openDialog());
        if (path) {
            builder_.spOpenFileClick(*path);
            // The grid now shows the file's columns; leaving the table box keeps them.
            gridTable_ = builder_.state().cbTabele;
        }
    });
}

}  // namespace zut::ui

/*
 * Builds the general-table import page over the tabOsSplosno state of ZutApp and repaints it from
 * that state after each action. A table of six counters ties each box's object name and caption to
 * a pointer-to-member of the page state, so the constructor lays the boxes out and showState fills
 * them by walking the same table. The structure file is picked through a replaceable
 * OpenFileChooser. Osveži stores the Samo preverjanje flag before running the core import under
 * runGuarded, and Prekini only sets the shared pKonec flag.
 */
#include "ui/general_import_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "general/general_pages.h"
#include "ui/page_widgets.h"
#include "ui/run_guarded.h"
#include "ui/transfer_progress.h"

namespace zut::ui {
namespace {

// One counter: the box's object name, its label and the state field it shows. The member pointer
// lets a single loop read any of the six string fields.
struct Counter {
    const char* name;
    const char* label;
    std::string app::GeneralImportPageState::*box;
};

// Index i here is counters_[i]. The constructor and showState both index this table by
// counters_.size(), so it must keep at least as many entries as counters_ has (six now).
constexpr Counter kCounters[] = {
    {"edOsSplStevec", "Zapisov:", &app::GeneralImportPageState::edOsSplStevec},
    {"edOsSplNovih", "Novih:", &app::GeneralImportPageState::edOsSplNovih},
    {"edOsSplInsert", "Dodanih:", &app::GeneralImportPageState::edOsSplInsert},
    {"edOsSplPopr", "Različnih:", &app::GeneralImportPageState::edOsSplPopr},
    {"edOsSplUpdate", "Popravljenih :", &app::GeneralImportPageState::edOsSplUpdate},
    {"edOsSplError", "Napak:", &app::GeneralImportPageState::edOsSplError},
};

}  // namespace

GeneralImportPage::GeneralImportPage(QWidget* parent, app::ZutApp& app)
    : PageView(parent), app_(app), chooser_(dialogOpenFileChooser(this)) {
    setObjectName(QStringLiteral("tabOsSplosno"));
    auto* heading = headingLabel(QStringLiteral("Osveževanje splošnih tabel:"), this);
    edOsvFile_ = readOnlyBox(this, "edOsvFile");
    sbOsvGetStr_ = new QToolButton(this);
    sbOsvGetStr_->setObjectName(QStringLiteral("sbOsvGetStr"));
    sbOsvGetStr_->setText(QStringLiteral("…"));
    gbOsvOst_ = new QGroupBox(this);
    gbOsvOst_->setObjectName(QStringLiteral("gbOsvOst"));
    edOsvKljuc_ = readOnlyBox(gbOsvOst_, "edOsvKljuc");
    edOsvAuto_ = readOnlyBox(gbOsvOst_, "edOsvAuto");
    progress_ = new TransferProgress(gbOsvOst_);
    cbSamoPregled_ = new QCheckBox(QStringLiteral("Samo preverjanje"), this);
    cbSamoPregled_->setObjectName(QStringLiteral("cbSamoPregled"));
    btOsSplosno_ = new QPushButton(QStringLiteral("Osveži"), this);
    btOsSplosno_->setObjectName(QStringLiteral("btOsSplosno"));
    btOsvPrekini_ = new QPushButton(QStringLiteral("Prekini"), this);
    btOsvPrekini_->setObjectName(QStringLiteral("btOsvPrekini"));

    auto* file = new QHBoxLayout;
    file->addWidget(edOsvFile_, 1);
    file->addWidget(sbOsvGetStr_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Strukturna datoteka:"), file);
    auto* group = new QVBoxLayout(gbOsvOst_);
    auto* keys = new QFormLayout;
    keys->addRow(QStringLiteral("Ključ:"), edOsvKljuc_);
    keys->addRow(QStringLiteral("Auto polje"), edOsvAuto_);
    group->addLayout(keys);
    auto* grid = new QGridLayout;
    // Row i%3 and column pair (i/3)*2 put the first three counters on the left and the rest on the
    // right. For example, i=4 (edOsSplUpdate) gives row 1, its label in column 2 and its box in
    // column 3, beside Novih.
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        counters_[i] = readOnlyBox(gbOsvOst_, kCounters[i].name);
        const int row = static_cast<int>(i % 3);
        const int column = static_cast<int>(i / 3) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(kCounters[i].label), gbOsvOst_), row, column);
        grid->addWidget(counters_[i], row, column + 1);
    }
    group->addLayout(grid);
    group->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbSamoPregled_);
    buttons->addStretch();
    buttons->addWidget(btOsvPrekini_);
    buttons->addWidget(btOsSplosno_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(gbOsvOst_);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(sbOsvGetStr_, &QToolButton::clicked, this, [this] {
        // The filter as last set on the export page (".mst" after a detail table there).
        const std::string path = chooser_(qtFilter(general::importStructureFilter(app_)),
                                          qText(app_.state().currSaveDir));
        // Unlike the export page, nothing is stored before the chooser opens, and a cancel leaves
        // the state untouched. showState runs either way.
        if (!path.empty()) {
            runGuarded(this, [this, &path] { general::izberiStrukturoOsvezevanje(app_, path); });
        }
        showState();
    });
    connect(btOsSplosno_, &QPushButton::clicked, this, [this] {
        // The checkbox is the page's only editable input, so it is the only value copied into the
        // state before the run.
        app_.pages().tabOsSplosno.cbSamoPregled = cbSamoPregled_->isChecked();
        progress_->reset();
        runGuarded(this, [this] { general::btOsSplosnoClick(app_); });
        showState();
    });
    connect(btOsvPrekini_, &QPushButton::clicked, this, [this] { app_.state().pKonec = true; });
}

void GeneralImportPage::showState() {
    const app::GeneralImportPageState& page = app_.pages().tabOsSplosno;
    edOsvFile_->setText(qText(page.edOsvFile));
    gbOsvOst_->setTitle(qText(page.gbOsvOst));
    edOsvKljuc_->setText(qText(page.edOsvKljuc));
    edOsvAuto_->setText(qText(page.edOsvAuto));
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        // page.*box reads the field the table row points at; for example, the sixth box shows
        // edOsSplError.
        counters_[i]->setText(qText(page.*kCounters[i].box));
    }
    cbSamoPregled_->setChecked(page.cbSamoPregled);
    btOsSplosno_->setEnabled(page.btOsSplosnoEnabled);
    btOsvPrekini_->setEnabled(page.btOsvPrekiniEnabled);
}

// The label is ignored. Unlike the export page, no counter box is written here; the counters
// change only through showState.
void GeneralImportPage::showProgress(const std::string&, long long done, long long total) {
    progress_->show(done, total);
}

}  // namespace zut::ui

/*
 * Builds the general-table export page and keeps it in step with the tabPrSplosne state held by
 * ZutApp; the state, not the widgets, is what the core reads and writes. The file and Priprava
 * handlers follow one order: storeState copies the two editable inputs (the filter and Detail
 * tabela) into the state, the core action runs under runGuarded, and showState repaints every
 * widget from the state. The structure file is picked through a replaceable OpenFileChooser,
 * progress arrives through showProgress, and Prekini only sets the shared pKonec flag.
 */
#include "ui/general_export_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dbf/txbase.h"
#include "general/general_export.h"
#include "general/general_pages.h"
#include "ui/page_widgets.h"
#include "ui/run_guarded.h"
#include "ui/transfer_progress.h"

namespace zut::ui {
namespace {}  // namespace

// The chooser starts as the desktop dialog parented to this page, and setFileChooser can replace
// it. Widget object names such as edSplFile and edKljuc are the same as the page-state fields that
// showState copies into them.
GeneralExportPage::GeneralExportPage(QWidget* parent, app::ZutApp& app,
                                     std::function<void(const std::string&)> review)
    : PageView(parent),
      app_(app),
      review_(std::move(review)),
      chooser_(dialogOpenFileChooser(this)) {
    setObjectName(QStringLiteral("tabPrSplosne"));
    laSplosne_ = headingLabel(QString(), this);
    laSplosne_->setObjectName(QStringLiteral("laSplosne"));
    edSplFile_ = readOnlyBox(this, "edSplFile");
    spGetStr_ = new QToolButton(this);
    spGetStr_->setObjectName(QStringLiteral("spGetStr"));
    spGetStr_->setText(QStringLiteral("…"));
    edSplosnoFilter_ = new QLineEdit(this);
    edSplosnoFilter_->setObjectName(QStringLiteral("edSplosnoFilter"));
    edSplosnoFilter_->setPlaceholderText(QStringLiteral("WHERE ....    ORDER BY  ...."));
    edSplosnoFilter_->setToolTip(QStringLiteral("WHERE ....    ORDER BY  ...."));
    cbDetail_ = new QCheckBox(QStringLiteral("Detail tabela"), this);
    cbDetail_->setObjectName(QStringLiteral("cbDetail"));
    gbSplosni_ = new QGroupBox(this);
    gbSplosni_->setObjectName(QStringLiteral("gbSplosni"));
    edKljuc_ = readOnlyBox(gbSplosni_, "edKljuc");
    edAutoPolje_ = readOnlyBox(gbSplosni_, "edAutoPolje");
    edPrStevec_ = readOnlyBox(gbSplosni_, "edPrStevec");
    progress_ = new TransferProgress(gbSplosni_);
    btPrSplosno_ = new QPushButton(QStringLiteral("Priprava"), this);
    btPrSplosno_->setObjectName(QStringLiteral("btPrSplosno"));
    btPrekini_ = new QPushButton(QStringLiteral("Prekini"), this);
    btPrekini_->setObjectName(QStringLiteral("btPrekini"));
    btPrSplosnoShrani_ = new QPushButton(QStringLiteral("Shrani"), this);
    btPrSplosnoShrani_->setObjectName(QStringLiteral("btPrSplosnoShrani"));
    btDBFPregled_ = new QPushButton(QStringLiteral("Pregled DBF"), this);
    btDBFPregled_->setObjectName(QStringLiteral("btDBFPregled"));

    auto* file = new QHBoxLayout;
    file->addWidget(edSplFile_, 1);
    file->addWidget(spGetStr_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Strukturna datoteka:"), file);
    form->addRow(QStringLiteral("Filter:"), edSplosnoFilter_);
    form->addRow(QString(), cbDetail_);
    auto* group = new QFormLayout(gbSplosni_);
    group->addRow(QStringLiteral("Ključ:"), edKljuc_);
    group->addRow(QStringLiteral("Auto polje"), edAutoPolje_);
    group->addRow(QStringLiteral("Zapisov:"), edPrStevec_);
    group->addRow(progress_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btDBFPregled_);
    buttons->addStretch();
    buttons->addWidget(btPrSplosnoShrani_);
    buttons->addWidget(btPrekini_);
    buttons->addWidget(btPrSplosno_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(laSplosne_);
    layout->addLayout(form);
    layout->addWidget(gbSplosni_);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(spGetStr_, &QToolButton::clicked, this, [this] {
        // The typed filter is stored first because showState at the end rewrites the filter box
        // from the state; without this, a filter typed before choosing a file would be lost.
        storeState();
        const std::string path = chooser_(qtFilter(general::exportStructureFilter(app_)),
                                          qText(app_.state().currSaveDir));
        if (!path.empty()) {
            // Any failure in the core call is handled by runGuarded, and showState still runs
            // afterwards, so the page shows whatever state the core left.
            runGuarded(this, [this, &path] { general::izberiStrukturoPriprava(app_, path); });
        } else {
            // A cancelled chooser clears the filter and the row counter in the state, so the
            // showState below empties both boxes; the structure file path is left as it was.
            app_.pages().tabPrSplosne.edSplosnoFilter.clear();
            app_.pages().tabPrSplosne.edPrStevec.clear();
        }
        showState();
    });
    connect(btPrSplosno_, &QPushButton::clicked, this, [this] {
        storeState();
        // The bar is reset before each run so that the previous run's position does not stay
        // visible.
        progress_->reset();
        runGuarded(this, [this] { general::btPrSplosnoClick(app_); });
        showState();
    });
    // Prekini neither calls the core nor repaints; it only sets pKonec in the app state.
    connect(btPrekini_, &QPushButton::clicked, this, [this] { app_.state().pKonec = true; });
    connect(btPrSplosnoShrani_, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { general::btPrSplosnoShraniClick(app_); }); });
    connect(btDBFPregled_, &QPushButton::clicked, this, [this] {
        // The DBF name comes from the structure file and the Detail flag as last stored in the
        // state, not from the checkbox as it stands now. Nothing happens if no review callback was
        // given.
        const app::GeneralExportPageState& page = app_.pages().tabPrSplosne;
        if (review_) {
            review_(dbf::StandardDBFName(general::structureDbfName(page.edSplFile, page.cbDetail)));
        }
    });
}

// Copies only the filter and the Detail flag; the other fields of the state are left as they are.
void GeneralExportPage::storeState() {
    app::GeneralExportPageState& page = app_.pages().tabPrSplosne;
    page.edSplosnoFilter = stdText(edSplosnoFilter_->text());
    page.cbDetail = cbDetail_->isChecked();
}

// The heading falls back to "Priprava splošnih tabel:" when the state's caption is empty; the
// visible and enabled flags of the buttons also come from the state.
void GeneralExportPage::showState() {
    const app::GeneralExportPageState& page = app_.pages().tabPrSplosne;
    laSplosne_->setText(
        qText(page.laSplosne.empty() ? "Priprava splošnih tabel:" : page.laSplosne));
    edSplFile_->setText(qText(page.edSplFile));
    edSplosnoFilter_->setText(qText(page.edSplosnoFilter));
    cbDetail_->setChecked(page.cbDetail);
    gbSplosni_->setTitle(qText(page.gbSplosni));
    edKljuc_->setText(qText(page.edKljuc));
    edAutoPolje_->setText(qText(page.edAutoPolje));
    edPrStevec_->setText(qText(page.edPrStevec));
    btPrSplosno_->setEnabled(page.btPrSplosnoEnabled);
    btPrSplosnoShrani_->setVisible(page.btPrSplosnoShraniVisible);
    btPrSplosnoShrani_->setEnabled(page.btPrSplosnoShraniEnabled);
    btDBFPregled_->setVisible(page.btDBFPregledVisible);
}

// The label is ignored. The counter box gets the same done value as the bar: done 120 of total 500
// puts 120 in Zapisov. It is written straight to the widget, so the next showState replaces it
// with page.edPrStevec.
void GeneralExportPage::showProgress(const std::string&, long long done, long long total) {
    progress_->show(done, total);
    edPrStevec_->setText(QString::number(done));
}

}  // namespace zut::ui

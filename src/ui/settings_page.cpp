/*
 * Edits the settings kept in the core's tabNastavi page state. The controls hold only a copy:
 * showState copies the state into them and storeState copies them back. A click on Shrani stores
 * the controls, runs the core's save operation under runGuarded, and shows the state again, so the
 * controls reflect whatever the operation changed, whether or not it succeeded.
 */
#include "ui/settings_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/settings_operations.h"
#include "ui/page_widgets.h"
#include "ui/run_guarded.h"

namespace zut::ui {
namespace {

// The editable counterpart of readOnlyBox, named so the control can be found by its object name.
QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    return edit;
}

}  // namespace

// The controls start empty and get their values only when showState is called.
SettingsPage::SettingsPage(QWidget* parent, app::ZutApp& app) : PageView(parent), app_(app) {
    setObjectName(QStringLiteral("tabNastavi"));
    // The heading is bold but keeps its size, unlike headingLabel.
    auto* heading = new QLabel(QStringLiteral("Nastavitve:"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    edOwner_ = lineEdit(this, "edOwner");
    cbReplikacija_ = new QCheckBox(QStringLiteral("Replikacija"), this);
    cbReplikacija_->setObjectName(QStringLiteral("cbReplikacija"));
    edNPot_ = lineEdit(this, "edNPot");
    edNPotLog_ = lineEdit(this, "edNPotLog");
    // This check box has no text of its own; its label comes from its form row.
    cbNSamoPreverjanje_ = new QCheckBox(this);
    cbNSamoPreverjanje_->setObjectName(QStringLiteral("cbNSamoPreverjanje"));
    edNReplPot_ = lineEdit(this, "edNReplPot");
    edNReplPotLog_ = lineEdit(this, "edNReplPotLog");
    btNShrani_ = new QPushButton(QStringLiteral("Shrani"), this);
    btNShrani_->setObjectName(QStringLiteral("btNShrani"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Lastnik tabel:"), edOwner_);
    form->addRow(QStringLiteral("Pot za datoteke:"), edNPot_);
    form->addRow(QStringLiteral("Pot za Log datoteko"), edNPotLog_);
    form->addRow(QStringLiteral("Samo preverjanje:"), cbNSamoPreverjanje_);
    auto* replication = new QGroupBox(QStringLiteral("Replikacija"), this);
    auto* replicationForm = new QFormLayout(replication);
    // The replication switch fills a whole row in its group and has no separate label.
    replicationForm->addRow(cbReplikacija_);
    replicationForm->addRow(QStringLiteral("Pot za datoteke:"), edNReplPot_);
    replicationForm->addRow(QStringLiteral("Pot za Log datoteko:"), edNReplPotLog_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btNShrani_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(replication);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(btNShrani_, &QPushButton::clicked, this, [this] {
        // Store first, because the operation reads the page state, not the widgets; without this
        // the edits would not be saved.
        storeState();
        // A failure is shown in a message box over this page. The returned flag is not used, so
        // the next step runs in every case.
        runGuarded(this, [this] { app::btNShraniClick(app_); });
        showState();
    });
}

void SettingsPage::showState() {
    // Every field is copied on each call, so afterwards the controls match the state exactly.
    const app::SettingsPageState& page = app_.pages().tabNastavi;
    edOwner_->setText(qText(page.edOwner));
    cbReplikacija_->setChecked(page.cbReplikacija);
    edNPot_->setText(qText(page.edNPot));
    edNPotLog_->setText(qText(page.edNPotLog));
    cbNSamoPreverjanje_->setChecked(page.cbNSamoPreverjanje);
    edNReplPot_->setText(qText(page.edNReplPot));
    edNReplPotLog_->setText(qText(page.edNReplPotLog));
}

void SettingsPage::storeState() {
    // Text from the controls is stored as UTF-8, the form qText reads back.
    app::SettingsPageState& page = app_.pages().tabNastavi;
    page.edOwner = stdText(edOwner_->text());
    page.cbReplikacija = cbReplikacija_->isChecked();
    page.edNPot = stdText(edNPot_->text());
    page.edNPotLog = stdText(edNPotLog_->text());
    page.cbNSamoPreverjanje = cbNSamoPreverjanje_->isChecked();
    page.edNReplPot = stdText(edNReplPot_->text());
    page.edNReplPotLog = stdText(edNReplPotLog_->text());
}

}  // namespace zut::ui

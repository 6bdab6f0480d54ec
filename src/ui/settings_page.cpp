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
#include "ui/run_guarded.h"

namespace zut::ui {
namespace {

QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    return edit;
}

QString text(const std::string& value) {
    return QString::fromUtf8(value.c_str());
}

std::string text(const QLineEdit* edit) {
    return edit->text().toUtf8().toStdString();
}

}  // namespace

SettingsPage::SettingsPage(QWidget* parent, app::ZutApp& app) : PageView(parent), app_(app) {
    setObjectName(QStringLiteral("tabNastavi"));
    auto* heading = new QLabel(QStringLiteral("Nastavitve:"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    edOwner_ = lineEdit(this, "edOwner");
    cbReplikacija_ = new QCheckBox(QStringLiteral("Replikacija"), this);
    cbReplikacija_->setObjectName(QStringLiteral("cbReplikacija"));
    edNPot_ = lineEdit(this, "edNPot");
    edNPotLog_ = lineEdit(this, "edNPotLog");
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
        storeState();
        runGuarded(this, [this] { app::btNShraniClick(app_); });
        showState();
    });
}

void SettingsPage::showState() {
    const app::SettingsPageState& page = app_.pages().tabNastavi;
    edOwner_->setText(text(page.edOwner));
    cbReplikacija_->setChecked(page.cbReplikacija);
    edNPot_->setText(text(page.edNPot));
    edNPotLog_->setText(text(page.edNPotLog));
    cbNSamoPreverjanje_->setChecked(page.cbNSamoPreverjanje);
    edNReplPot_->setText(text(page.edNReplPot));
    edNReplPotLog_->setText(text(page.edNReplPotLog));
}

void SettingsPage::storeState() {
    app::SettingsPageState& page = app_.pages().tabNastavi;
    page.edOwner = text(edOwner_);
    page.cbReplikacija = cbReplikacija_->isChecked();
    page.edNPot = text(edNPot_);
    page.edNPotLog = text(edNPotLog_);
    page.cbNSamoPreverjanje = cbNSamoPreverjanje_->isChecked();
    page.edNReplPot = text(edNReplPot_);
    page.edNReplPotLog = text(edNReplPotLog_);
}

}  // namespace zut::ui

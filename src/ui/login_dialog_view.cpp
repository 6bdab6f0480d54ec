/*
 * Shows the core login dialog TfmConnectOn as a modal Qt dialog. fieldsIn copies the core's fields
 * into the widgets, and fieldsOut copies them back before Prijava. After each action, afterAction
 * accepts the Qt dialog once the core reports itself closed. A single-shot 500 ms timer lets the
 * core attempt its automatic logon, then refreshes the widgets from the core.
 */
#include "ui/login_dialog_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/run_guarded.h"

namespace zut::ui {

LoginDialogView::LoginDialogView(QWidget* parent, app::TfmConnectOn& dialog)
    : QDialog(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("fmConnectOn"));
    setWindowTitle(QStringLiteral("Connect"));
    setModal(true);
    edUser_ = new QLineEdit(this);
    edUser_->setObjectName(QStringLiteral("edUser"));
    edPassword_ = new QLineEdit(this);
    edPassword_->setObjectName(QStringLiteral("edPassword"));
    edPassword_->setEchoMode(QLineEdit::Password);
    cbDatabases_ = new QComboBox(this);
    cbDatabases_->setObjectName(QStringLiteral("cbDatabases"));
    cbShraniNastavitev_ = new QCheckBox(QStringLiteral("Shrani nastavitev"), this);
    cbShraniNastavitev_->setObjectName(QStringLiteral("cbShraniNastavitev"));
    btConnect_ = new QPushButton(QStringLiteral("&Prijava"), this);
    btConnect_->setObjectName(QStringLiteral("btConnect"));
    btConnect_->setDefault(true);
    btExit_ = new QPushButton(QStringLiteral("&Izhod"), this);
    btExit_->setObjectName(QStringLiteral("btExit"));
    tiAuto_ = new QTimer(this);
    tiAuto_->setSingleShot(true);
    tiAuto_->setInterval(500);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Uporabnik:"), edUser_);
    form->addRow(QStringLiteral("Geslo:"), edPassword_);
    form->addRow(QStringLiteral("Baza:"), cbDatabases_);
    form->addRow(QString(), cbShraniNastavitev_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btConnect_);
    buttons->addWidget(btExit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The widgets are copied to the core first so that btConnectClick sees what was typed. The
    // dialog stays open whenever the core is not closed afterwards.
    connect(btConnect_, &QPushButton::clicked, this, [this] {
        fieldsOut();
        runGuarded(this, [this] { dialog_.btConnectClick(); });
        afterAction();
    });
    connect(btExit_, &QPushButton::clicked, this, [this] {
        dialog_.btExitClick();
        afterAction();
    });
    // fieldsIn runs after the core call so that the widgets show any fields the timer step
    // changed.
    connect(tiAuto_, &QTimer::timeout, this, [this] {
        runGuarded(this, [this] { dialog_.tiAutoTimer(); });
        fieldsIn();
        afterAction();
    });
}

void LoginDialogView::fieldsIn() {
    edUser_->setText(QString::fromStdString(dialog_.edUser));
    edPassword_->setText(QString::fromStdString(dialog_.edPassword));
    cbDatabases_->clear();
    for (const std::string& alias : dialog_.databases) {
        cbDatabases_->addItem(QString::fromStdString(alias));
    }
    // findText returns -1 when the stored alias is not in the list, which leaves no database
    // selected.
    cbDatabases_->setCurrentIndex(
        cbDatabases_->findText(QString::fromStdString(dialog_.cbDatabases)));
    cbShraniNastavitev_->setChecked(dialog_.cbShraniNastavitev);
}

void LoginDialogView::fieldsOut() {
    dialog_.edUser = edUser_->text().toStdString();
    dialog_.edPassword = edPassword_->text().toStdString();
    dialog_.cbDatabases = cbDatabases_->currentText().toStdString();
    dialog_.cbShraniNastavitev = cbShraniNastavitev_->isChecked();
}

void LoginDialogView::afterAction() {
    if (dialog_.closed()) {
        tiAuto_->stop();
        accept();
    }
}

// Escape and the window's close button go through the core's exit path, so the Qt dialog closes
// only when the core says it is closed.
void LoginDialogView::reject() {
    dialog_.btExitClick();
    afterAction();
}

// If the core is already closed after activate, exec is skipped and the dialog never appears.
void LoginDialogView::run() {
    dialog_.activate();
    fieldsIn();
    if (dialog_.autoLogonPending()) {
        tiAuto_->start();
    }
    if (!dialog_.closed()) {
        exec();
    }
}

}  // namespace zut::ui

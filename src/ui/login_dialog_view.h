// The login dialog "Connect" over the core's TfmConnectOn: the fields, "&Prijava" (default)
// and "&Izhod", and the automatic logon 500 ms after the dialog appears when the password is
// known.
#pragma once

#include <QDialog>

#include "app/login_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zut::ui {

class LoginDialogView : public QDialog {
    Q_OBJECT
  public:
    LoginDialogView(QWidget* parent, app::TfmConnectOn& dialog);
    // Activates the core dialog, shows its fields and starts the automatic logon when due;
    // then runs modally until the core dialog is closed.
    void run();

    QLineEdit* edUser() const { return edUser_; }
    QLineEdit* edPassword() const { return edPassword_; }
    QComboBox* cbDatabases() const { return cbDatabases_; }
    QPushButton* btConnect() const { return btConnect_; }
    QPushButton* btExit() const { return btExit_; }

  protected:
    void reject() override;

  private:
    void fieldsIn();   // core -> widgets
    void fieldsOut();  // widgets -> core
    void afterAction();

    app::TfmConnectOn& dialog_;
    QLineEdit* edUser_;
    QLineEdit* edPassword_;
    QComboBox* cbDatabases_;
    QCheckBox* cbShraniNastavitev_;
    QPushButton* btConnect_;
    QPushButton* btExit_;
    QTimer* tiAuto_;
};

}  // namespace zut::ui

// tabNastavi, "Nastavitve:": the owner of the tables, the working and log directories (normal
// and for replication), the check-only default and the replication switch; "Shrani" checks
// the directories (offering to create them), saves MONITOR.INI and shows the start page.
#pragma once

#include "app/zut_app.h"
#include "ui/page_view.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zut::ui {

class SettingsPage : public PageView {
  public:
    SettingsPage(QWidget* parent, app::ZutApp& app);
    void showState() override;
    // The controls into the page state.
    void storeState();
    QPushButton* btNShrani() const { return btNShrani_; }

  private:
    app::ZutApp& app_;
    QLineEdit* edOwner_;
    QCheckBox* cbReplikacija_;
    QLineEdit* edNPot_;
    QLineEdit* edNPotLog_;
    QCheckBox* cbNSamoPreverjanje_;
    QLineEdit* edNReplPot_;
    QLineEdit* edNReplPotLog_;
    QPushButton* btNShrani_;
};

}  // namespace zut::ui

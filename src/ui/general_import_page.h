// tabOsSplosno, "Osveževanje splošnih tabel:": the structure file, the table with its key and
// auto column, the six counters with a progress bar, "Samo preverjanje", "Osveži", "Prekini".
#pragma once

#include <array>

#include "app/zut_app.h"
#include "ui/file_chooser.h"
#include "ui/page_view.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zut::ui {

class TransferProgress;

class GeneralImportPage : public PageView {
  public:
    GeneralImportPage(QWidget* parent, app::ZutApp& app);
    void showState() override;
    void showProgress(const std::string& label, long long done, long long total) override;
    void setFileChooser(OpenFileChooser chooser) { chooser_ = std::move(chooser); }

    QToolButton* sbOsvGetStr() const { return sbOsvGetStr_; }
    QPushButton* btOsSplosno() const { return btOsSplosno_; }
    QPushButton* btOsvPrekini() const { return btOsvPrekini_; }
    QCheckBox* cbSamoPregled() const { return cbSamoPregled_; }

  private:
    app::ZutApp& app_;
    OpenFileChooser chooser_;
    QLineEdit* edOsvFile_;
    QToolButton* sbOsvGetStr_;
    QGroupBox* gbOsvOst_;
    QLineEdit* edOsvKljuc_;
    QLineEdit* edOsvAuto_;
    // Zapisov, Novih, Dodanih, Različnih, Popravljenih, Napak.
    std::array<QLineEdit*, 6> counters_{};
    TransferProgress* progress_;
    QCheckBox* cbSamoPregled_;
    QPushButton* btOsSplosno_;
    QPushButton* btOsvPrekini_;
};

}  // namespace zut::ui

// tabPrSplosne, "Priprava splošnih tabel": the structure file, the filter, "Detail tabela",
// the table with its key and auto column, the row counter with a progress bar, "Priprava",
// "Prekini", "Shrani" and "Pregled DBF".
#pragma once

#include <functional>

#include "app/zut_app.h"
#include "ui/file_chooser.h"
#include "ui/page_view.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zut::ui {

class TransferProgress;

class GeneralExportPage : public PageView {
  public:
    // `review` opens the DBF review window on a file.
    GeneralExportPage(QWidget* parent, app::ZutApp& app,
                      std::function<void(const std::string&)> review);
    void showState() override;
    void showProgress(const std::string& label, long long done, long long total) override;
    void setFileChooser(OpenFileChooser chooser) { chooser_ = std::move(chooser); }

    QToolButton* spGetStr() const { return spGetStr_; }
    QPushButton* btPrSplosno() const { return btPrSplosno_; }
    QPushButton* btPrekini() const { return btPrekini_; }
    QPushButton* btDBFPregled() const { return btDBFPregled_; }

  private:
    void storeState();

    app::ZutApp& app_;
    std::function<void(const std::string&)> review_;
    OpenFileChooser chooser_;
    QLabel* laSplosne_;
    QLineEdit* edSplFile_;
    QToolButton* spGetStr_;
    QLineEdit* edSplosnoFilter_;
    QCheckBox* cbDetail_;
    QGroupBox* gbSplosni_;
    QLineEdit* edKljuc_;
    QLineEdit* edAutoPolje_;
    QLineEdit* edPrStevec_;
    TransferProgress* progress_;
    QPushButton* btPrSplosno_;
    QPushButton* btPrekini_;
    QPushButton* btPrSplosnoShrani_;
    QPushButton* btDBFPregled_;
};

}  // namespace zut::ui

// TfmResult, "Spremembe": a result file in a read-only text area, closed with "Izhod"; and,
// when the program's runs left a report, the button that writes it as an HTML page and a CSV
// file a person can open elsewhere.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "report/run_report.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zut::ui {

class TfmResult : public QDialog {
    Q_OBJECT
  public:
    explicit TfmResult(QWidget* parent);
    // Loads the Windows-1250 file; false when it cannot be read.
    bool load(const std::string& path);
    QPlainTextEdit* meResult() const { return meResult_; }

    // Shows the button "Poročilo ..." that writes `report` (which outlives the window) to the
    // HTML file `choosePath` gives (empty: the person gave none) and the CSV file beside it;
    // what was written, or why not, is said in the window.
    void offerReport(const report::RunReport& report,
                     std::function<std::string(const std::string& proposed)> choosePath);
    QPushButton* btPorocilo() const { return btPorocilo_; }
    QLabel* laPorocilo() const { return laPorocilo_; }

  private:
    void writeReport();

    QPlainTextEdit* meResult_;
    QPushButton* btPorocilo_;
    QLabel* laPorocilo_;
    std::string path_;
    const report::RunReport* report_ = nullptr;
    std::function<std::string(const std::string&)> choosePath_;
};

}  // namespace zut::ui

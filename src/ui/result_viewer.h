// TfmResult, "Spremembe": a result file in a read-only text area, closed with "Izhod".
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace zut::ui {

class TfmResult : public QDialog {
    Q_OBJECT
  public:
    explicit TfmResult(QWidget* parent);
    // Loads the Windows-1250 file; false when it cannot be read.
    bool load(const std::string& path);
    QPlainTextEdit* meResult() const { return meResult_; }

  private:
    QPlainTextEdit* meResult_;
};

}  // namespace zut::ui

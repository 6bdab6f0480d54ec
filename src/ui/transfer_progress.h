// A progress bar for long transfers: the share done in percent and the time still needed,
// estimated from the pace so far; with no known total, the rows so far and their pace.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <string>

class QLabel;
class QProgressBar;

namespace zut::ui {

class TransferProgress : public QWidget {
  public:
    explicit TransferProgress(QWidget* parent);
    void show(long long done, long long total);
    void reset();
    QProgressBar* bar() const { return bar_; }
    QLabel* remaining() const { return remaining_; }

  private:
    QProgressBar* bar_;
    QLabel* remaining_;
    QElapsedTimer clock_;
    long long last_ = -1;
};

// "12 s", "3 min 05 s", "1 h 02 min": how long something still takes.
QString durationText(qint64 milliseconds);

}  // namespace zut::ui

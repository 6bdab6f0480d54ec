/*
 * Turns row counts into a progress bar and a label. show() restarts its clock on the first call
 * after reset() or when the count falls, and sets the bar in tenths of a percent. It estimates the
 * time left from the average pace so far; with no total, it shows a busy bar and rows per second
 * instead.
 */
#include "ui/transfer_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace zut::ui {

QString durationText(qint64 milliseconds) {
    // Rounds up to whole seconds, so any remainder still counts: 61 500 ms becomes 62 s, which
    // gives "1 min 02 s".
    const qint64 seconds = (milliseconds + 999) / 1000;
    if (seconds < 60) {
        return QStringLiteral("%1 s").arg(seconds);
    }
    if (seconds < 3600) {
        return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
    }
    // From one hour on, the seconds are dropped: 3 725 000 ms is 3725 s, which gives "1 h 02 min".
    return QStringLiteral("%1 h %2 min")
        .arg(seconds / 3600)
        .arg(seconds % 3600 / 60, 2, 10, QChar('0'));
}

TransferProgress::TransferProgress(QWidget* parent) : QWidget(parent) {
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("pbProgress"));
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    bar_->setFormat(QStringLiteral("%p %"));
    remaining_ = new QLabel(this);
    remaining_->setObjectName(QStringLiteral("laRemaining"));
    remaining_->setMinimumWidth(180);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_, 1);
    layout->addWidget(remaining_);
}

void TransferProgress::reset() {
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    remaining_->clear();
    // -1 means no run has started, so the next show() restarts the clock.
    last_ = -1;
}

void TransferProgress::show(long long done, long long total) {
    if (last_ < 0 || done < last_) {
        clock_.start();  // a new run
    }
    last_ = done;
    const qint64 elapsed = clock_.elapsed();
    if (total <= 0) {
        // A 0–0 range turns the bar into a busy indicator; the 0–1000 range comes back once a
        // total is known.
        bar_->setRange(0, 0);  // busy: the total is not known
        const double perSecond = elapsed > 0 ? done * 1000.0 / static_cast<double>(elapsed) : 0;
        remaining_->setText(
            QStringLiteral("%1 vrstic, %2 na sekundo").arg(done).arg(qRound(perSecond)));
        return;
    }
    bar_->setRange(0, 1000);
    // Tenths of a percent, capped: 250 of 1000 rows gives 250 (25 %), and a count above the total
    // still shows a full bar.
    bar_->setValue(static_cast<int>(std::min<long long>(1000, done * 1000 / total)));
    if (done >= total) {
        remaining_->setText(QStringLiteral("končano v %1").arg(durationText(elapsed)));
    } else if (done > 0) {
        // Assumes the pace so far holds: 30 s for 250 of 1000 rows gives 30 000 × 750 / 250 = 90
        // 000 ms, shown as "še 1 min 30 s".
        const auto left = static_cast<qint64>(static_cast<double>(elapsed) * (total - done) / done);
        remaining_->setText(QStringLiteral("še %1").arg(durationText(left)));
    } else {
        remaining_->clear();
    }
}

}  // namespace zut::ui

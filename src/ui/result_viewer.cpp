/*
 * Shows a result file as read-only, unwrapped, monospaced text and, once offerReport has been
 * called, lets the person write the run report. load reads the file through the native form of its
 * path, converts it from Windows-1250 and keeps the path. writeReport builds the proposed HTML
 * name from that path, asks choosePath_ for the target, and shows the files written or the error
 * text in laPorocilo_.
 */
#include "ui/result_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "report/report_files.h"
#include "runlog/text_file.h"
#include "text/cp1250.h"

namespace zut::ui {
namespace {

// Larger files are better read in an editor of their own.
constexpr qint64 kMaxResultBytes = 64LL * 1024 * 1024;

}  // namespace

TfmResult::TfmResult(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmResult"));
    setWindowTitle(QStringLiteral("Spremembe"));
    meResult_ = new QPlainTextEdit(this);
    meResult_->setObjectName(QStringLiteral("meResult"));
    meResult_->setReadOnly(true);
    meResult_->setLineWrapMode(QPlainTextEdit::NoWrap);
    meResult_->setFont(QFont(QStringLiteral("Monospace")));
    auto* izhod = new QPushButton(QStringLiteral("Izhod"), this);
    izhod->setObjectName(QStringLiteral("btIzhod"));
    connect(izhod, &QPushButton::clicked, this, &QDialog::accept);
    btPorocilo_ = new QPushButton(QStringLiteral("Poročilo ..."), this);
    btPorocilo_->setObjectName(QStringLiteral("btPorocilo"));
    btPorocilo_->setToolTip(
        QStringLiteral("Zapiše poročilo vseh prenosov tega zagona kot stran HTML in datoteko CSV"));
    // Hidden until offerReport has set both report_ and choosePath_, so writeReport cannot run
    // without them.
    btPorocilo_->setVisible(false);
    connect(btPorocilo_, &QPushButton::clicked, this, &TfmResult::writeReport);
    laPorocilo_ = new QLabel(this);
    laPorocilo_->setObjectName(QStringLiteral("laPorocilo"));
    laPorocilo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btPorocilo_);
    bottom->addWidget(laPorocilo_, 1);
    bottom->addWidget(izhod);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(meResult_);
    layout->addLayout(bottom);
    resize(596, 566);
}

bool TfmResult::load(const std::string& path) {
    QFile file(QString::fromStdString(runlog::nativeDirectory(path)));
    // Both a failed open and a file over the limit give false; path_ and the text area then keep
    // their earlier contents.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxResultBytes) {
        return false;
    }
    path_ = path;
    const QByteArray bytes = file.readAll();
    // The raw bytes are decoded from Windows-1250 into UTF-8, which QString::fromStdString reads
    // as UTF-8.
    meResult_->setPlainText(QString::fromStdString(text::fromCp1250(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))));
    return true;
}

void TfmResult::offerReport(const report::RunReport& report,
                            std::function<std::string(const std::string&)> choosePath) {
    report_ = &report;
    choosePath_ = std::move(choosePath);
    btPorocilo_->setVisible(true);
}

void TfmResult::writeReport() {
    // Without a report there is nothing to write.
    if (report_ == nullptr) {
        return;
    }
    // Proposed beside the result file, under its name: rezultati\SKS.html.
    std::string proposed = path_;
    // Only the part after the last dot is cut. For example, "rezultati\SKS.txt" becomes
    // "rezultati\SKS" and then "rezultati\SKS.html". A path with no dot keeps its whole name.
    if (const std::size_t dot = proposed.rfind('.'); dot != std::string::npos) {
        proposed.erase(dot);
    }
    const std::string chosen = choosePath_(proposed + ".html");
    // An empty answer means the person cancelled. Nothing is written and the label stays
    // unchanged.
    if (chosen.empty()) {
        return;
    }
    try {
        // writeReportFiles returns the paths it wrote, and they are shown so the person can find
        // both files.
        const report::ReportFiles files = report::writeReportFiles(*report_, chosen);
        laPorocilo_->setText(QString::fromStdString("Zapisano: " + files.html + ", " + files.csv));
    } catch (const std::exception& e) {
        laPorocilo_->setText(QString::fromStdString(std::string("Poročila ni mogoče zapisati: ") +
                                                    e.what()));
    }
}

}  // namespace zut::ui

#include "ui/result_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(izhod);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(meResult_);
    layout->addLayout(bottom);
    resize(596, 566);
}

bool TfmResult::load(const std::string& path) {
    QFile file(QString::fromStdString(runlog::nativeDirectory(path)));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxResultBytes) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    meResult_->setPlainText(QString::fromStdString(text::fromCp1250(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))));
    return true;
}

}  // namespace zut::ui

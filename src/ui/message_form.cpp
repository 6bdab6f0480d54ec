/*
 * Builds the modal Yes/No dialog behind vprasaj: an icon picked from the dialog type, the
 * word-wrapped message, and two buttons whose clicks end the dialog with app::kDa or app::kNe.
 * Each key press records whether it was Escape, so that reject can tell Escape (answered as No)
 * from closing the window (kClosed). vprasajDialog builds a form on the stack and returns what ask
 * gives.
 */
#include "ui/message_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zut::ui {
namespace {

// Maps each dialog type to a standard style icon. None, and any value not listed, gives
// SP_CustomBase, which the constructor reads as "no icon".
QStyle::StandardPixmap iconOf(app::DialogType type) {
    switch (type) {
        case app::DialogType::Warning: return QStyle::SP_MessageBoxWarning;
        case app::DialogType::Error: return QStyle::SP_MessageBoxCritical;
        case app::DialogType::Information: return QStyle::SP_MessageBoxInformation;
        case app::DialogType::Confirmation: return QStyle::SP_MessageBoxQuestion;
        case app::DialogType::None: break;
    }
    return QStyle::SP_CustomBase;
}

}  // namespace

TMessageForm::TMessageForm(QWidget* parent, const std::string& text, app::DialogType type,
                           int defaultAnswer)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TMessageForm"));
    setWindowTitle(QApplication::applicationName());
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image"));
    // The icon is drawn at 32x32 from the current style. For None the label stays empty but keeps
    // its place in the layout.
    if (const QStyle::StandardPixmap pixmap = iconOf(type); pixmap != QStyle::SP_CustomBase) {
        icon->setPixmap(style()->standardIcon(pixmap).pixmap(32, 32));
    }
    auto* message = new QLabel(QString::fromUtf8(text.c_str()), this);
    message->setObjectName(QStringLiteral("Message"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Yes is the default button unless defaultAnswer is kNe. Any other value keeps Yes as the
    // default.
    yes_ = new QPushButton(QStringLiteral("&Da"), this);
    yes_->setObjectName(QStringLiteral("Yes"));
    yes_->setDefault(true);
    no_ = new QPushButton(QStringLiteral("&Ne"), this);
    no_->setObjectName(QStringLiteral("No"));
    if (defaultAnswer == app::kNe) {
        yes_->setDefault(false);
        no_->setDefault(true);
    }
    connect(yes_, &QPushButton::clicked, this, [this] { done(app::kDa); });
    connect(no_, &QPushButton::clicked, this, [this] { done(app::kNe); });

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(message, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
    // This is set on every key press, so only an Escape that leads straight to reject counts.
    // QDialog's own key handling calls reject for Escape.
    escape_ = event->key() == Qt::Key_Escape;
    QDialog::keyPressEvent(event);
}

void TMessageForm::reject() {
    // Escape is the No button; the window's close button answers neither.
    done(escape_ ? app::kNe : kClosed);
    // Cleared after use, so a later close by the window button is not taken for Escape.
    escape_ = false;
}

int TMessageForm::ask() {
    // exec returns the value passed to done: kDa, kNe or kClosed.
    return exec();
}

int vprasajDialog(QWidget* parent, const std::string& text, app::DialogType type,
                  int defaultAnswer) {
    TMessageForm form(parent, text, type, defaultAnswer);
    return form.ask();
}

}  // namespace zut::ui

// Answers the modal dialogs a view opens, as a person would: every few milliseconds the
// active modal window is handed to the handler, which clicks or types and tells whether it
// dealt with it. What it saw is kept, so tests can check titles and texts.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace zut::ui::testing {

class ModalDriver {
  public:
    using Handler = std::function<bool(QWidget* dialog)>;

    explicit ModalDriver(Handler handler) : handler_(std::move(handler)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog->property("zutHandled").toBool()) {
                return;
            }
            if (handler_(dialog)) {
                seen.push_back(dialog->objectName().toStdString() + ": " + textOf(dialog));
                dialog->setProperty("zutHandled", true);
            }
        });
        timer_.start();
    }

    // Every text of a dialog's labels, joined.
    static std::string textOf(QWidget* dialog) {
        std::string text;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            return box->text().toStdString();
        }
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            text += label->text().toStdString();
        }
        return text;
    }

    // Clicks the button of that object name or caption; false when there is none.
    static bool click(QWidget* dialog, const QString& nameOrCaption) {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->objectName() == nameOrCaption || button->text() == nameOrCaption) {
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return true;
            }
        }
        return false;
    }

    // Closes a message box with its only (or default) button.
    static bool acceptMessage(QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
            return true;
        }
        return false;
    }

    std::vector<std::string> seen;

  private:
    Handler handler_;
    QTimer timer_;
};

}  // namespace zut::ui::testing

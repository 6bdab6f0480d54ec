/*
 * Carries each front-end port call to the main window, or to a modal dialog parented to it, so the
 * core never touches widgets. A message blocks in a message box, while a notice only replaces the
 * status-bar text. Questions go through vprasajDialog, and pages, caption and menus are passed on
 * to the window.
 */
#include "ui/qt_port.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>

#include "ui/login_dialog_view.h"
#include "ui/main_window.h"
#include "ui/message_form.h"
#include "ui/result_viewer.h"

namespace zut::ui {

void QtPort::message(const std::string& text) {
    QMessageBox::information(&window_, QApplication::applicationName(),
                             QString::fromUtf8(text.c_str()));
}

void QtPort::notice(const std::string& text) {
    window_.statusBar()->showMessage(QString::fromUtf8(text.c_str()));
}

int QtPort::question(const std::string& text, app::DialogType type, int defaultAnswer) {
    return vprasajDialog(&window_, text, type, defaultAnswer);
}

void QtPort::processEvents() {
    // The current page's controls are refreshed from the core's state before events are pumped, so
    // counters changed during a long transfer get painted.
    window_.showCurrentPageState();
    QApplication::processEvents();
}

void QtPort::progress(const std::string& label, long long done, long long total) {
    window_.showProgress(label, done, total);
}

void QtPort::showPage(app::Page page) {
    window_.showPage(page);
}

void QtPort::setCaption(const std::string& caption) {
    window_.setWindowTitle(QString::fromUtf8(caption.c_str()));
}

void QtPort::enableMenus(bool enabled) {
    window_.enableTransferMenus(enabled);
}

bool QtPort::showResultFile(const std::string& path) {
    TfmResult viewer(&window_);
    // A file that cannot be opened or is over the size limit gives false, and the viewer is never
    // shown.
    if (!viewer.load(path)) {
        return false;
    }
    // The report comes from the core's state, which outlives this modal viewer. The save dialog
    // starts at the proposed path and gives an empty string when cancelled.
    viewer.offerReport(window_.app().state().runReport, [&viewer](const std::string& proposed) {
        return QFileDialog::getSaveFileName(&viewer, QStringLiteral("Shrani poročilo"),
                                            QString::fromStdString(proposed),
                                            QStringLiteral("Stran HTML (*.html)"))
            .toStdString();
    });
    viewer.exec();
    return true;
}

void QtPort::showLoginDialog(app::TfmConnectOn& dialog) {
    // The view works on the core's dialog object for as long as run lasts.
    LoginDialogView view(&window_, dialog);
    view.run();
}

}  // namespace zut::ui

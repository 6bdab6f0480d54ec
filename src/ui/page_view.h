// A page of the main window: one task's form. Its controls mirror the core's page state; the
// main window asks a page to show that state when the page is shown and while a transfer
// runs, so counters move without the core knowing of widgets.
#pragma once

#include <QWidget>
#include <string>

namespace zut::ui {

class PageView : public QWidget {
  public:
    using QWidget::QWidget;
    // The page state into the controls.
    virtual void showState() = 0;
    // How far the running transfer of this page has come (total 0: unknown).
    virtual void showProgress(const std::string& label, long long done, long long total) {
        (void)label;
        (void)done;
        (void)total;
    }
};

}  // namespace zut::ui

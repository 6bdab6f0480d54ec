// TfmZUT: the desktop program's main window. It owns the core (ZutApp) with the Qt front-end
// port, the menus and the hidden-tab stack of pages; at its first activation it runs the
// start-up sequence, and when parameters were given the unattended run 500 ms later, after
// which it closes (an error that ends the run leaves it open with the error shown).
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "app/zut_app.h"
#include "ui/page_view.h"
#include "ui/qt_port.h"

class QAction;
class QMenu;
class QStackedWidget;

namespace zut::ui {

class TfmDBF;

class TfmZUT : public QMainWindow {
    Q_OBJECT
  public:
    struct Options {
        std::shared_ptr<db::Backend> backend;
        std::string settingsFile;             // MONITOR.INI
        std::vector<std::string> parameters;  // the six command-line parameters
        std::string version;
        std::string executableDate;
    };

    explicit TfmZUT(Options options);
    ~TfmZUT() override;

    app::ZutApp& app() { return *app_; }

    void showPage(app::Page page);
    app::Page currentPage() const { return current_; }
    PageView* page(app::Page page) const;
    void showCurrentPageState();
    void showProgress(const std::string& label, long long done, long long total);
    // The menus "Osveževanje" and "Priprava".
    void enableTransferMenus(bool enabled);
    bool transferMenusEnabled() const;

    // The start-up sequence (at the first activation); then the unattended run when due.
    void startUp();
    // The DBF review window on a file.
    void openDbfReview(const std::string& path);
    // Whether the last unattended run ended by an error (the window then stays open).
    bool unattendedFailed() const { return unattendedFailed_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildMenus();
    void buildPages();
    void runUnattended();
    // Runs an action of a menu item or button; an error it does not handle is shown.
    void guarded(const std::function<void()>& action);

    QtPort port_;
    std::unique_ptr<app::ZutApp> app_;
    app::TransferRegistry transfers_;
    QStackedWidget* pcZUT_ = nullptr;
    std::map<app::Page, PageView*> pages_;
    app::Page current_ = app::Page::TabNull;
    QMenu* osvezevanje_ = nullptr;
    QMenu* priprava_ = nullptr;
    QAction* largeRb_ = nullptr;
    TfmDBF* fmDBF_ = nullptr;  // the DBF review window, made when first needed
    bool activated_ = false;
    bool unattendedFailed_ = false;
};

}  // namespace zut::ui

/*
 * Builds the main window: a stacked widget of pages, three menus, and the Pomoč and Konec actions,
 * all over one ZutApp constructed with a port bound to this window. Each menu item runs through
 * guarded, which handles failures with runGuarded and then repaints the current page, so a handler
 * only has to change app state. The transfer menus start disabled. On the first show, startUp runs
 * the startup sequence from the event loop, and when that asks for it, runUnattended runs 500 ms
 * later and closes the window if it succeeds.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>

#include "app/login_dialog.h"
#include "app/startup.h"
#include "db/own_operations.h"
#include "families/analyses/analyses.h"
#include "families/code_lists/code_lists.h"
#include "families/family_templates_action.h"
#include "families/groups/groups.h"
#include "families/groups/groups023.h"
#include "families/pallets/pallets.h"
#include "families/parameters/parameters.h"
#include "families/print_forms/print_forms.h"
#include "general/general_pages.h"
#include "transfer/transfer_registration.h"
#include "ui/editor_launch.h"
#include "ui/run_guarded.h"

namespace zut::ui {
// app_ must exist before buildMenus, whose handlers capture *app_ by reference. The transfer menus
// are disabled before constructMainWindow runs.
TfmZUT::TfmZUT(Options options) : port_(*this) {
    setObjectName(QStringLiteral("fmZUT"));
    setWindowTitle(QStringLiteral("OSVEŽEVANJE TABEL"));
    app_ = std::make_unique<app::ZutApp>(options.backend, port_, options.settingsFile);
    transfer::registerAllTransfers(transfers_);
    pcZUT_ = new QStackedWidget(this);
    pcZUT_->setObjectName(QStringLiteral("pcZUT"));
    setCentralWidget(pcZUT_);
    buildPages();
    buildMenus();
    enableTransferMenus(false);
    app::constructMainWindow(*app_, options.parameters, options.version, options.executableDate);
    // The page area is 635 by 427, and the menu bar's height is added on top. The window is
    // centred on the primary screen's available area when there is a primary screen.
    resize(635, 427 + menuBar()->sizeHint().height());
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

TfmZUT::~TfmZUT() = default;

// The current page is repainted whether or not the action succeeded, so state changed before a
// failure still shows.
void TfmZUT::guarded(const std::function<void()>& action) {
    runGuarded(this, action);
    showCurrentPageState();
}

void TfmZUT::buildMenus() {
    QMenuBar* bar = menuBar();
    // Adds an action with the given caption and object name, routes its trigger through guarded,
    // and returns it so that callers can make it checkable or hidden.
    const auto item = [this](QMenu* menu, const char* caption, const char* name,
                             std::function<void()> action) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, [this, action] { guarded(action); });
        return a;
    };
    app::ZutApp& app = *app_;

    QMenu* prijava = bar->addMenu(QStringLiteral("Prijava/Nastavitev"));
    prijava->setObjectName(QStringLiteral("miPrijavaNastavitev"));
    item(prijava, "Prijava", "miPrijava", [&app] { app::pokaziPrijavo(app); });
    item(prijava, "Nastavitev", "miNastavitev", [this] { showPage(app::Page::tabNastavi); });
    // The confirmation after the switch follows the command line, as a script's LARGERB does;
    // the caption stays "LargeRB ON" and the check mark follows the switch.
    largeRb_ = item(prijava, "LargeRB ON", "miLargeRB", [&app] { app.switchLargeRB(); });
    largeRb_->setCheckable(true);

    osvezevanje_ = bar->addMenu(QStringLiteral("Osveževanje"));
    osvezevanje_->setObjectName(QStringLiteral("miOsvezevanje"));
    item(osvezevanje_, "Splošne tabele", "miOsvSplosne",
         [&app] { general::menuOsvezevanjeSplosne(app); });
    item(osvezevanje_, "Skupni šifranti", "miOsvSKS", [&app] { families::menuOsveziSKS(app); });
    item(osvezevanje_, "Obrazci", "miOsvObrazci", [&app] { families::menuOsveziObrazci(app); });
    item(osvezevanje_, "Parametri", "miOsvParametri",
         [&app] { families::menuOsveziParametri(app); });
    item(osvezevanje_, "Grupe,Aktivnosti", "miOsvGrupe",
         [&app] { families::menuOsveziGrupe(app); });
    item(osvezevanje_, "Palete", "miOsvPalete", [&app] { families::menuOsveziPalete(app); });
    item(osvezevanje_, "Analize med.podatkov", "miOsvAnalize",
         [&app] { families::menuOsveziAnalize(app); });
    item(osvezevanje_, "Grupe 023", "miOsvGrupe023", [&app] { families::menuOsveziGrupe023(app); });

    priprava_ = bar->addMenu(QStringLiteral("Priprava"));
    priprava_->setObjectName(QStringLiteral("miPriprava"));
    item(priprava_, "Splošne tabele", "miPrSplosne",
         [&app] { general::menuPripravaSplosne(app, false); });
    item(priprava_, "Master/Detail tabele", "miPrMasterDetail", [&app] {
        general::menuPripravaSplosne(app, true);
    })->setVisible(false);
    item(priprava_, "Kreiranje strukture za splošne tabele", "miKreirajStrukturo",
         [this] { openStructureEditor(*this, false); });
    item(priprava_, "Kreiranje Master/Detail strukture", "miKreirajMasterDetail",
         [this] { openStructureEditor(*this, true); });
    item(priprava_, "Skupni šifranti", "miPrSKS", [&app] { families::menuPripravaSKS(app); });
    item(priprava_, "Obrazci", "miPrObrazci", [&app] { families::menuPripravaObrazci(app); });
    item(priprava_, "Parametri", "miPrParametri", [&app] { families::menuPripravaParametri(app); });
    item(priprava_, "Grupe,aktivnosti", "miPrGrupe", [&app] { families::menuPripravaGrupe(app); });
    item(priprava_, "Palete", "miPrPalete", [&app] { families::menuPripravaPalete(app); });
    item(priprava_, "Analize med.podatkov", "miPrAnalize",
         [&app] { families::menuPripravaAnalize(app); });
    item(priprava_, "Grupe 023", "miPrGrupe023", [&app] { families::menuPripravaGrupe023(app); });
    // The DBF templates the groups, pallets and groups 023 exports refill, where missing.
    item(priprava_, "Predloge DBF", "miPrPredloge", [&app] { families::narediPredloge(app); });

    // Opening a menu shows the start page, as clicking the menu itself always did.
    for (QMenu* menu : {prijava, osvezevanje_, priprava_}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { showPage(app::Page::TabNull); });
    }
    QAction* pomoc = bar->addAction(QStringLiteral("Pomoč"));
    pomoc->setObjectName(QStringLiteral("miPomoc"));
    connect(pomoc, &QAction::triggered, this, [this] { showPage(app::Page::tabHelp); });
    QAction* konec = bar->addAction(QStringLiteral("Konec"));
    konec->setObjectName(QStringLiteral("miKonec"));
    // Konec closes the window directly, not through guarded.
    connect(konec, &QAction::triggered, this, &QWidget::close);
}

// current_ is set even when no view is registered for the page, so later repaints and progress go
// to that page and find nothing.
void TfmZUT::showPage(app::Page page) {
    current_ = page;
    if (PageView* view = this->page(page)) {
        view->showState();
        pcZUT_->setCurrentWidget(view);
    }
}

PageView* TfmZUT::page(app::Page page) const {
    const auto found = pages_.find(page);
    return found == pages_.end() ? nullptr : found->second;
}

void TfmZUT::showCurrentPageState() {
    // A script's LARGERB moves the check mark too.
    largeRb_->setChecked(app_->largeRB.checked);
    if (PageView* view = page(current_)) {
        view->showState();
    }
}

// Progress goes to whichever page is current; when that page has no view, it is dropped.
void TfmZUT::showProgress(const std::string& label, long long done, long long total) {
    if (PageView* view = page(current_)) {
        view->showProgress(label, done, total);
    }
}

void TfmZUT::enableTransferMenus(bool enabled) {
    osvezevanje_->setEnabled(enabled);
    priprava_->setEnabled(enabled);
    // transferMenusEnabled reads back the menu-bar actions, so both the menus and their actions
    // are switched together.
    osvezevanje_->menuAction()->setEnabled(enabled);
    priprava_->menuAction()->setEnabled(enabled);
}

bool TfmZUT::transferMenusEnabled() const {
    return osvezevanje_->menuAction()->isEnabled() && priprava_->menuAction()->isEnabled();
}

// startUp is queued on a zero timer and only on the first show, so it runs from the event loop
// after this event, and later shows do not repeat it.
void TfmZUT::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, &TfmZUT::startUp);
    }
}

void TfmZUT::startUp() {
    app::StartupOutcome outcome;
    // If the startup sequence fails, runGuarded handles it and the window stays open without a
    // repaint.
    if (!runGuarded(this, [this, &outcome] { outcome = app::startupSequence(*app_); })) {
        return;
    }
    showCurrentPageState();
    // Without a connection the window closes.
    if (!outcome.connected) {
        close();
        return;
    }
    if (outcome.startTimer) {
        QTimer::singleShot(500, this, &TfmZUT::runUnattended);
    }
}

void TfmZUT::runUnattended() {
    // A failed script leaves the window open with unattendedFailed_ set; only a successful run
    // closes it.
    unattendedFailed_ = !runGuarded(this, [this] { app::runUnattended(*app_, transfers_); });
    showCurrentPageState();
    if (!unattendedFailed_) {
        close();
    }
}

}  // namespace zut::ui

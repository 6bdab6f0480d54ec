// The pages of the common code lists and the print forms on their page states: the menu items
// that show them, counters and buttons following the state while a transfer runs, progress in
// per cent, check boxes and filters written back, and "Prekini".
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <sstream>

#include "db/alias_file.h"
#include "db/stand-in/demo/demo_setup.h"
#include "db/stand-in/stand_in.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"

namespace zut::ui {
namespace {

struct PageCase {
    const char* menuItem;
    app::Page page;
    const char* pageName;
    const char* counter;
    std::function<std::string&(app::PageStates&)> counterField;
    const char* runButton;
    std::function<bool&(app::PageStates&)> runEnabled;
};

const PageCase kPages[] = {
    {"miPrSKS", app::Page::tabPripravaSKS, "tabPripravaSKS", "edVred",
     [](app::PageStates& s) -> std::string& { return s.tabPripravaSKS.edVred; }, "btPripravaSKS",
     [](app::PageStates& s) -> bool& { return s.tabPripravaSKS.btPripravaSKSEnabled; }},
    {"miOsvSKS", app::Page::tabOsveziSKS, "tabOsveziSKS", "edUpdVrSKS",
     [](app::PageStates& s) -> std::string& { return s.tabOsveziSKS.edUpdVrSKS; }, "btOsveziSKS",
     [](app::PageStates& s) -> bool& { return s.tabOsveziSKS.btOsveziSKSEnabled; }},
    {"miPrObrazci", app::Page::tabPripravaObr, "tabPripravaObr", "ed902PrObr",
     [](app::PageStates& s) -> std::string& { return s.tabPripravaObr.ed902PrObr; },
     "btPripraviObr",
     [](app::PageStates& s) -> bool& { return s.tabPripravaObr.btPripraviObrEnabled; }},
    {"miOsvObrazci", app::Page::tabOsveziOBR, "tabOsveziOBR", "edErr901",
     [](app::PageStates& s) -> std::string& { return s.tabOsveziOBR.edErr901; }, "btOsveziOBR",
     [](app::PageStates& s) -> bool& { return s.tabOsveziOBR.btOsveziOBREnabled; }},
};

// The main window logged on at the source, its transfer menus enabled, never shown (showing
// it would start the logon).
class FamilyPages : public ::testing::Test {
  protected:
    FamilyPages() {
        std::ostringstream log;
        db::demo::createDemo(demo_, 10, log);
        const std::string settings = demo_ + "/MONITOR.INI";
        window_ = std::make_unique<TfmZUT>(TfmZUT::Options{
            db::standin::standInBackend(
                db::AliasFile::read(db::AliasFile::besideSettings(settings))),
            settings, {}, "1.2.3", "13.12.2026"});
        db::TOracleSession& session = app().osOracle;
        session.SetLogonDatabase("IZVOR");
        session.SetLogonUsername("VORK");
        session.SetLogonPassword(db::standin::kVorkPassword);
        session.LogOn();
        window_->enableTransferMenus(true);
    }

    app::ZutApp& app() { return window_->app(); }

    template <class Widget>
    Widget* control(app::Page page, const char* name) {
        auto* widget = window_->page(page)->findChild<Widget*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    zut::testing::TempDir dir_;
    std::string demo_ = dir_.file("demo");
    std::unique_ptr<TfmZUT> window_;
};

TEST_F(FamilyPages, TheirMenuItemsAreEnabledAndShowThePages) {
    for (const PageCase& c : kPages) {
        auto* item = window_->findChild<QAction*>(QString::fromUtf8(c.menuItem));
        ASSERT_NE(item, nullptr) << c.menuItem;
        EXPECT_TRUE(item->isEnabled()) << c.menuItem;
        item->trigger();
        EXPECT_EQ(window_->currentPage(), c.page) << c.menuItem;
        EXPECT_EQ(window_->page(c.page)->objectName().toStdString(), c.pageName);
    }
}

TEST_F(FamilyPages, CountersButtonsAndProgressFollowTheStateWhileATransferRuns) {
    for (const PageCase& c : kPages) {
        window_->showPage(c.page);
        auto* box = control<QLineEdit>(c.page, c.counter);
        auto* run = control<QPushButton>(c.page, c.runButton);
        ASSERT_TRUE(box && run);
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->text(), "") << c.counter;  // empty until the counter first grows
        EXPECT_TRUE(run->isEnabled());
        // What a transfer does once per row: change the state, then let the window look.
        c.counterField(app().pages()) = "7";
        c.runEnabled(app().pages()) = false;
        app().port().processEvents();
        EXPECT_EQ(box->text(), "7") << c.counter;
        EXPECT_FALSE(run->isEnabled()) << c.runButton;
        app().port().progress("tabela", 50, 200);
        EXPECT_EQ(control<QProgressBar>(c.page, "pbProgress")->text(), "25 %") << c.pageName;
    }
}

TEST_F(FamilyPages, CheckBoxesAndFiltersWriteIntoThePageState) {
    app::PageStates& s = app().pages();
    const std::pair<app::Page, const char*> checks[] = {
        {app::Page::tabOsveziSKS, "cbSKSsamoPreverjanje"},
        {app::Page::tabOsveziSKS, "cbBrez"},
        {app::Page::tabOsveziOBR, "cbOBRsamoPreverjanje"},
    };
    for (const auto& [page, name] : checks) {
        window_->showPage(page);
        control<QCheckBox>(page, name)->click();
    }
    EXPECT_TRUE(s.tabOsveziSKS.cbSKSsamoPreverjanje);
    EXPECT_TRUE(s.tabOsveziSKS.cbBrez);
    EXPECT_TRUE(s.tabOsveziOBR.cbOBRsamoPreverjanje);

    const std::tuple<app::Page, const char*, const std::string*> filters[] = {
        {app::Page::tabPripravaSKS, "edFilterSKS", &s.tabPripravaSKS.edFilterSKS},
        {app::Page::tabPripravaObr, "edFilterObr", &s.tabPripravaObr.edFilterObr},
    };
    for (const auto& [page, name, field] : filters) {
        window_->showPage(page);
        auto* filter = control<QLineEdit>(page, name);
        EXPECT_EQ(filter->text(), "%");
        filter->selectAll();
        QTest::keyClicks(filter, QStringLiteral("Z%,P1%"));
        EXPECT_EQ(*field, "Z%,P1%") << name;
    }
}

TEST_F(FamilyPages, PrekiniSetsTheStopRequest) {
    const std::pair<app::Page, const char*> stops[] = {
        {app::Page::tabOsveziSKS, "btSKSPrekini"},
        {app::Page::tabOsveziOBR, "btPrekiniObr"},
    };
    app().pages().tabOsveziSKS.btSKSPrekiniEnabled = true;  // as while a refresh runs
    app().pages().tabOsveziOBR.btPrekiniObrEnabled = true;
    for (const auto& [page, name] : stops) {
        app().state().pKonec = false;
        window_->showPage(page);
        control<QPushButton>(page, name)->click();
        EXPECT_TRUE(app().state().pKonec) << name;
    }
}

// "PripravaSKS" on its page runs the real preparation: its files are made and its boxes show
// what was written.
TEST_F(FamilyPages, APreparationButtonRunsTheTransferAndItsBoxesShowTheCounts) {
    app().state().currSaveDir = demo_ + "/delo/";
    window_->showPage(app::Page::tabPripravaSKS);
    control<QPushButton>(app::Page::tabPripravaSKS, "btPripravaSKS")->click();
    const app::CodeListsPreparationPageState& state = app().pages().tabPripravaSKS;
    EXPECT_NE(state.edGlav, "");
    EXPECT_NE(state.edVred, "");
    EXPECT_EQ(control<QLineEdit>(app::Page::tabPripravaSKS, "edGlav")->text().toStdString(),
              state.edGlav);
    EXPECT_TRUE(control<QPushButton>(app::Page::tabPripravaSKS, "btPripravaSKS")->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(demo_ + "/delo/KG000SS0.DBF"));
}

}  // namespace
}  // namespace zut::ui

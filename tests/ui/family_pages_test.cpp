// The pages of the common code lists, the print forms, the parameters, the medical-data
// analyses, the groups, the pallets and the groups 023 on their page states: the menu items
// that show them, counters and buttons following the state while a transfer runs, progress in
// per cent, check boxes, filters and the init memos written back, the init files saved and
// loaded, the grids of counters, "Prekini", and the menu item that makes the DBF templates.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <array>
#include <filesystem>
#include <functional>
#include <sstream>

#include "db/alias_file.h"
#include "demo/demo_setup.h"
#include "db/stand-in/stand_in.h"
#include "families/templates/work_templates.h"
#include "modal_driver.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"
#include "ui/main_window.h"

namespace zut::ui {
namespace {

// Each entry ties one page to the controls the tests drive: the menu item that shows it, its enum
// value and object name, its counter box and its run button. The two lambdas return references
// into the live PageStates, so a test can write the state the window reads.
struct PageCase {
    const char* menuItem;
    app::Page page;
    const char* pageName;
    const char* counter;  // null for a page without counters
    // This is null exactly when counter is null, so callers must check counter before calling it.
    std::function<std::string&(app::PageStates&)> counterField;
    const char* runButton;
    std::function<bool&(app::PageStates&)> runEnabled;
};

// There are fourteen pages. The three preparation pages for groups, pallets and groups 023 name no
// counter, and their counterField is left null.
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
    {"miPrParametri", app::Page::tabPripravaParametri, "tabPripravaParametri", "ed207PrPar",
     [](app::PageStates& s) -> std::string& { return s.tabPripravaParametri.ed207PrPar; },
     "btPripravaPar",
     [](app::PageStates& s) -> bool& { return s.tabPripravaParametri.btPripravaParEnabled; }},
    {"miOsvParametri", app::Page::tabOsveziParametri, "tabOsveziParametri", "edIns107",
     [](app::PageStates& s) -> std::string& { return s.tabOsveziParametri.edIns107; },
     "btOsveziParam",
     [](app::PageStates& s) -> bool& { return s.tabOsveziParametri.btOsveziParamEnabled; }},
    {"miPrAnalize", app::Page::tabPrAnaMedHC, "tabPrAnaMedHC", "edAHCXML",
     [](app::PageStates& s) -> std::string& { return s.tabPrAnaMedHC.edAHCXML; },
     "btAHCPriprava",
     [](app::PageStates& s) -> bool& { return s.tabPrAnaMedHC.btAHCPripravaEnabled; }},
    {"miOsvAnalize", app::Page::tabOsveziAnaMedHC, "tabOsveziAnaMedHC", "ed908Popr",
     [](app::PageStates& s) -> std::string& { return s.tabOsveziAnaMedHC.ed908Popr; },
     "btAHCOsvezi",
     [](app::PageStates& s) -> bool& { return s.tabOsveziAnaMedHC.btAHCOsveziEnabled; }},
    {"miPrGrupe", app::Page::tabPrGrupe, "tabPrGrupe", nullptr, nullptr, "btPrGrupe",
     [](app::PageStates& s) -> bool& { return s.tabPrGrupe.btPrGrupeEnabled; }},
    {"miOsvGrupe", app::Page::tabOsveziGrupe, "tabOsveziGrupe", "ed055KPopr",
     [](app::PageStates& s) -> std::string& { return s.tabOsveziGrupe.ed055KPopr; },
     "btOsveziGrupe",
     [](app::PageStates& s) -> bool& { return s.tabOsveziGrupe.btOsveziGrupeEnabled; }},
    {"miPrPalete", app::Page::tabPrPalete, "tabPrPalete", nullptr, nullptr, "btPrPal",
     [](app::PageStates& s) -> bool& { return s.tabPrPalete.btPrPalEnabled; }},
    {"miOsvPalete", app::Page::tabOsvPal, "tabOsvPal", "ed116N",
     [](app::PageStates& s) -> std::string& { return s.tabOsvPal.ed116N; }, "btOsvPAL",
     [](app::PageStates& s) -> bool& { return s.tabOsvPal.btOsvPALEnabled; }},
    {"miPrGrupe023", app::Page::tabPripr023, "tabPripr023", nullptr, nullptr, "btPripravi023",
     [](app::PageStates& s) -> bool& { return s.tabPripr023.btPripravi023Enabled; }},
    {"miOsvGrupe023", app::Page::TabOsvezi023, "TabOsvezi023", "edPo011Nap",
     [](app::PageStates& s) -> std::string& { return s.TabOsvezi023.edPo011Nap; },
     "btOsvezi023",
     [](app::PageStates& s) -> bool& { return s.TabOsvezi023.btOsvezi023Enabled; }},
};

// The main window logged on at the source, its transfer menus enabled, never shown (showing
// it would start the logon).
class FamilyPages : public ::testing::Test {
  protected:
    // The members are built in the order they are declared, so dir_ exists before demo_ asks it
    // for a path. Destruction runs in reverse, so window_ is destroyed before demo_ and dir_.
    FamilyPages() {
        std::ostringstream log;
        // Ten demo rows are made, and the log of making them is thrown away.
        db::demo::createDemo(demo_, 10, log);
        const std::string settings = demo_ + "/MONITOR.INI";
        window_ = std::make_unique<TfmZUT>(TfmZUT::Options{
            db::standin::standInBackend(
                db::AliasFile::read(db::AliasFile::besideSettings(settings))),
            settings, {}, "1.2.3", "13.12.2026"});
        // This logs on straight through the session at IZVOR as VORK, because the window is never
        // shown and no logon dialog runs.
        db::TOracleSession& session = app().osOracle;
        session.SetLogonDatabase("IZVOR");
        session.SetLogonUsername("VORK");
        session.SetLogonPassword(db::standin::kVorkPassword);
        session.LogOn();
        // No logon dialog runs here, so nothing else turns these menus on. Without this call the
        // menu items would stay disabled, as the main window tests show before a logon.
        window_->enableTransferMenus(true);
    }

    app::ZutApp& app() { return window_->app(); }

    // This looks the control up by object name among the page's children. A miss records a failure
    // but still returns null, so a caller must assert before it dereferences the result.
    template <class Widget>
    Widget* control(app::Page page, const char* name) {
        auto* widget = window_->page(page)->findChild<Widget*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // A row of a refresh page's grid: its label, then its four boxes and their counters.
    struct GridRow {
        // This is the text expected in column 0 of the row that holds the boxes.
        const char* label;
        // Box names and state fields are parallel arrays, kept in the column order vseh, novih,
        // popravljenih, napak.
        std::array<std::string, 4> names;
        std::array<std::string*, 4> fields;
    };

    // The page's boxes are exactly the grid's, read-only and empty at first; each stands on
    // its row's label and under its column's heading and shows its counter once the window
    // looks after a change.
    void expectCounterGrid(app::Page page, const std::vector<GridRow>& rows) {
        // These are the headings expected in grid row 0, indexed the same way as GridRow::names
        // and GridRow::fields.
        const char* const columns[] = {"vseh", "novih", "popravljenih", "napak"};
        window_->showPage(page);
        // The line-edit count must equal rows × 4, so the page holds no box outside the grid. For
        // example, 10 rows give 40 boxes.
        EXPECT_EQ(window_->page(page)->findChildren<QLineEdit*>().size(),
                  static_cast<qsizetype>(rows.size() * 4));
        // This returns "(none)" when the cell is empty or holds no QLabel, so a mismatch shows up
        // as readable text and not as a crash.
        const auto textAt = [](QGridLayout* grid, int row, int column) -> QString {
            QLayoutItem* item = grid->itemAtPosition(row, column);
            auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            return label ? label->text() : QStringLiteral("(none)");
        };
        // A running number across every box gives each field a distinct value. If a box were bound
        // to the wrong field, it would show the wrong number. For example, the first box of the
        // second row gets 5.
        int number = 0;
        for (const GridRow& row : rows) {
            for (int i = 0; i < 4; ++i) {
                const std::string& name = row.names[i];
                auto* box = control<QLineEdit>(page, name.c_str());
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->isReadOnly()) << name;
                EXPECT_EQ(box->text(), "") << name;
                auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
                ASSERT_NE(grid, nullptr);
                int at = 0, column = 0, span = 0;
                // Only the row and column are needed. The same variable takes both spans and is
                // then ignored.
                grid->getItemPosition(grid->indexOf(box), &at, &column, &span, &span);
                // The box's grid row must carry the table's label in column 0.
                EXPECT_EQ(textAt(grid, at, 0).toStdString(), row.label) << name;
                // The box's column must carry its heading in grid row 0.
                EXPECT_EQ(textAt(grid, 0, column).toStdString(), columns[i]) << name;
                *row.fields[i] = std::to_string(++number);
                app().port().processEvents();  // as the refresh does after each row
                EXPECT_EQ(box->text().toStdString(), std::to_string(number)) << name;
            }
        }
    }

    zut::testing::TempDir dir_;
    std::string demo_ = dir_.file("demo");
    std::unique_ptr<TfmZUT> window_;
};

// Every menu item must be enabled. Triggering it must make its page current, and that page must
// carry the expected object name.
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

// Each page is checked in turn. Its counter box starts empty and read-only and its run button
// starts enabled. After the state changes and events are processed, the box shows the new counter
// and the button follows the cleared flag.
TEST_F(FamilyPages, CountersButtonsAndProgressFollowTheStateWhileATransferRuns) {
    for (const PageCase& c : kPages) {
        window_->showPage(c.page);
        // A page without a counter gets a null box, and the following assert accepts that only
        // when no counter is named.
        auto* box = c.counter ? control<QLineEdit>(c.page, c.counter) : nullptr;
        auto* run = control<QPushButton>(c.page, c.runButton);
        ASSERT_TRUE(run && (box || !c.counter));
        if (box) {
            EXPECT_TRUE(box->isReadOnly());
            EXPECT_EQ(box->text(), "") << c.counter;  // empty until the counter first grows
        }
        EXPECT_TRUE(run->isEnabled());
        // What a transfer does once per row: change the state, then let the window look.
        if (box) {
            // The counter is written only on pages that have one, since counterField is null on
            // the others.
            c.counterField(app().pages()) = "7";
        }
        // The button is not disabled directly. The state's flag is cleared, and the button must
        // follow it after processEvents.
        c.runEnabled(app().pages()) = false;
        app().port().processEvents();
        if (box) {
            EXPECT_EQ(box->text(), "7") << c.counter;
        }
        EXPECT_FALSE(run->isEnabled()) << c.runButton;
        // 50 of 200 rows gives 50 × 100 / 200 = 25, shown as "25 %".
        app().port().progress("tabela", 50, 200);
        EXPECT_EQ(control<QProgressBar>(c.page, "pbProgress")->text(), "25 %") << c.pageName;
    }
}

TEST_F(FamilyPages, CheckBoxesAndFiltersWriteIntoThePageState) {
    // The tuple fields below are the page, the check box name, a pointer to its state field and
    // the value the box starts with. Only cbAHCUpdate starts ticked.
    app::PageStates& s = app().pages();
    // Each box starts as its field does ("tudi update" ticked) and a click turns the field.
    const std::tuple<app::Page, const char*, const bool*, bool> checks[] = {
        {app::Page::tabOsveziSKS, "cbSKSsamoPreverjanje", &s.tabOsveziSKS.cbSKSsamoPreverjanje,
         false},
        {app::Page::tabOsveziSKS, "cbBrez", &s.tabOsveziSKS.cbBrez, false},
        {app::Page::tabOsveziOBR, "cbOBRsamoPreverjanje", &s.tabOsveziOBR.cbOBRsamoPreverjanje,
         false},
        {app::Page::tabPripravaParametri, "cbSamoDef", &s.tabPripravaParametri.cbSamoDef, false},
        {app::Page::tabOsveziParametri, "cbOsveziParametri",
         &s.tabOsveziParametri.cbOsveziParametri, false},
        {app::Page::tabPrAnaMedHC, "cbAHCUpdate", &s.tabPrAnaMedHC.cbAHCUpdate, true},
        {app::Page::tabOsveziAnaMedHC, "cbAHCTest", &s.tabOsveziAnaMedHC.cbAHCTest, false},
        {app::Page::tabOsveziGrupe, "cbGrupeSamoPreverjanje",
         &s.tabOsveziGrupe.cbGrupeSamoPreverjanje, false},
        {app::Page::tabOsvPal, "cbPalSamoPreverjanje", &s.tabOsvPal.cbPalSamoPreverjanje, false},
        {app::Page::TabOsvezi023, "cb023SamoPreverjanje", &s.TabOsvezi023.cb023SamoPreverjanje,
         false},
    };
    // A single click must flip the field to the opposite of its initial value, which proves the
    // box writes into the state.
    for (const auto& [page, name, field, initially] : checks) {
        window_->showPage(page);
        auto* box = control<QCheckBox>(page, name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), initially) << name;
        box->click();
        EXPECT_EQ(*field, !initially) << name;
    }

    // Every filter starts as "%" and is editable. Typing into it must reach the named state field.
    const std::tuple<app::Page, const char*, const std::string*> filters[] = {
        {app::Page::tabPripravaSKS, "edFilterSKS", &s.tabPripravaSKS.edFilterSKS},
        {app::Page::tabPripravaObr, "edFilterObr", &s.tabPripravaObr.edFilterObr},
        {app::Page::tabPripravaParametri, "edFilterPar", &s.tabPripravaParametri.edFilterPar},
        {app::Page::tabPripravaParametri, "edFIlter107", &s.tabPripravaParametri.edFIlter107},
        {app::Page::tabPrAnaMedHC, "edAHCFilter", &s.tabPrAnaMedHC.edAHCFilter},
    };
    for (const auto& [page, name, field] : filters) {
        window_->showPage(page);
        auto* filter = control<QLineEdit>(page, name);
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->text(), "%");
        EXPECT_FALSE(filter->isReadOnly()) << name;
        // Selecting everything first makes the typed text replace the "%" and not add to it.
        filter->selectAll();
        QTest::keyClicks(filter, QStringLiteral("Z%,P1%"));
        EXPECT_EQ(*field, "Z%,P1%") << name;
    }
}

// The pages of the parameters and the analyses: their titles, captions and boxes.
TEST_F(FamilyPages, TheParameterAndAnalysisPagesShowTheirCaptionsAndBoxes) {
    // Headings are matched by text alone, so their control name stays empty.
    struct Caption {
        app::Page page;
        const char* control;
        const char* text;
    };
    const Caption headings[] = {
        {app::Page::tabPripravaParametri, "", "Priprava parametrov"},
        {app::Page::tabOsveziParametri, "", "Osveževanje parametrov"},
        {app::Page::tabPrAnaMedHC, "", "Priprava analiz medicinskih podatkov"},
        {app::Page::tabOsveziAnaMedHC, "", "Osveževanje analiz medicinskih podatkov"},
    };
    // The headings carry no checked name, so a heading passes if any QLabel on the page shows the
    // text.
    for (const Caption& c : headings) {
        QStringList texts;
        for (const QLabel* label : window_->page(c.page)->findChildren<QLabel*>()) {
            texts << label->text();
        }
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.text))) << c.text;
    }
    const Caption buttons[] = {
        {app::Page::tabPripravaParametri, "btPripravaPar", "Priprava"},
        {app::Page::tabOsveziParametri, "btOsveziParam", "Osveži"},
        {app::Page::tabOsveziParametri, "btParPrekini", "Prekini"},
        {app::Page::tabPrAnaMedHC, "btAHCPriprava", "Priprava"},
        {app::Page::tabOsveziAnaMedHC, "btAHCOsvezi", "Osveži"},
        {app::Page::tabOsveziAnaMedHC, "btAHCPrekini", "Prekini"},
    };
    for (const Caption& c : buttons) {
        auto* b = control<QPushButton>(c.page, c.control);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text().toStdString(), c.text) << c.control;
    }
    const Caption checks[] = {
        {app::Page::tabPripravaParametri, "cbSamoDef", "Samo default podatki iz PR107PAR"},
        {app::Page::tabOsveziParametri, "cbOsveziParametri", "samo preveri"},
        {app::Page::tabPrAnaMedHC, "cbAHCUpdate", "tudi update"},
        {app::Page::tabOsveziAnaMedHC, "cbAHCTest", "samo preveri"},
    };
    for (const Caption& c : checks) {
        auto* b = control<QCheckBox>(c.page, c.control);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text().toStdString(), c.text) << c.control;
    }
    // The parameters' refresh has no path box and no changed counter: "Števec:", "Novih:" and
    // "Napak:" for each of its three tables.
    EXPECT_EQ(window_->page(app::Page::tabOsveziParametri)->findChildren<QLineEdit*>().size(), 9);
    // There is one group box per table.
    EXPECT_EQ(window_->page(app::Page::tabOsveziParametri)->findChildren<QGroupBox*>().size(), 3);
    // The analyses' refresh: four counters for each of its two tables.
    EXPECT_EQ(window_->page(app::Page::tabOsveziAnaMedHC)->findChildren<QLineEdit*>().size(), 8);
    EXPECT_EQ(window_->page(app::Page::tabOsveziAnaMedHC)->findChildren<QGroupBox*>().size(), 2);
}

// Each stop button starts disabled. Once its state flag is set and events are processed, a click
// must set pKonec.
TEST_F(FamilyPages, PrekiniSetsTheStopRequest) {
    app::PageStates& s = app().pages();
    const std::tuple<app::Page, const char*, bool*> stops[] = {
        {app::Page::tabOsveziSKS, "btSKSPrekini", &s.tabOsveziSKS.btSKSPrekiniEnabled},
        {app::Page::tabOsveziOBR, "btPrekiniObr", &s.tabOsveziOBR.btPrekiniObrEnabled},
        {app::Page::tabOsveziParametri, "btParPrekini", &s.tabOsveziParametri.btParPrekiniEnabled},
        {app::Page::tabOsveziAnaMedHC, "btAHCPrekini", &s.tabOsveziAnaMedHC.btAHCPrekiniEnabled},
        {app::Page::tabOsveziGrupe, "btGrupePrekini", &s.tabOsveziGrupe.btGrupePrekiniEnabled},
        {app::Page::tabOsvPal, "btPalPrekini", &s.tabOsvPal.btPalPrekiniEnabled},
        {app::Page::TabOsvezi023, "btPrekini023", &s.TabOsvezi023.btPrekini023Enabled},
    };
    for (const auto& [page, name, enabled] : stops) {
        // pKonec is cleared before each button, so a true value afterwards can only come from that
        // button's click.
        app().state().pKonec = false;
        window_->showPage(page);
        auto* stop = control<QPushButton>(page, name);
        ASSERT_NE(stop, nullptr);
        EXPECT_FALSE(stop->isEnabled()) << name;  // nothing to stop yet
        *enabled = true;                          // as while a refresh runs
        // A click on a disabled button does nothing. Without this step the window would not yet
        // have enabled the button, and pKonec would stay false.
        app().port().processEvents();
        stop->click();
        EXPECT_TRUE(app().state().pKonec) << name;
    }
}

// "PripravaSKS" on its page runs the real preparation: its files are made and its boxes show
// what was written.
TEST_F(FamilyPages, APreparationButtonRunsTheTransferAndItsBoxesShowTheCounts) {
    // The trailing slash matters, because file paths are built by plain concatenation onto the
    // working directory.
    app().state().currSaveDir = demo_ + "/delo/";
    window_->showPage(app::Page::tabPripravaSKS);
    // The checks that follow assume the click returns only after the preparation has finished.
    control<QPushButton>(app::Page::tabPripravaSKS, "btPripravaSKS")->click();
    const app::CodeListsPreparationPageState& state = app().pages().tabPripravaSKS;
    EXPECT_NE(state.edGlav, "");
    EXPECT_NE(state.edVred, "");
    // The box must show the same text the state holds.
    EXPECT_EQ(control<QLineEdit>(app::Page::tabPripravaSKS, "edGlav")->text().toStdString(),
              state.edGlav);
    // The run button must be enabled again once the preparation ends.
    EXPECT_TRUE(control<QPushButton>(app::Page::tabPripravaSKS, "btPripravaSKS")->isEnabled());
    // KG000SS0.DBF must exist in the working directory as proof that the preparation wrote its
    // files.
    EXPECT_TRUE(std::filesystem::exists(demo_ + "/delo/KG000SS0.DBF"));
}

// The groups' refresh: a grid of forty read-only boxes under the columns "vseh", "novih",
// "popravljenih", "napak", a row per table under its label, each box showing its counter.
TEST_F(FamilyPages, TheGroupsRefreshShowsItsFortyCountersInAGrid) {
    // Box names are built from a prefix plus Vseh, Novih, Popr and Nap. For example, "ed061" gives
    // ed061Vseh, ed061Novih, ed061Popr and ed061Nap.
    app::GroupsRefreshPageState& s = app().pages().tabOsveziGrupe;
    struct Row {
        const char* label;
        const char* prefix;
        std::array<std::string*, 4> fields;
    };
    // Each entry lists the table label that row must carry, the box-name prefix and the four state
    // fields in column order.
    const Row rows[] = {
        {"GRUPE", "edGrupe", {&s.edGrupeVseh, &s.edGrupeNovih, &s.edGrupePopr, &s.edGrupeNap}},
        {"AKTIVNOSTI", "edAkt", {&s.edAktVseh, &s.edAktNovih, &s.edAktPopr, &s.edAktNap}},
        {"PO061GRP", "ed061", {&s.ed061Vseh, &s.ed061Novih, &s.ed061Popr, &s.ed061Nap}},
        {"HC-ji", "ed055K", {&s.ed055KVseh, &s.ed055KNovih, &s.ed055KPopr, &s.ed055KNap}},
        {"PO061SPG", "ed061S", {&s.ed061SVseh, &s.ed061SNovih, &s.ed061SPopr, &s.ed061SNap}},
        {"PO065HC0", "ed065", {&s.ed065Vseh, &s.ed065Novih, &s.ed065Popr, &s.ed065Nap}},
        {"PO055SHC", "ed055S", {&s.ed055SVseh, &s.ed055SNovih, &s.ed055SPopr, &s.ed055SNap}},
        {"KA062NHC", "ed062", {&s.ed062Vseh, &s.ed062Novih, &s.ed062Popr, &s.ed062Nap}},
        {"KA055LAB", "edLab", {&s.edLabVseh, &s.edLabNovih, &s.edLabPopr, &s.edLabNap}},
        {"KA062NHH", "edNhh", {&s.edNhhVseh, &s.edNhhNovih, &s.edNhhPopr, &s.edNhhNap}},
    };
    // This converts each Row into a GridRow with full box names for expectCounterGrid.
    std::vector<GridRow> grid;
    for (const Row& row : rows) {
        const std::string p = row.prefix;
        grid.push_back({row.label, {p + "Vseh", p + "Novih", p + "Popr", p + "Nap"}, row.fields});
    }
    // Ten rows are expected, and expectCounterGrid checks that they make the 40 boxes.
    ASSERT_EQ(grid.size(), 10u);
    expectCounterGrid(app::Page::tabOsveziGrupe, grid);
}

// The refreshes of the pallets and the groups 023: each a grid of twelve read-only boxes, a row
// per table, each box showing its counter.
TEST_F(FamilyPages, ThePalletsAndGroups023RefreshesShowTheirCountersInAGrid) {
    // Here the "new" boxes end in N and not Novih, so their names are written out in full.
    app::PalletsRefreshPageState& p = app().pages().tabOsvPal;
    expectCounterGrid(
        app::Page::tabOsvPal,
        {{"PALETE",
          {"edPalVseh", "edPalN", "edPalPopr", "edPalNap"},
          {&p.edPalVseh, &p.edPalN, &p.edPalPopr, &p.edPalNap}},
         {"PO116NHC",
          {"ed116Vseh", "ed116N", "ed116Popr", "ed116Nap"},
          {&p.ed116Vseh, &p.ed116N, &p.ed116Popr, &p.ed116Nap}},
         {"STORITVE",
          {"ed011Vseh", "ed011N", "ed011Popr", "ed011Nap"},
          {&p.ed011Vseh, &p.ed011N, &p.ed011Popr, &p.ed011Nap}}});
    // The groups 023 grid uses Novih, and its second and third rows carry a Po prefix.
    app::Groups023RefreshPageState& g = app().pages().TabOsvezi023;
    expectCounterGrid(
        app::Page::TabOsvezi023,
        {{"KA023GRO",
          {"ed023Vseh", "ed023Novih", "ed023Popr", "ed023Nap"},
          {&g.ed023Vseh, &g.ed023Novih, &g.ed023Popr, &g.ed023Nap}},
         {"PO011HC0",
          {"edPo011Vseh", "edPo011Novih", "edPo011Popr", "edPo011Nap"},
          {&g.edPo011Vseh, &g.edPo011Novih, &g.edPo011Popr, &g.edPo011Nap}},
         {"PO023GRP",
          {"edPo023Vseh", "edPo023Novih", "edPo023Popr", "edPo023Nap"},
          {&g.edPo023Vseh, &g.edPo023Novih, &g.edPo023Popr, &g.edPo023Nap}}});
}

// The groups' preparation: the menu item loads xg_grupe.str of the working directory into the
// memo, an edit of the memo reaches the page state, "Shrani inicializacijo" writes it back and
// "Naloži inicializacijo" loads the file again.
TEST_F(FamilyPages, TheGroupsInitMemoIsLoadedEditedSavedAndLoadedAgain) {
    // The init file is looked for in this working directory, which is why the path ends in a
    // slash.
    app().state().currSaveDir = demo_ + "/delo/";
    const std::string file = demo_ + "/delo/xg_grupe.str";
    std::vector<std::string>& lines = app().pages().tabPrGrupe.meGrupInit;
    // Triggering the menu item must fill the state's lines from the file before the memo is read.
    // The non-empty check that follows relies on the demo having made the file.
    window_->findChild<QAction*>(QStringLiteral("miPrGrupe"))->trigger();
    auto* memo = control<QPlainTextEdit>(app::Page::tabPrGrupe, "meGrupInit");
    ASSERT_NE(memo, nullptr);
    ASSERT_FALSE(lines.empty());
    // The memo must hold as many lines as the state, split on '\n', and its first line must match
    // the state's first line.
    EXPECT_EQ(memo->toPlainText().split('\n').size(), static_cast<qsizetype>(lines.size()));
    EXPECT_EQ(memo->toPlainText().split('\n').front().toStdString(), lines.front());

    // Setting the memo's text must reach the state as one entry per line. "Š" also checks that
    // non-ASCII text passes through.
    memo->setPlainText(QStringLiteral("INT,KIR,\n###\nŠIV STORITVE"));
    EXPECT_EQ(lines, (std::vector<std::string>{"INT,KIR,", "###", "ŠIV STORITVE"}));
    // Saving must write each line in CP1250 followed by CRLF, including the last line.
    control<QPushButton>(app::Page::tabPrGrupe, "btShrGrupeInit")->click();
    EXPECT_EQ(text::fromCp1250(zut::testing::readBytes(file)),
              "INT,KIR,\r\n###\r\nŠIV STORITVE\r\n");

    // The file is overwritten with a single line so a load can be told apart from the saved text.
    // The trailing CRLF must not produce an empty second entry.
    zut::testing::writeBytes(file, "URG,\r\n");
    control<QPushButton>(app::Page::tabPrGrupe, "btNaloziGrupeInit")->click();
    EXPECT_EQ(lines, std::vector<std::string>{"URG,"});
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("URG,"));
    // The button captions are checked at the end, after save and load have run.
    EXPECT_EQ(control<QPushButton>(app::Page::tabPrGrupe, "btNaloziGrupeInit")->text(),
              QStringLiteral("Naloži inicializacijo"));
    EXPECT_EQ(control<QPushButton>(app::Page::tabPrGrupe, "btShrGrupeInit")->text(),
              QStringLiteral("Shrani inicializacijo"));
    EXPECT_EQ(control<QPushButton>(app::Page::tabPrGrupe, "btPrGrupe")->text(),
              QStringLiteral("Pripravi"));
}

// The preparations of the pallets and the groups 023: the memo's edit reaches the page state,
// "Shrani inicializacijo" writes the init file of the working directory and "Naloži
// inicializacijo" reads it back; each button bears its caption.
TEST_F(FamilyPages, ThePalletsAndGroups023InitMemosAreSavedAndLoaded) {
    // The loop below runs the same save and load cycle for the pallets and the groups 023.
    app().state().currSaveDir = demo_ + "/delo/";
    app::PageStates& s = app().pages();
    struct Memo {
        const char* menuItem;
        app::Page page;
        const char* memo;
        const char* save;
        const char* load;
        const char* run;
        const char* file;
        std::vector<std::string>* lines;
    };
    // The file names are used exactly as written, in lower case for the pallets and upper case for
    // the groups 023.
    const Memo memos[] = {
        {"miPrPalete", app::Page::tabPrPalete, "mePalInit", "btPrPalShr", "btNaloziPalInit",
         "btPrPal", "xp_palet.str", &s.tabPrPalete.mePalInit},
        {"miPrGrupe023", app::Page::tabPripr023, "meGrupInit023", "btShrInit023",
         "btNaloziInit023", "btPripravi023", "XG_023.STR", &s.tabPripr023.meGrupInit023},
    };
    for (const Memo& m : memos) {
        const std::string file = demo_ + "/delo/" + m.file;
        window_->findChild<QAction*>(QString::fromUtf8(m.menuItem))->trigger();
        // This is an assert, so a wrong page stops the test before controls are looked up on it.
        ASSERT_EQ(window_->currentPage(), m.page) << m.menuItem;
        auto* memo = control<QPlainTextEdit>(m.page, m.memo);
        ASSERT_NE(memo, nullptr);
        // "Š" passes through CP1250 when saved, and it must read back as the same text.
        memo->setPlainText(QStringLiteral("INT,\nŠIV"));
        EXPECT_EQ(*m.lines, (std::vector<std::string>{"INT,", "ŠIV"})) << m.memo;
        control<QPushButton>(m.page, m.save)->click();
        EXPECT_EQ(text::fromCp1250(zut::testing::readBytes(file)), "INT,\r\nŠIV\r\n") << m.file;

        // A single-line file proves the load replaces both the state and the memo.
        zut::testing::writeBytes(file, "URG\r\n");
        control<QPushButton>(m.page, m.load)->click();
        EXPECT_EQ(*m.lines, std::vector<std::string>{"URG"}) << m.file;
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("URG")) << m.memo;
        EXPECT_EQ(control<QPushButton>(m.page, m.load)->text(),
                  QStringLiteral("Naloži inicializacijo"));
        EXPECT_EQ(control<QPushButton>(m.page, m.save)->text(),
                  QStringLiteral("Shrani inicializacijo"));
        EXPECT_EQ(control<QPushButton>(m.page, m.run)->text(), QStringLiteral("Pripravi"));
    }
}

// Priprava > "Predloge DBF" makes the templates the working directory lacks, keeps the others
// and says which it made.
TEST_F(FamilyPages, ThePredlogeItemMakesTheMissingTemplatesAndSaysWhich) {
    // Templates are looked for in this working directory.
    app().state().currSaveDir = demo_ + "/delo/";
    const std::string removed = demo_ + "/delo/xgo55shc.dbf";
    const std::string kept = demo_ + "/delo/xgk61grp.dbf";
    // remove returns true only if the file existed, which proves the demo had made this template
    // before it was taken away.
    ASSERT_TRUE(std::filesystem::remove(removed));
    // The kept file gets bytes that no template would have, so any rewrite of it would show.
    zut::testing::writeBytes(kept, "kept as it is");
    // The driver accepts each message and records its text in seen.
    testing::ModalDriver person(testing::ModalDriver::acceptMessage);
    auto* item = window_->findChild<QAction*>(QStringLiteral("miPrPredloge"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Predloge DBF"));
    item->trigger();
    // Exactly one message must appear, naming the template it made.
    ASSERT_EQ(person.seen.size(), 1u);
    EXPECT_NE(person.seen.front().find("Narejene predloge DBF:"), std::string::npos);
    EXPECT_NE(person.seen.front().find("xgo55shc.dbf"), std::string::npos) << person.seen.front();
    // The kept template must not be named in the message.
    EXPECT_EQ(person.seen.front().find("xgk61grp.dbf"), std::string::npos) << person.seen.front();
    EXPECT_TRUE(std::filesystem::exists(removed));
    // The kept file's bytes must be unchanged.
    EXPECT_EQ(zut::testing::readBytes(kept), "kept as it is");
}

}  // namespace
}  // namespace zut::ui

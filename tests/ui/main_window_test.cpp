// The desktop program's main window over a demo made for each test: the start-up with its
// logons, the menus, the general export and import through their pages, "Prekini", the
// confirmation dialog and the settings page.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <filesystem>
#include <sstream>

#include "app/settings_operations.h"
#include "db/alias_file.h"
#include "demo/demo_setup.h"
#include "db/stand-in/stand_in.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"
#include "ui/dbf_review_model.h"
#include "ui/dbf_review_window.h"
#include "ui/general_export_page.h"
#include "ui/general_import_page.h"
#include "ui/login_dialog_view.h"
#include "ui/message_form.h"
#include "ui/modal_driver.h"
#include "ui/settings_page.h"

namespace zut::ui {
namespace {

using testing::ModalDriver;

// Each test makes its own demo and window. Those that log on do so through the login dialog,
// answered by person() from the aliases_ and answers_ queues.
class MainWindow : public ::testing::Test {
  protected:
    // The default is 10 rows. The Prekini test asks for 300.
    void makeDemo(int rows = 10) {
        std::ostringstream log;
        db::demo::createDemo(demo_, rows, log);
    }

    // The parameters are handed to the window as its start-up parameters. The window is not logged
    // on when it is built.
    std::unique_ptr<TfmZUT> window(std::vector<std::string> parameters = {}) {
        const std::string settings = demo_ + "/MONITOR.INI";
        return std::make_unique<TfmZUT>(
            TfmZUT::Options{db::standin::standInBackend(
                                db::AliasFile::read(db::AliasFile::besideSettings(settings))),
                            settings, std::move(parameters), "1.2.3", "13.12.2026"});
    }

    // Answers the login dialog with the next alias, message boxes with OK, questions with
    // the next answer (Yes when none is left), and closes the result viewer after noting its
    // text.
    ModalDriver::Handler person() {
        // Each alias and answer is used once and then removed from its queue.
        return [this](QWidget* dialog) {
            if (auto* login = qobject_cast<LoginDialogView*>(dialog)) {
                if (aliases_.empty()) {
                    return false;  // the dialog logs on by itself, or the test waits
                }
                login->edUser()->setText(QStringLiteral("VORK"));
                login->edPassword()->setText(QString::fromStdString(db::standin::kVorkPassword));
                // The alias picks the database. For example, aliases_ {"IZVOR", "CILJ"} logs on
                // first at IZVOR and then, on miPrijava, at CILJ.
                login->cbDatabases()->setCurrentText(QString::fromStdString(aliases_.front()));
                aliases_.pop_front();
                return ModalDriver::click(login, QStringLiteral("btConnect"));
            }
            if (auto* form = qobject_cast<TMessageForm*>(dialog)) {
                // An empty queue answers Yes. Otherwise the front answer is used and then dropped.
                const bool yes = answers_.empty() || answers_.front();
                if (!answers_.empty()) {
                    answers_.pop_front();
                }
                return ModalDriver::click(form, yes ? QStringLiteral("Yes") : QStringLiteral("No"));
            }
            // The text is stored before btIzhod closes the viewer, so a test can check resultText_
            // after the run.
            if (dialog->objectName() == QStringLiteral("fmResult")) {
                resultText_ = dialog->findChild<QPlainTextEdit*>(QStringLiteral("meResult"))
                                  ->toPlainText()
                                  .toStdString();
                return ModalDriver::click(dialog, QStringLiteral("btIzhod"));
            }
            // Any other dialog is handed to acceptMessage.
            return ModalDriver::acceptMessage(dialog);
        };
    }

    // A missing action fails the test, but the assert returns only from this helper, and the
    // calling test goes on.
    static void trigger(TfmZUT& w, const char* action) {
        auto* a = w.findChild<QAction*>(QString::fromUtf8(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }

    // This reads a file under the demo directory as CP1250 and returns it converted.
    std::string file(const std::string& relative) {
        return text::fromCp1250(zut::testing::readBytes(demo_ + "/" + relative));
    }

    // dir_ is declared before demo_, so it exists when demo_ is set from it.
    zut::testing::TempDir dir_;
    std::string demo_ = dir_.file("demo");
    // These queues start empty unless a test fills them before building its driver.
    std::deque<std::string> aliases_;
    std::deque<bool> answers_;
    // This holds the text of the last result viewer that person() closed.
    std::string resultText_;
};

// The "@" parameter names a script, followed by the source and target aliases. The window must log
// on, run the script and hide itself within 30 s without asking anything.
TEST_F(MainWindow, AScriptLogsOnByItselfRunsAndClosesTheWindow) {
    makeDemo();
    ModalDriver driver(person());
    auto w = window({"@" + demo_ + "/splosne.txt", "IZVOR", "CILJ"});
    EXPECT_NE(w->windowTitle().toStdString().find("OSVEŽEVANJE TABEL     Ver.1.2.3 (13.12.2026)"),
              std::string::npos);
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 30000);
    EXPECT_FALSE(w->unattendedFailed());
    // The demo's people table must show 2 inserts in the log.
    EXPECT_NE(file("log/OLMA_SYS.LOG").find("VORK.DEMO_ODDELEK_OSEBA  INS:2"), std::string::npos);
    EXPECT_TRUE(driver.seen.empty());  // nothing asked, nothing shown
}

TEST_F(MainWindow, MenusOfTransfersWaitForALogonAndOfferEveryFamily) {
    makeDemo();
    aliases_ = {"IZVOR"};
    ModalDriver driver(person());
    auto w = window();
    // The menus stay off until a logon. Showing the window starts the logon, which is answered
    // with IZVOR.
    EXPECT_FALSE(w->transferMenusEnabled());
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->transferMenusEnabled(), 10000);
    EXPECT_TRUE(w->app().osOracle.Connected());
    // The title must carry the alias it logged on to.
    EXPECT_NE(w->windowTitle().toStdString().find("       IZVOR"), std::string::npos);
    for (const char* menu : {"miOsvezevanje", "miPriprava"}) {
        auto* items = w->findChild<QMenu*>(QString::fromUtf8(menu));
        ASSERT_NE(items, nullptr) << menu;
        for (const QAction* item : items->actions()) {
            // A hidden item is disabled by Qt itself.
            EXPECT_TRUE(item->isEnabled() || !item->isVisible())
                << item->objectName().toStdString();
        }
    }
}

// The export runs at IZVOR. miPrijava then logs on at CILJ for the import, and both use the same
// structure file.
TEST_F(MainWindow, ExportsAtTheSourceAndImportsAtTheTargetThroughThePages) {
    makeDemo();
    aliases_ = {"IZVOR", "CILJ"};
    ModalDriver driver(person());
    auto w = window();
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->transferMenusEnabled(), 10000);

    trigger(*w, "miPrSplosne");
    auto* exportPage = dynamic_cast<GeneralExportPage*>(w->page(app::Page::tabPrSplosne));
    ASSERT_NE(exportPage, nullptr);
    const std::string structure = demo_ + "/delo/DEMO_SIFRANT.str";
    // A file chooser is injected so no real dialog opens. The export page must offer the *.str
    // filter.
    exportPage->setFileChooser([&](const QString& filter, const QString&) {
        EXPECT_EQ(filter, QStringLiteral("Strukture (*.str)"));
        return structure;
    });
    exportPage->spGetStr()->click();
    // The key field reads " CODE", with its leading space.
    EXPECT_EQ(exportPage->findChild<QLineEdit*>(QStringLiteral("edKljuc"))->text(), " CODE");
    exportPage->btPrSplosno()->click();
    // The export must count 10 rows, matching makeDemo's default.
    EXPECT_EQ(exportPage->findChild<QLineEdit*>(QStringLiteral("edPrStevec"))->text(), "10");
    EXPECT_TRUE(exportPage->btDBFPregled()->isVisible());
    exportPage->btDBFPregled()->click();
    auto* review = w->findChild<TfmDBF*>();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(review->model()->rowCount(), 10);
    review->close();

    // A second logon takes the next alias, CILJ, as currServer.
    trigger(*w, "miPrijava");
    EXPECT_EQ(w->app().state().currServer, "CILJ");
    trigger(*w, "miOsvSplosne");
    auto* importPage = dynamic_cast<GeneralImportPage*>(w->page(app::Page::tabOsSplosno));
    ASSERT_NE(importPage, nullptr);
    importPage->setFileChooser([&](const QString&, const QString&) { return structure; });
    importPage->sbOsvGetStr()->click();
    EXPECT_TRUE(importPage->btOsSplosno()->isEnabled());
    importPage->btOsSplosno()->click();
    const auto counter = [&](const char* name) {
        return importPage->findChild<QLineEdit*>(QString::fromUtf8(name))->text().toStdString();
    };
    EXPECT_EQ(counter("edOsSplStevec"), "10");
    // 2 new rows and 3 changed rows must be counted from the demo data.
    EXPECT_EQ(counter("edOsSplInsert"), "2");
    EXPECT_EQ(counter("edOsSplUpdate"), "3");
    EXPECT_EQ(counter("edOsSplError"), "");
    // rfind with position 0 checks only the start of the text, so this is a starts-with check.
    EXPECT_EQ(resultText_.rfind("TABELA :VORK.DEMO_SIFRANT\nNOVO:  CODE  M000002", 0), 0u)
        << resultText_;
}

TEST_F(MainWindow, PrekiniStopsTheImportAtTheNextLookAtTheWindow) {
    // 300 rows are enough for the import to look at the window again before it ends.
    makeDemo(300);
    aliases_ = {"CILJ"};
    answers_ = {false};  // no review at the end
    ModalDriver driver(person());
    auto w = window();
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->transferMenusEnabled(), 10000);
    // The people's DBF comes from the source through zut's core, as a script would make it.
    w->app().state().currSaveDir = demo_ + "/delo/";
    trigger(*w, "miOsvSplosne");
    auto* page = dynamic_cast<GeneralImportPage*>(w->page(app::Page::tabOsSplosno));
    // An empty people's DBF would end at once: fill it with 300 rows marked for writing.
    {
        dbf::TXBase table;
        table.SetFilename(demo_ + "/delo/DEMO_ODDELEK_OSEBA.DBF");
        table.Open();
        // Each row gets "*" in POPRAVI along with its CODE and NAME.
        for (int i = 0; i < 300; ++i) {
            table.AppendBlank();
            table.PutFieldByName("POPRAVI", "*");
            table.PutFieldByName("CODE", "X" + std::to_string(i));
            table.PutFieldByName("NAME", "Oseba " + std::to_string(i));
        }
        table.Close();
    }
    page->setFileChooser(
        [&](const QString&, const QString&) { return demo_ + "/delo/DEMO_ODDELEK_OSEBA.str"; });
    page->sbOsvGetStr()->click();
    // A zero-delay timer queues the click on Prekini so it fires only once the import lets events
    // run, after btOsSplosno's click has started.
    QTimer::singleShot(0, page->btOsvPrekini(), &QPushButton::click);
    page->btOsSplosno()->click();
    // The counter stands at 100 and not 300, and Prekini is disabled again after the stop.
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("edOsSplStevec"))->text(), "100");
    EXPECT_FALSE(page->btOsvPrekini()->isEnabled());
}

// No logon is needed here, because only the file dialogs' filters are compared.
TEST_F(MainWindow, TheImportPagesDialogOpensWithTheFilterLastSetOnTheExportPage) {
    makeDemo();
    ModalDriver driver(person());
    auto w = window();
    auto* exportPage = dynamic_cast<GeneralExportPage*>(w->page(app::Page::tabPrSplosne));
    auto* importPage = dynamic_cast<GeneralImportPage*>(w->page(app::Page::tabOsSplosno));
    ASSERT_NE(exportPage, nullptr);
    ASSERT_NE(importPage, nullptr);
    QString offered;
    // Returning an empty path acts as a cancel, and the offered filter is recorded each time.
    const auto cancel = [&offered](const QString& filter, const QString&) {
        offered = filter;
        return std::string();
    };
    exportPage->setFileChooser(cancel);
    importPage->setFileChooser(cancel);
    importPage->sbOsvGetStr()->click();
    EXPECT_EQ(offered, QStringLiteral("Strukture (*.str)"));  // at first
    // With cbDetail ticked, the export page offers *.mst. The import page must then offer the same
    // filter.
    exportPage->findChild<QCheckBox*>(QStringLiteral("cbDetail"))->setChecked(true);
    exportPage->spGetStr()->click();
    EXPECT_EQ(offered, QStringLiteral("Strukture (*.mst)"));
    offered.clear();
    importPage->sbOsvGetStr()->click();
    EXPECT_EQ(offered, QStringLiteral("Strukture (*.mst)"));
}

// The same logon and toggle run with and without start-up parameters. Only the run without
// parameters shows a message.
TEST_F(MainWindow, LargeRbShowsItsStateOnlyWhenStartedWithoutParameters) {
    makeDemo();
    const struct {
        std::vector<std::string> parameters;
        std::vector<std::string> seen;
    } cases[] = {
        {{}, {": LARGE RB is ONLINE"}},
        {{"REFRESH", "SKS"}, {}},
    };
    for (const auto& c : cases) {
        ModalDriver driver(person());
        auto w = window(c.parameters);
        // The logon goes straight through the session, because the window is never shown.
        db::TOracleSession& session = w->app().osOracle;
        session.SetLogonDatabase("IZVOR");
        session.SetLogonUsername("VORK");
        session.SetLogonPassword(db::standin::kVorkPassword);
        session.LogOn();
        auto* item = w->findChild<QAction*>(QStringLiteral("miLargeRB"));
        item->trigger();
        EXPECT_TRUE(item->isChecked());  // the next switch sets the segment OFFLINE
        EXPECT_EQ(item->text(), QStringLiteral("LargeRB ON"));
        std::vector<std::string> seen;
        for (const std::string& text : driver.seen) {
            // The part from the first ':' onward is kept, so only the state text is compared.
            seen.push_back(text.substr(text.find(':')));
        }
        EXPECT_EQ(seen, c.seen) << c.parameters.size();
    }
}

TEST_F(MainWindow, TheConfirmationDialogAnswersDaNeAndNeitherWhenClosed) {
    struct Case {
        const char* action;  // Yes, No, Escape, close
        int result;
    };
    // Yes answers kDa, while No and Escape answer kNe. Closing the window answers
    // TMessageForm::kClosed.
    for (const Case& c : {Case{"Yes", app::kDa}, Case{"No", app::kNe}, Case{"Escape", app::kNe},
                          Case{"close", TMessageForm::kClosed}}) {
        TMessageForm form(nullptr, "Ali res?", app::DialogType::Warning);
        EXPECT_EQ(form.yesButton()->text(), "&Da");
        EXPECT_EQ(form.noButton()->text(), "&Ne");
        EXPECT_TRUE(form.yesButton()->isDefault());
        const std::string action = c.action;
        // The 50 ms timer fires while ask() runs its modal loop. The action is captured as a copy.
        QTimer::singleShot(50, &form, [&form, action] {
            if (action == "Escape") {
                QTest::keyClick(&form, Qt::Key_Escape);
            } else if (action == "close") {
                form.close();
            } else {
                ModalDriver::click(&form, QString::fromStdString(action));
            }
        });
        EXPECT_EQ(form.ask(), c.result) << c.action;
    }
}

TEST_F(MainWindow, SavingSettingsOffersToCreateAMissingDirectory) {
    makeDemo();
    // The single Yes answers the question about creating the missing directory.
    answers_ = {true};
    ModalDriver driver(person());
    auto w = window();
    app::fillSettingsPage(w->app());  // as the start-up does
    w->showPage(app::Page::tabNastavi);
    auto* page = dynamic_cast<SettingsPage*>(w->page(app::Page::tabNastavi));
    // The path is two levels deep, so is_directory confirms that both levels were made.
    const std::string fresh = demo_ + "/nova/pot/";
    page->findChild<QLineEdit*>(QStringLiteral("edNPot"))->setText(QString::fromStdString(fresh));
    page->btNShrani()->click();
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    ASSERT_FALSE(driver.seen.empty());
    EXPECT_NE(driver.seen.front().find("Direktorij " + fresh + " ne obstaja!       Generiraj ?"),
              std::string::npos)
        << driver.seen.front();
    // The saved path must be written to MONITOR.INI.
    EXPECT_NE(file("MONITOR.INI").find("CURR_SAVE_DIR=" + fresh), std::string::npos);
    // After a successful save, no page must stay shown.
    EXPECT_EQ(w->currentPage(), app::Page::TabNull);
}

}  // namespace
}  // namespace zut::ui

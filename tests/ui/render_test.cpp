// Renders every page of the main window and every dialog to PNG files in the build folder
// (rendered/), so that they can be looked at without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTableView>
#include <filesystem>
#include <sstream>

#include "app/login_dialog.h"
#include "db/alias_file.h"
#include "demo/demo_setup.h"
#include "families/groups/groups.h"
#include "db/stand-in/stand_in.h"
#include "general/general_pages.h"
#include "support/temp_dir.h"
#include "ui/dbf_review_window.h"
#include "ui/login_dialog_view.h"
#include "ui/main_window.h"
#include "ui/message_form.h"
#include "ui/result_viewer.h"
#include "ui/structure_editor.h"

namespace zut::ui {
namespace {

// ZUT_RENDER_DIR comes from the build. Every PNG of this test goes into that folder, and the count
// at the end reads the same folder, so PNGs that other tests save there count too.
const QString kDirectory = QStringLiteral(ZUT_RENDER_DIR);

// The main window is grabbed without being shown: showing it would start the logon.
void render(QWidget& widget, const char* name, bool show = true) {
    // The folder and its parents are created when missing. The result is not checked; a folder
    // that cannot be made shows up later as a failed save.
    QDir().mkpath(kDirectory);
    if (show) {
        widget.show();
    }
    // Pending layout and paint events run first, so the grab shows the page or tab just selected
    // rather than the one before it.
    QApplication::processEvents();
    const QString path = kDirectory + "/" + QString::fromUtf8(name) + ".png";
    // An ASSERT inside a void helper returns only from render(), not from the test. A failed save
    // is reported with its path, and the loop goes on to the next page.
    ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
}

// The window is built on a freshly created demo folder and brought into a logged-on state with a
// read structure. The state objects behind each page are then filled, so each grab shows boxes
// with content rather than empty forms.
TEST(Render, EveryPageAndDialog) {
    zut::testing::TempDir dir;
    const std::string demo = dir.file("demo");
    std::ostringstream log;
    db::demo::createDemo(demo, 10, log);
    const std::string settings = demo + "/MONITOR.INI";
    // The backend comes from db::standin and is built from the alias file that db::AliasFile
    // locates beside the demo's MONITOR.INI. The window therefore needs no database outside the
    // temporary folder.
    TfmZUT window(TfmZUT::Options{
        db::standin::standInBackend(db::AliasFile::read(db::AliasFile::besideSettings(settings))),
        settings,
        {},
        "1.2.3",
        "13.12.2026"});
    app::ZutApp& app = window.app();
    // Database, user and password are set directly on osOracle and LogOn() is called. No logon
    // dialog is shown while the pages are grabbed.
    app.osOracle.SetLogonDatabase("IZVOR");
    app.osOracle.SetLogonUsername("VORK");
    app.osOracle.SetLogonPassword(db::standin::kVorkPassword);
    app.osOracle.LogOn();
    // The trailing slash matters: later paths are made by plain concatenation, and the refresh
    // pages below copy this string as their folder.
    app.state().currSaveDir = demo + "/delo/";
    window.enableTransferMenus(true);
    // pAutomatika is true only around btPrSplosnoClick and is set back to false right after. The
    // question dialog and others below then behave as they do outside an automatic run.
    general::izberiStrukturoPriprava(app, demo + "/delo/DEMO_SIFRANT.str");
    app.state().pAutomatika = true;  // no closing message to answer
    general::btPrSplosnoClick(app);
    app.state().pAutomatika = false;
    app.pages().tabOsSplosno.edOsvFile = demo + "/delo/DEMO_SIFRANT.str";
    // The refresh page's file name is set before the structure is read, so the general refresh
    // page renders with the structure just prepared.
    general::preberiStrukturo(app);
    // The families' refresh pages as a run leaves them, so their counter boxes show filled.
    app::PageStates& states = app.pages();
    states.tabOsveziSKS.edPotSKS = app.state().currSaveDir;
    states.tabOsveziSKS.edStGlSKS = "12";
    states.tabOsveziSKS.edInsGlSKS = "2";
    states.tabOsveziSKS.edStVrSKS = "340";
    states.tabOsveziSKS.edUpdVrSKS = "5";
    states.tabOsveziOBR.edPotOBR = app.state().currSaveDir;
    states.tabOsveziOBR.edSt900 = "3";
    states.tabOsveziOBR.edSt901 = "41";
    states.tabOsveziOBR.edSt902 = "17";
    states.tabPripravaParametri.ed007PrPar = "25";
    states.tabPripravaParametri.ed107PrPar = "61";
    states.tabPripravaParametri.ed207PrPar = "8";
    states.tabOsveziParametri.edSt007 = "25";
    states.tabOsveziParametri.edIns007 = "2";
    states.tabOsveziParametri.edSt107 = "3";
    states.tabOsveziParametri.edIns107 = "3";
    states.tabOsveziParametri.edErr107 = "1";
    states.tabPrAnaMedHC.edAHC908 = "14";
    states.tabPrAnaMedHC.edAHCXML = "14";
    states.tabOsveziAnaMedHC.ed908Vseh = "14";
    states.tabOsveziAnaMedHC.ed908Novih = "1";
    states.tabOsveziAnaMedHC.ed908Popr = "2";
    states.tabOsveziAnaMedHC.edXMLVseh = "14";
    states.tabOsveziAnaMedHC.edXMLNovih = "1";
    states.tabOsveziAnaMedHC.edXMLPopr = "2";
    families::naloziGrupeInit(app);  // the demo's xg_grupe.str in the groups' memo
    states.tabOsveziGrupe.edGrupeVseh = "5";
    states.tabOsveziGrupe.edGrupeNovih = "1";
    states.tabOsveziGrupe.edAktVseh = "23";
    states.tabOsveziGrupe.edAktPopr = "4";
    states.tabOsveziGrupe.ed055KVseh = "118";
    states.tabOsveziGrupe.ed055KNap = "2";
    states.tabOsveziGrupe.edNhhVseh = "240";
    // The memo takes its text as a list of lines, one element per line.
    states.tabPrPalete.mePalInit = {"INT,KIR,", "###", "LAB"};
    states.tabOsvPal.edPalVseh = "6";
    states.tabOsvPal.edPalN = "2";
    states.tabOsvPal.ed116Vseh = "31";
    states.tabOsvPal.ed116N = "9";
    states.tabOsvPal.ed011Vseh = "27";
    states.tabOsvPal.ed011N = "3";
    states.tabOsvPal.ed011Nap = "1";
    states.tabPripr023.meGrupInit023 = {"A1", "B2"};
    states.TabOsvezi023.ed023Vseh = "2";
    states.TabOsvezi023.ed023Novih = "1";
    states.TabOsvezi023.edPo011Vseh = "14";
    states.TabOsvezi023.edPo011Popr = "3";
    states.TabOsvezi023.edPo023Vseh = "8";
    states.TabOsvezi023.edPo023Nap = "1";

    // There are 19 pages, each saved under its enum name. render() is given show=false for all of
    // them.
    const std::pair<app::Page, const char*> pages[] = {
        {app::Page::TabNull, "page_TabNull"},
        {app::Page::tabNastavi, "page_tabNastavi"},
        {app::Page::tabHelp, "page_tabHelp"},
        {app::Page::tabPrSplosne, "page_tabPrSplosne"},
        {app::Page::tabOsSplosno, "page_tabOsSplosno"},
        {app::Page::tabPripravaSKS, "page_tabPripravaSKS"},
        {app::Page::tabOsveziSKS, "page_tabOsveziSKS"},
        {app::Page::tabPripravaObr, "page_tabPripravaObr"},
        {app::Page::tabOsveziOBR, "page_tabOsveziOBR"},
        {app::Page::tabPripravaParametri, "page_tabPripravaParametri"},
        {app::Page::tabOsveziParametri, "page_tabOsveziParametri"},
        {app::Page::tabPrAnaMedHC, "page_tabPrAnaMedHC"},
        {app::Page::tabOsveziAnaMedHC, "page_tabOsveziAnaMedHC"},
        {app::Page::tabPrPalete, "page_tabPrPalete"},
        {app::Page::tabOsvPal, "page_tabOsvPal"},
        {app::Page::tabPrGrupe, "page_tabPrGrupe"},
        {app::Page::tabOsveziGrupe, "page_tabOsveziGrupe"},
        {app::Page::tabPripr023, "page_tabPripr023"},
        {app::Page::TabOsvezi023, "page_TabOsvezi023"},
    };
    for (const auto& [page, name] : pages) {
        window.showPage(page);
        render(window, name, false);
    }
    // findChild returns the first QTabWidget under the help page. Each of its tabs is saved
    // separately, numbered from 1: page_tabHelp_1, page_tabHelp_2 and so on.
    auto* help = window.page(app::Page::tabHelp)->findChild<QTabWidget*>();
    window.showPage(app::Page::tabHelp);
    for (int i = 0; i < help->count(); ++i) {
        help->setCurrentIndex(i);
        render(window, ("page_tabHelp_" + std::to_string(i + 1)).c_str(), false);
    }

    // The logon model is activated before the view is built on it.
    app::TfmConnectOn logon(app);
    logon.activate();
    LoginDialogView login(&window, logon);
    render(login, "dialog_fmConnectOn");
    // Each dialog is hidden after its grab, so only one of them is shown at a time.
    login.hide();

    TMessageForm question(&window, "Konec osveževanja tabele VORK.DEMO_SIFRANT.       PREGLED?\r\n",
                          app::DialogType::Information);
    render(question, "dialog_TMessageForm");
    question.hide();

    TfmResult result(&window);
    ASSERT_TRUE(result.load(dir.file("demo/MONITOR.INI")));
    // The chooser would answer an empty name, but the button is not clicked here. Offering the run
    // report only makes the report button visible for the picture.
    result.offerReport(app.state().runReport, [](const std::string&) { return std::string(); });
    render(result, "dialog_fmResult");
    result.hide();

    TfmDBF review(&window);
    review.showFile(demo + "/delo/DEMO_SIFRANT.DBF");
    render(review, "dialog_fmDBF");
    review.hide();

    TfmNastavi nastavi(app, &window);
    render(nastavi, "dialog_fmNastavi");
    nastavi.hide();
    TfmNastMast nastMast(app, &window);
    render(nastMast, "dialog_fmNastMast");
    nastMast.hide();

    // Worked count: 19 pages plus 6 dialogs make 25. At least 27 PNGs therefore needs two or more
    // help tabs, or other PNGs already in the folder.
    EXPECT_GE(QDir(kDirectory).entryList({QStringLiteral("*.png")}).size(), 27);
}

}  // namespace
}  // namespace zut::ui

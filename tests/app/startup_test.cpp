/*
 * Tests constructMainWindow, which takes the command-line parameters, a version and a date, and
 * startupSequence, which then logs on or shows the login dialog and tells whether a timer starts.
 * The fixture writes a settings file naming delo/ and log/ under the temporary directory without
 * creating them. Tests that need them to exist create them; the others see the missing directories
 * handled. RecordingPort answers questions from its answers list, or kDa when it is empty, and
 * plays the login dialog with typedLogon.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "db/stand-in/stand_in.h"
#include "recording_port.h"
#include "support/temp_dir.h"

namespace zut::app {
namespace {

class Startup : public ::testing::Test {
  protected:
    db::AliasFile prepare() {
        db::standin::createStandInDatabase(dir_.file("IZVOR"));
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"), "IZVOR = IZVOR\r\n");
        // Directories inside the test's folder, made only by the tests that need them.
        testing::writeBytes(dir_.file("MONITOR.INI"),
                            "[ZUT]\r\nCURR_SAVE_DIR=" + dir_.file("delo/") +
                                "\r\nCURR_DIR_LOG=" + dir_.file("log/") + "\r\n");
        return db::AliasFile::read(dir_.file("ZUT_ALIASES.INI"));
    }
    testing::TempDir dir_;
    db::AliasFile aliases_ = prepare();
    RecordingPort port_;
    ZutApp app_{db::standin::standInBackend(aliases_), port_, dir_.file("MONITOR.INI")};
};

TEST_F(Startup, TheFifthAndSixthParametersOverrideTheDirectories) {
    // The fifth parameter alone sets both directories; the caption is built from the version and
    // the date passed in.
    constructMainWindow(app_, {"REFRESH", "SKS", "", "", "/d5/"}, "1.2.3", "12.12.2026");
    EXPECT_EQ(app_.state().currSaveDir, "/d5/");
    EXPECT_EQ(app_.state().currDirLog, "/d5/");
    EXPECT_EQ(app_.state().pOrgMainCaption, "OSVEŽEVANJE TABEL     Ver.1.2.3 (12.12.2026) ");
    // A second call on the same app with a sixth parameter: only the log directory changes to
    // /d6/.
    constructMainWindow(app_, {"REFRESH", "SKS", "", "", "/d5/", "/d6/"}, "1.2.3", "12.12.2026");
    EXPECT_EQ(app_.state().currSaveDir, "/d5/");
    EXPECT_EQ(app_.state().currDirLog, "/d6/");
    EXPECT_TRUE(app_.state().declRunParam);
}

TEST_F(Startup, AMissingSettingsFileIsNamedWithTheDefaultsThatTakeItsPlace) {
    // Removed before construction, so the message must name the defaults RunState holds
    // afterwards.
    std::filesystem::remove(dir_.file("MONITOR.INI"));
    constructMainWindow(app_, {"REFRESH", "SKS"}, "1", "1.1.2026");
    const RunState& s = app_.state();
    EXPECT_EQ(
        port_.messages,
        (std::vector<std::string>{"Datoteka nastavitev " + dir_.file("MONITOR.INI") +
                                  " ne obstaja; veljajo privzete nastavitve (pot za datoteke " +
                                  s.currSaveDir + ", pot za log datoteko " + s.currDirLog +
                                  "). Datoteka bo ustvarjena ob prvem shranjevanju nastavitev."}));
}

TEST_F(Startup, WithoutParametersTheLoginDialogIsShownAndNoTimerStarts) {
    constructMainWindow(app_, {}, "1", "1.1.2026");
    // The directories are created at the paths constructMainWindow set, after it has run, so the
    // start-up finds them present.
    std::filesystem::create_directories(app_.state().currSaveDir);
    std::filesystem::create_directories(app_.state().currDirLog);
    port_.typedLogon = RecordingPort::Typed{"VORK", db::standin::kVorkPassword, "IZVOR"};
    const StartupOutcome outcome = startupSequence(app_);
    EXPECT_TRUE(outcome.connected);
    EXPECT_FALSE(outcome.startTimer);
    EXPECT_EQ(port_.loginDialogsShown, 1);
    EXPECT_FALSE(app_.state().pAutomatika);
    // Stays true in an interactive run; the script run below turns it false.
    EXPECT_TRUE(app_.state().p_prvicNaFormi);  // interactive: the start-up stays "first"
    EXPECT_EQ(app_.state().currUserAsVork, "VORK");
}

TEST_F(Startup, AScriptWhoseFirstLineIsNoConnectWaitsForThePerson) {
    testing::writeBytes(dir_.file("s.txt"), "REFRESH SKS\r\n");
    constructMainWindow(app_, {"@" + dir_.file("s.txt")}, "1", "1.1.2026");
    // Two kNe answers decline creating the two missing directories, which sends the start-up to
    // the tabNastavi page.
    port_.answers = {kNe, kNe};  // do not create the directories
    // REFRESH as the first line gives no logon, so the dialog is shown once; with typedLogon unset
    // the port presses exit, so nothing connects.
    const StartupOutcome outcome = startupSequence(app_);
    EXPECT_FALSE(outcome.connected);
    EXPECT_EQ(port_.loginDialogsShown, 1);
    EXPECT_EQ(port_.pages.back(), Page::tabNastavi);  // the directories did not exist
}

TEST_F(Startup, AScriptsFirstConnectLogsOnWithItsPlaceholderResolved) {
    testing::writeBytes(dir_.file("s.txt"), "CONNECT VORK 1 XXXXXS\r\n");
    // CONNECT's XXXXXS becomes IZVOR from the second parameter, and the logon needs no dialog; a
    // timer is asked for, unlike in the interactive run.
    constructMainWindow(app_, {"@" + dir_.file("s.txt"), "IZVOR", "NULL"}, "1", "1.1.2026");
    port_.answers = {kNe, kNe};
    const StartupOutcome outcome = startupSequence(app_);
    EXPECT_TRUE(outcome.connected);
    EXPECT_TRUE(outcome.startTimer);
    EXPECT_EQ(app_.state().currServer, "IZVOR");
    EXPECT_FALSE(app_.state().p_prvicNaFormi);
}

}  // namespace
}  // namespace zut::app

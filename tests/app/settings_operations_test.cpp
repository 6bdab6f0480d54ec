/*
 * Tests preberiNastavitve, fillSettingsPage and btNShraniClick against a MONITOR.INI in a
 * temporary directory, with no database aliases. Reading goes from the file into RunState and into
 * the page states in app_.pages(). Saving goes from tabNastavi back into RunState and the file.
 * dir() creates a named directory and returns it with a trailing slash, the form every expected
 * path uses.
 */
#include "app/settings_operations.h"

#include <gtest/gtest.h>

#include "db/stand-in/stand_in.h"
#include "login/kript.h"
#include "recording_port.h"
#include "support/temp_dir.h"

namespace zut::app {
namespace {

class SettingsOperations : public ::testing::Test {
  protected:
    // create_directories does nothing for a directory that exists, so a test can call dir() again
    // with the same name to get the expected value.
    std::string dir(const std::string& name) {
        const std::string path = dir_.path().string() + "/" + name + "/";
        std::filesystem::create_directories(path);
        return path;
    }
    void writeIni(const std::string& text) { testing::writeBytes(ini_, text); }

    testing::TempDir dir_;
    std::string ini_ = dir_.file("MONITOR.INI");
    RecordingPort port_;
    ZutApp app_{db::standin::standInBackend(db::AliasFile{}), port_, ini_};
};

TEST_F(SettingsOperations, ReplicationTakesOverTheDirectoriesButNotThePathBoxes) {
    // CURR_REPLIKACIJA=D makes the repl directories take the place of currSaveDir and currDirLog,
    // while the SKS and OBR path boxes still get CURR_SAVE_DIR.
    writeIni("[ZUT]\r\nCURR_SAVE_DIR=" + dir("delo") + "\r\nCURR_DIR_LOG=" + dir("log") +
             "\r\nCURR_REPL_SAVE_DIR=" + dir("repl") + "\r\nCURR_REPL_DIR_LOG=" + dir("repl/log") +
             "\r\nCURR_REPLIKACIJA=D\r\nCURR_SAMO_PREVERJANJE=n\r\n");
    preberiNastavitve(app_);
    const RunState& s = app_.state();
    EXPECT_EQ(s.currSaveDir, dir("repl"));
    EXPECT_EQ(s.currDirLog, dir("repl/log"));
    EXPECT_EQ(app_.pages().tabOsveziSKS.edPotSKS, dir("delo"));
    EXPECT_EQ(app_.pages().tabOsveziOBR.edPotOBR, dir("delo"));
    EXPECT_TRUE(app_.pages().tabOsSplosno.cbSamoPregled);
    EXPECT_TRUE(app_.pages().tabOsveziSKS.cbSKSsamoPreverjanje);
    EXPECT_TRUE(app_.pages().tabNastavi.cbReplikacija);
    fillSettingsPage(app_);
    // Shows the directories in effect, the repl ones here, not CURR_SAVE_DIR from the file.
    EXPECT_EQ(app_.pages().tabNastavi.edNPot, dir("repl"));  // the directories in effect
}

TEST_F(SettingsOperations, TellsWhetherTheSettingsFileWasThere) {
    // False with no file, true once it exists; neither case adds a message.
    EXPECT_FALSE(preberiNastavitve(app_));
    writeIni("[ZUT]\r\nCURR_OWNER=VORK\r\n");
    EXPECT_TRUE(preberiNastavitve(app_));
    EXPECT_TRUE(port_.messages.empty());
}

TEST_F(SettingsOperations, AnUnreadableSettingsFileEndsTheStartWithAnInputOutputError) {
    // A directory at the file's path makes reading fail with a ZutError of kind InputOutput whose
    // text names the path; FAIL catches a read that does not throw.
    std::filesystem::create_directories(ini_);  // a directory where the file should be
    try {
        preberiNastavitve(app_);
        FAIL() << "read a directory as the settings file";
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
        EXPECT_NE(std::string(e.what()).find(ini_), std::string::npos) << e.what();
    }
}

TEST_F(SettingsOperations, AStoredPasswordIsTakenOnlyWithTheSaveSetting) {
    // The stored password and the server are in lower case, and both come back upper-cased; the
    // password is taken only with CURR_SHRANI set in [MONITOR].
    writeIni("[ZUT]\r\nCURR_USER=VORK\r\nCURR_SERVER=cilj\r\n[MONITOR]\r\nCURR_SHRANI=YPD7\r\n");
    login::TKript(ini_).shraniGeslo("CILJ", "VORK", "", "torak51");
    preberiNastavitve(app_);
    EXPECT_EQ(app_.state().currServer, "CILJ");
    EXPECT_EQ(app_.state().currPassword, "TORAK51");
}

TEST_F(SettingsOperations, SavingFromThePageChecksThePathsFirst) {
    // [BAZA_X] is unrelated to ZUT; it is checked at the end to see that saving keeps other
    // sections.
    writeIni("[ZUT]\r\nCURR_OWNER=STARI\r\n[BAZA_X]\r\nVORK=v\r\n");
    preberiNastavitve(app_);
    SettingsPageState& page = app_.pages().tabNastavi;
    // A directory that was never made; the kNe answer declines the question asked about it, so the
    // save returns false and currOwner stays STARI.
    page.edNPot = dir_.file("nima/");
    page.edNPotLog = dir("log");
    page.edOwner = "VORK";
    port_.answers = {kNe};
    EXPECT_FALSE(btNShraniClick(app_));
    EXPECT_EQ(app_.state().currOwner, "STARI");
    page.edNPot = dir("delo");
    page.cbNSamoPreverjanje = true;
    // Succeeds once the path exists, and then shows TabNull.
    EXPECT_TRUE(btNShraniClick(app_));
    EXPECT_EQ(app_.state().currOwner, "VORK");
    EXPECT_EQ(port_.pages.back(), Page::TabNull);
    const settings::IniFile saved = settings::IniFile::load(ini_);
    EXPECT_EQ(saved.read("ZUT", "CURR_SAVE_DIR"), dir("delo"));
    // The check box is saved as D; CURR_PASSWORD is written as xxxxx, not as any password.
    EXPECT_EQ(saved.read("ZUT", "CURR_SAMO_PREVERJANJE"), "D");
    EXPECT_EQ(saved.read("ZUT", "CURR_PASSWORD"), "xxxxx");
    EXPECT_EQ(saved.read("BAZA_X", "VORK"), "v");
}

}  // namespace
}  // namespace zut::app

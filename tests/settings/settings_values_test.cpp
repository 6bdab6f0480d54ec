/*
 * Tests the settings layer. Reading fills every missing key from four default directories and
 * fixed values, reads each flag as on unless its value is exactly N, and upper-cases the texts it
 * reads. Writing sets the ZUT keys in a fixed order after the keys the section already holds.
 * FileDirName splits a path into file name and directory. preveriDirektorij checks a directory
 * through a port with two callbacks: one asks a yes/no question and one shows a message. It makes
 * the missing levels after a yes, and finds levels that exist whatever their case.
 */
#include "settings/settings_values.h"

#include <gtest/gtest.h>

#include "settings/directory_check.h"
#include "support/temp_dir.h"

namespace zut::settings {
namespace {

// In the order save directory, log directory, replication save directory and replication log
// directory, as the save test writes them to CURR_SAVE_DIR, CURR_DIR_LOG, CURR_REPL_SAVE_DIR and
// CURR_REPL_DIR_LOG.
const DefaultDirectories kDefaults{"/h/vastrel/zut/", "/h/vastrel/", "/h/vastrel/repl/",
                                   "/h/vastrel/repl/log/"};

TEST(SettingsValues, MissingKeysGiveTheDefaults) {
    // An empty IniFile has no keys, so each value below is a default: an empty user, LARGERB, N
    // and flags off.
    const SettingsValues v = readSettingsValues(IniFile{}, kDefaults);
    EXPECT_EQ(v.currUser, "");
    EXPECT_EQ(v.currSaveDir, "/h/vastrel/zut/");
    EXPECT_EQ(v.currReplDirLog, "/h/vastrel/repl/log/");
    EXPECT_FALSE(v.currReplikacija);
    EXPECT_FALSE(v.currSamoPreverjanje);
    EXPECT_EQ(v.currLargeRBName, "LARGERB");
    EXPECT_EQ(v.currShrani, "N");
    // Only the tail of the real defaults is compared; the streamed value shows the whole path on
    // failure.
    const DefaultDirectories home = defaultDirectories();
    EXPECT_TRUE(home.saveDir.ends_with("/vastrel/zut/")) << home.saveDir;
}

TEST(SettingsValues, FlagsAreOnForAnythingButExactlyN) {
    testing::TempDir dir;
    testing::writeBytes(
        dir.file("MONITOR.INI"),
        "[ZUT]\r\nCURR_SERVER=test1\r\nCURR_REPLIKACIJA=D\r\nCURR_SAMO_PREVERJANJE=n\r\n"
        "[pl/sql]\r\ncurr_largerb=rbveliki\r\n[MONITOR]\r\nCURR_SHRANI=YPD7\r\n");
    const SettingsValues v = readSettingsValues(IniFile::load(dir.file("MONITOR.INI")), kDefaults);
    // The value test1 comes back upper-cased.
    EXPECT_EQ(v.currServer, "TEST1");
    EXPECT_TRUE(v.currReplikacija);
    // The value is lower-case n, which is not exactly N, so this flag is on as well.
    EXPECT_TRUE(v.currSamoPreverjanje);
    // The key and its section are spelt in lower case and are still found; the value is
    // upper-cased.
    EXPECT_EQ(v.currLargeRBName, "RBVELIKI");
    EXPECT_EQ(v.currShrani, "YPD7");
}

TEST(SettingsValues, SavingWritesTheZutKeysInOrderAndKeepsTheRest) {
    testing::TempDir dir;
    const std::string path = dir.file("MONITOR.INI");
    testing::writeBytes(
        path, "[BAZA_CILJ]\r\nVORK=geslo\r\n[ZUT]\r\nCURR_OWNER=staro\r\nLASTNO=ostane\r\n");
    IniFile file = IniFile::load(path);
    // Read first, so the values the test leaves alone keep their defaults and are written out as
    // well.
    SettingsValues v = readSettingsValues(file, kDefaults);
    v.currUser = "VORK";
    v.currOwner = "VORK";
    v.currSamoPreverjanje = true;
    writeSettingsValues(file, v);
    file.save(path);
    // CURR_OWNER keeps its place with the new value, and LASTNO and the other section stay
    // untouched. The keys not yet in the file follow in a fixed order with CRLF endings. True is
    // written as D and false as N, and CURR_PASSWORD is written as xxxxx.
    EXPECT_EQ(testing::readBytes(path),
              "[BAZA_CILJ]\r\nVORK=geslo\r\n[ZUT]\r\nCURR_OWNER=VORK\r\nLASTNO=ostane\r\nCURR_USER="
              "VORK\r\n"
              "CURR_SERVER=\r\nCURR_PASSWORD=xxxxx\r\nCURR_SAVE_DIR=/h/vastrel/zut/"
              "\r\nCURR_DIR_LOG=/h/vastrel/\r\n"
              "CURR_REPL_SAVE_DIR=/h/vastrel/repl/\r\nCURR_REPL_DIR_LOG=/h/vastrel/repl/log/\r\n"
              "CURR_SAMO_PREVERJANJE=D\r\nCURR_REPLIKACIJA=N\r\n");
}

TEST(FileDirName, SplitsAtTheLastSeparator) {
    struct Case {
        std::string path;
        std::string file;
        std::string dir;
    };
    const Case cases[] = {
        {"y.str", "y.str", ""},
        {"d:\\x\\y.str", "y.str", "d:\\x\\"},
        {"/home/u/delo/KA000HED.str", "KA000HED.str", "/home/u/delo/"},
        {"d:\\x\\", "", "d:\\x\\"},
        {"d:\\" + std::string(120, 'a'), std::string(100, 'a'), "d:\\"},
    };
    for (const Case& c : cases) {
        const FileAndDirectory split = FileDirName(c.path);
        EXPECT_EQ(split.fileName, c.file) << c.path;
        EXPECT_EQ(split.fileDir, c.dir) << c.path;
    }
}

class DirectoryCheck : public ::testing::Test {
  protected:
    std::vector<std::string> asked_;
    std::vector<std::string> shown_;
    std::vector<bool> answers_;
    // The first callback records each question and answers with the front of answers_, removing
    // it. The second records each message shown.
    DirectoryCheckPort port_{[this](const std::string& text) {
                                 asked_.push_back(text);
                                 // With no answer queued, the reply is no.
                                 const bool yes = !answers_.empty() && answers_.front();
                                 if (!answers_.empty()) {
                                     answers_.erase(answers_.begin());
                                 }
                                 return yes;
                             },
                             [this](const std::string& text) { shown_.push_back(text); }};
    testing::TempDir dir_;
};

TEST_F(DirectoryCheck, MissingLevelsAreMadeAfterYes) {
    const std::string pot = dir_.path().string() + "\\a\\b\\";
    answers_ = {true};
    // Both a and b are missing and the path uses backslashes; one question is asked and one yes
    // makes both levels.
    EXPECT_TRUE(preveriDirektorij(pot, port_));
    EXPECT_TRUE(std::filesystem::is_directory(dir_.file("a/b")));
    EXPECT_EQ(asked_,
              (std::vector<std::string>{"Direktorij " + pot + " ne obstaja!       Generiraj ?"}));
    EXPECT_TRUE(preveriDirektorij(pot, port_));  // exists now: nothing asked
    EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(DirectoryCheck, ADirectoryNamedInAnotherCaseIsFoundAndOnlyWhatIsMissingIsMade) {
    std::filesystem::create_directories(dir_.file("Delo/Izvoz"));
    // Settings written on Windows: the directory exists, nothing is asked or made.
    EXPECT_TRUE(preveriDirektorij(dir_.path().string() + "\\DELO\\izvoz\\", port_));
    EXPECT_TRUE(asked_.empty());
    // A missing level is made inside the directory that exists, not beside it.
    answers_ = {true};
    // delo matches the existing Delo, so Novo is the only missing level.
    EXPECT_TRUE(preveriDirektorij(dir_.path().string() + "/delo/Novo/", port_));
    EXPECT_TRUE(std::filesystem::is_directory(dir_.file("Delo/Novo")));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("delo")));
}

TEST_F(DirectoryCheck, NoOrAFailedLevelRefuses) {
    answers_ = {false};
    // No is answered, so the call returns false and x is never made.
    EXPECT_FALSE(preveriDirektorij(dir_.file("x/"), port_));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("x")));
    testing::writeBytes(dir_.file("datoteka"), "");
    answers_ = {true};
    EXPECT_FALSE(preveriDirektorij(dir_.file("datoteka/pod/"), port_));
    // The path ends in datoteka/pod/; cutting its last 4 characters leaves the datoteka/ level,
    // which a plain file occupies, so that is the level named.
    EXPECT_EQ(shown_,
              (std::vector<std::string>{
                  "Direktorija " +
                  dir_.file("datoteka/pod/").substr(0, dir_.file("datoteka/pod/").size() - 4) +
                  " NE MOREM KREIRATI!"}));
    answers_ = {true, true, false};  // an empty path never exists: asked until No
    EXPECT_FALSE(preveriDirektorij("", port_));
}

}  // namespace
}  // namespace zut::settings

/*
 * Tests izvediSkripto and runUnattended. Each run uses a script file written into a temporary
 * directory, over a database BAZA that has a second installation with users VORK2 and PELKOR2.
 * script() writes the text and sets RunState as if started with parameters: the type "@" plus the
 * file's path, then IZVOR and BAZA. No transfer really runs: each test puts lambdas into
 * transfers_ that append to ran_ what they were called with, so the checks see which items the
 * runner passed on and with what path. segmentState reads the LARGERB row's status through the
 * app's own session.
 */
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include "db/stand-in/stand_in.h"
#include "recording_port.h"
#include "support/temp_dir.h"

namespace zut::app {
namespace {

class ScriptRunner : public ::testing::Test {
  protected:
    db::AliasFile prepare() {
        db::standin::createStandInDatabase(dir_.file("BAZA"));
        // A second set of users in the same database, used by the test that runs the script once
        // per installation.
        db::standin::addInstallation(dir_.file("BAZA"), "VORK2", "geslo2", "PELKOR2", "pgeslo2");
        // IZVOR and BAZA both name the database BAZA.
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"), "BAZA = BAZA\r\nIZVOR = BAZA\r\n");
        return db::AliasFile::read(dir_.file("ZUT_ALIASES.INI"));
    }
    // Only prepares the run; the test starts it with izvediSkripto or runUnattended.
    void script(const std::string& text) {
        testing::writeBytes(dir_.file("skripta.txt"), text);
        RunState& s = app_.state();
        s.declRunParam = true;
        s.runParamType = "@" + dir_.file("skripta.txt");
        s.runParamvalue1 = "IZVOR";
        s.runParamvalue2 = "BAZA";
    }
    std::string segmentState() {
        // Runs on app_.osOracle, so it needs the session that the script's CONNECT opened.
        db::TOracleDataSet ds(app_.osOracle);
        ds.SetSQL("select status from olma_util.zut_rollback_segment where segment_name='LARGERB'");
        ds.Open();
        return ds.Field(0).AsString();
    }

    testing::TempDir dir_;
    db::AliasFile aliases_ = prepare();
    RecordingPort port_;
    ZutApp app_{db::standin::standInBackend(aliases_), port_, dir_.file("MONITOR.INI")};
    // Starts empty: an item with no entry here is reported as not built in instead of being run,
    // as REFRESH OBR shows.
    TransferRegistry transfers_;
    std::vector<std::string> ran_;
};

TEST_F(ScriptRunner, RunsConnectSqlAndReportsItemsWithoutTransfers) {
    transfers_.refresh["SKS"] = [this](ZutApp&, const std::string& item, const std::string& path) {
        ran_.push_back("REFRESH " + item + " " + path);
    };
    // Must be set before the run, since the script names no rollback segment itself.
    app_.state().currLargeRBName = "LARGERB";
    // XXXXXS in CONNECT becomes the alias from runParamvalue1, which is why currServer ends as
    // IZVOR.
    script(
        "# a comment\r\n"
        "CONNECT VORK 1 XXXXXS\r\n"
        "SQL \"insert into vork.kr031org (sifra031, code_031, desc_031) values (1, 'LAB', "
        "'Laboratorij')\"\r\n"
        "SQL 'insert into vork.nic values (1)'\r\n"
        "REFRESH SKS,OBR\r\n"
        "/SKS_REFRESH SKS /tmp/pot/\r\n"
        "/OBR_REFRESH SKS\r\n");
    app_.state().runParamvalue3 = "SKS";
    izvediSkripto(app_, transfers_);
    EXPECT_TRUE(app_.osOracle.Connected());
    EXPECT_EQ(app_.state().currServer, "IZVOR");
    EXPECT_EQ(port_.caption, app_.state().pOrgMainCaption + "       VORK@IZVOR");
    // REFRESH SKS,OBR reaches the SKS lambda with an empty path, and the /SKS_REFRESH line's path
    // arrives upper-cased; OBR reaches no lambda, and the /OBR_REFRESH line adds nothing here.
    EXPECT_EQ(ran_, (std::vector<std::string>{"REFRESH SKS ", "REFRESH SKS /TMP/POT/"}));
    // A failing SQL line is reported and the run goes on; the first insert, into kr031org,
    // succeeds, as the count below shows.
    EXPECT_EQ(port_.messages,
              (std::vector<std::string>{
                  "NAPAKA pri izvajanju: insert into vork.nic values (1)",
                  "REFRESH OBR: prenos za to postavko še ni vgrajen, ni izveden."}));
    EXPECT_TRUE(app_.state().pAutomatika);
    // The row inserted by the script's first SQL line is then counted on the same session.
    app_.osOracle.Commit();
    db::TOracleDataSet ds(app_.osOracle);
    ds.SetSQL("select count(*) from vork.kr031org");
    ds.Open();
    EXPECT_EQ(ds.Field(0).AsInteger(), 1);
}

TEST_F(ScriptRunner, ALineNotUnderstoodIsReportedWithItsPlaceCountedAndTheRunGoesOn) {
    transfers_.refresh["SKS"] = [this](ZutApp&, const std::string& item, const std::string&) {
        ran_.push_back("REFRESH " + item);
    };
    transfers_.prepareGeneral = [this](ZutApp&, const std::string& item, const std::string&) {
        ran_.push_back("PREPARE " + item);
    };
    script(
        "# comment\r\n"
        "\r\n"
        "REFRES DEMO_SIFRANT\r\n"
        "/OBR_REFRESH OBR\r\n"
        "REFRESH SKS\r\n"
        "PREPARE KA000HED \"stat_000 = 'A'\r\n");
    // Neither line stops the run; each one adds to scriptLinesNotUnderstood, 2 in all.
    izvediSkripto(app_, transfers_);
    const std::string file = dir_.file("skripta.txt");
    EXPECT_EQ(port_.messages,
              (std::vector<std::string>{
                  "Vrstica skripte ni razumljena (neznan ukaz REFRES): REFRES DEMO_SIFRANT "
                  "(datoteka " +
                      file + ", vrstica 3)",
                  "Vrstica skripte ni razumljena (filtru manjka zaključni narekovaj (v 500 "
                  "znakih), tabela KA000HED se pripravi brez filtra): PREPARE KA000HED "
                  "\"stat_000 = 'A' (datoteka " +
                      file + ", vrstica 6)"}));
    // The run went on past the line, as it always did.
    EXPECT_EQ(ran_, (std::vector<std::string>{"REFRESH SKS", "PREPARE KA000HED \"stat_000 = 'A'"}));
    EXPECT_EQ(app_.state().scriptLinesNotUnderstood, 2);
}

TEST_F(ScriptRunner, ACommandFromTheCommandLineIsReportedAsSuch) {
    RunState& s = app_.state();
    s.declRunParam = true;
    // A command word in place of "@file" makes the command line itself the script, here REFRES
    // with SKS, and the message names the command line instead of a file and line.
    s.runParamType = "REFRES";
    s.runParamvalue1 = "SKS";
    izvediSkripto(app_, transfers_);
    ASSERT_EQ(port_.messages.size(), 1u);
    // Compared exactly, the spaces after SKS included.
    EXPECT_EQ(port_.messages[0],
              "Vrstica skripte ni razumljena (neznan ukaz REFRES): REFRES SKS   (ukaz iz ukazne "
              "vrstice)");
    EXPECT_EQ(s.scriptLinesNotUnderstood, 1);
}

TEST_F(ScriptRunner, LargeRbOnKeepsTheSegmentOnlineUntilTheLastLine) {
    app_.state().currLargeRBName = "LARGERB";
    // The lambda samples the segment while REFRESH runs, after LARGERB ON; it reads ONLINE there
    // and OFFLINE once the script has ended.
    transfers_.refresh["SKS"] = [this](ZutApp&, const std::string&, const std::string&) {
        ran_.push_back(segmentState());
    };
    script("CONNECT VORK 1 BAZA\r\nLARGERB ON\r\nREFRESH SKS\r\n");
    izvediSkripto(app_, transfers_);
    EXPECT_EQ(ran_, (std::vector<std::string>{"ONLINE"}));
    EXPECT_EQ(segmentState(), "OFFLINE");
    EXPECT_TRUE(port_.messages.empty());  // started with parameters: no confirmation
}

TEST_F(ScriptRunner, ReplicationSwitchesTheDirectoriesAndReadsTheHistory) {
    RunState& s = app_.state();
    s.currReplSaveDir = "/repl/";
    s.currReplDirLog = "/repl/log/";
    s.p_zutShrani = true;
    // The inserted olma_zut row, of kind SKS, is what najdizadnjiRefresh finds afterwards,
    // formatted as DD.MM.YYYY HH24:MI.
    script(
        "CONNECT VORK 1 BAZA\r\n"
        "SQL \"insert into olma_util.olma_zut (datumzut,user_zut,vrstazut,napakezut,izvajazut) "
        "values "
        "(to_date('01.03.2024 10:00','DD.MM.YYYY HH24:MI'),'VORK','SKS','N',1)\"\r\n"
        "REPLIKACIJA\r\n");
    izvediSkripto(app_, transfers_);
    EXPECT_TRUE(s.p_replikacija);
    // REPLIKACIJA swaps in the repl directories for currSaveDir and currDirLog.
    EXPECT_EQ(s.currSaveDir, "/repl/");
    EXPECT_EQ(s.currDirLog, "/repl/log/");
    EXPECT_EQ(runlog::najdizadnjiRefresh(s, "SKS"), "01.03.2024 10:00");
}

TEST_F(ScriptRunner, EveryInstallationGetsTheScriptWithItsOwnUsers) {
    RunState& s = app_.state();
    // With two installations, both in BAZA, runUnattended runs the script once for each, logging
    // on as the user paired with that installation's index.
    s.currMoreInstall = true;
    s.p_iMUStevecVseh = 2;
    s.bInstance = {"BAZA", "BAZA"};
    s.bUserVork = {{"VORK", db::standin::kVorkPassword}, {"VORK2", "geslo2"}};
    s.bUserPelkor = {{"PELKOR", db::standin::kPelkorPassword}, {"PELKOR2", "pgeslo2"}};
    // A marker value, checked at the end to see that currUser is put back after the
    // per-installation runs.
    s.currUser = "PRVI";
    transfers_.refresh["SKS"] = [this](ZutApp& app, const std::string&, const std::string&) {
        // Records the logged-on user and currUserAsVork at REFRESH time: VORK/VORK on the first
        // run, VORK2/VORK2 on the second.
        ran_.push_back(app.osOracle.LogonUsername() + "/" + app.state().currUserAsVork);
    };
    script("CONNECT VORK 1 XXXXXS\r\nREFRESH SKS\r\n");
    runUnattended(app_, transfers_);
    EXPECT_EQ(ran_, (std::vector<std::string>{"VORK/VORK", "VORK2/VORK2"}));
    EXPECT_EQ(s.currUser, "PRVI");  // restored at the end
}

}  // namespace
}  // namespace zut::app

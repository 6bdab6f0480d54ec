/*
 * Tests the login path of ZutApp against a test database CILJ in a temporary directory. It covers
 * connectGeslo's choice of password for an automatic logon, and pokaziPrijavo shown through
 * RecordingPort, which plays the person at the dialog. The fixture builds its members in
 * declaration order, so the database and alias file exist before ZutApp is constructed with a
 * backend over those aliases. The dialog tests set RunState's user, server, password and pautoG,
 * call pokaziPrijavo, and then check the connection, the menus and the messages the port recorded.
 */
#include "app/login_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "db/stand-in/stand_in.h"
#include "login/kript.h"
#include "recording_port.h"
#include "support/temp_dir.h"

namespace zut::app {
namespace {

class Login : public ::testing::Test {
  protected:
    // The database and the alias file, before the program reads its aliases.
    db::AliasFile prepare() {
        db::standin::createStandInDatabase(dir_.file("CILJ"));
        // Both aliases lead to the one database CILJ, so the cases can differ only in whether a
        // password is stored for the alias while logging on to the same data.
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"), "CILJ = CILJ\r\nIZVOR = CILJ\r\n");
        return db::AliasFile::read(dir_.file("ZUT_ALIASES.INI"));
    }
    testing::TempDir dir_;
    std::string ini_ = dir_.file("MONITOR.INI");
    // prepare() uses dir_, so aliases_ must stay declared after dir_, and app_ after aliases_,
    // port_ and ini_.
    db::AliasFile aliases_ = prepare();
    RecordingPort port_;
    ZutApp app_{db::standin::standInBackend(aliases_), port_, ini_};
};

TEST_F(Login, ThePasswordOfAnAutomaticLogonIsDecidedInOrder) {
    // A password is stored only for CILJ and VORK, in lower case; IZVOR has none, which is what
    // separates the first two cases.
    login::TKript(ini_).shraniGeslo("CILJ", "VORK", "", "shranjeno");
    struct Case {
        const char* alias;
        const char* given;
        const char* password;  // what geslo becomes
        bool automatic;
    };
    const Case cases[] = {
        {"CILJ", "2", "SHRANJENO", true},   // a stored password comes before the digit
        {"IZVOR", "2", "PEMBA47", true},    // nothing stored: the built-in one of the digit
        {"CILJ", "xy", "xy", true},         // two characters: used as given
        {"IZVOR", "7", "prejsnje", false},  // no usable digit: no automatic logon
        {"IZVOR", "", "prejsnje", false},
    };
    for (const Case& c : cases) {
        // Reset every round, so a case that leaves geslo alone shows "prejsnje" and not the
        // previous case's result.
        std::string geslo = "prejsnje";
        connectGeslo(app_, c.alias, "VORK", geslo, c.given);
        EXPECT_EQ(geslo, c.password) << c.alias << " " << c.given;
        EXPECT_EQ(app_.state().pautoG, c.automatic) << c.alias << " " << c.given;
    }
}

TEST_F(Login, TheDialogLogsOnByItselfWhenItKnowsThePassword) {
    RunState& s = app_.state();
    s.currUser = "VORK";
    // Lower case on purpose: after the logon it must be replaced by the alias list's spelling.
    s.currServer = "cilj";
    // A correct password with pautoG set lets the dialog log on by its automatic path; typedLogon
    // stays unset, so nothing is typed.
    s.currPassword = db::standin::kVorkPassword;
    s.pautoG = true;
    pokaziPrijavo(app_);
    EXPECT_TRUE(app_.osOracle.Connected()) << ::testing::PrintToString(port_.messages);
    EXPECT_TRUE(port_.menus);
    EXPECT_EQ(s.currServer, "CILJ");  // as the list spells it
    EXPECT_TRUE(s.p_zutShrani);
    EXPECT_FALSE(s.pautoG);
}

TEST_F(Login, AWrongPasswordSaysSoAndLeavesTheSessionDisconnected) {
    RunState& s = app_.state();
    s.currUser = "VORK";
    s.currServer = "CILJ";
    s.currPassword = "napacno";
    s.pautoG = true;
    pokaziPrijavo(app_);
    EXPECT_FALSE(app_.osOracle.Connected());
    EXPECT_FALSE(port_.menus);
    // With typedLogon unset, the port's showLoginDialog presses exit after the failed automatic
    // try, so the refusal is the only message.
    ASSERT_EQ(port_.messages.size(), 1u);
    // rfind with position 0 is a starts-with test: the text after the ORA-01017 code is not
    // pinned.
    EXPECT_EQ(port_.messages[0].rfind("NEDOVOLJEN DOSTOP (VORK@CILJ: ORA-01017", 0), 0u)
        << port_.messages[0];
    // The port now types these fields and presses the connect button once, if the dialog is still
    // open after the automatic path.
    port_.typedLogon = RecordingPort::Typed{"VORK", db::standin::kVorkPassword, "CILJ"};
    pokaziPrijavo(app_);  // without a known password the person logs on
    EXPECT_TRUE(app_.osOracle.Connected());
}

TEST_F(Login, ARefusedLogonSaysWhatIsWrongWithTheAliasAndWhichFileToMend) {
    const std::string aliasFile = dir_.file("ZUT_ALIASES.INI");
    const struct {
        const char* server;
        bool aliasFileThere;
        std::string says;
    } cases[] = {
        {"NEMA", true, "NEDOVOLJEN DOSTOP (alias NEMA ni v datoteki " + aliasFile + ")"},
        {"CILJ2", false,
         "NEDOVOLJEN DOSTOP (alias CILJ2 ni znan: datoteka seznama baz " + aliasFile +
             " ne obstaja)"},
        {"", true, "NEDOVOLJEN DOSTOP (baza ni izbrana)"},
    };
    for (const auto& c : cases) {
        if (!c.aliasFileThere) {
            // The removal lasts for the later cases too, so the empty-server case after it runs
            // without the alias file even though its aliasFileThere is true; the order of the
            // cases matters.
            std::filesystem::remove(aliasFile);
        }
        // All rounds share one port, so the old messages are dropped to compare each round's whole
        // list.
        port_.messages.clear();
        RunState& s = app_.state();
        s.currUser = "VORK";
        s.currServer = c.server;
        s.currPassword = db::standin::kVorkPassword;
        s.pautoG = true;
        pokaziPrijavo(app_);
        EXPECT_FALSE(app_.osOracle.Connected());
        // Each refusal gives exactly one message, compared in full, with the alias file's full
        // path.
        EXPECT_EQ(port_.messages, (std::vector<std::string>{c.says})) << c.server;
    }
}

}  // namespace
}  // namespace zut::app

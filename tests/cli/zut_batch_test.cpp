// zut-batch end to end: the built program against a stand-in database.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/oracle_dataset.h"
#include "db/stand-in/stand_in.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace zut::cli {
namespace {

class ZutBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        db::standin::createStandInDatabase(dir_.file("IZVOR"));
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"), "IZVOR = IZVOR\r\n");
        std::filesystem::create_directories(dir_.file("delo"));
        // The trailing slash is kept: the expected message for NIMA.str shows the structure file's
        // path as this directory followed directly by the file name.
        testing::writeBytes(dir_.file("MONITOR.INI"),
                            "[ZUT]\r\nCURR_SAVE_DIR=" + dir_.file("delo/") +
                                "\r\nCURR_DIR_LOG=" + dir_.file("delo/") + "\r\n");
    }
    // Every run reads this test's MONITOR.INI through --ini, followed by the test's own
    // parameters.
    testing::ProgramRun batch(const std::vector<std::string>& parameters) {
        std::vector<std::string> argv{ZUT_BIN_DIR "/zut-batch", "--ini", dir_.file("MONITOR.INI")};
        argv.insert(argv.end(), parameters.begin(), parameters.end());
        return testing::runProgram(argv, true);
    }
    // Writes the script and returns it as the @-prefixed argument; reusing a name overwrites the
    // earlier script.
    std::string script(const std::string& text, const std::string& name = "skripta.txt") {
        testing::writeBytes(dir_.file(name), text);
        return "@" + dir_.file(name);
    }
    // The first column of the first row of a query, run in the database IZVOR as VORK or as
    // the given user.
    std::string firstValueInIzvor(const std::string& sql, const std::string& user = "VORK",
                                  const std::string& password = db::standin::kVorkPassword) {
        // Opens a separate session through the same alias file, so it sees only what the program
        // has committed.
        db::AliasFile aliases = db::AliasFile::read(dir_.file("ZUT_ALIASES.INI"));
        db::TOracleSession session(db::standin::standInBackend(aliases));
        session.SetLogonDatabase("IZVOR");
        session.SetLogonUsername(user);
        session.SetLogonPassword(password);
        session.LogOn();
        db::TOracleDataSet rows(session);
        rows.SetSQL(sql);
        rows.Open();
        // Only the first field of the first row is read, so callers ask for a single value such as
        // a count.
        return rows.Field(0).AsString();
    }
    testing::TempDir dir_;
};

TEST_F(ZutBatch, RunsAScriptAndTellsByItsExitStatusHowItWent) {
    const testing::ProgramRun clean =
        batch({script("CONNECT VORK 1 XXXXXS\r\n"
                      "SQL \"insert into vork.kr031org (sifra031, code_031, desc_031) values (1, "
                      "'LAB', 'Lab')\"\r\n"),
               "IZVOR", "NULL"});
    EXPECT_EQ(clean.exitCode, 0) << clean.output;

    // The invalid SQL line is reported and the run goes on; the REFRESH after it has no exported
    // files, so the run ends with status 5.
    const testing::ProgramRun messages =
        batch({script("CONNECT VORK 1 XXXXXS\r\nSQL \"nonsense\"\r\nREFRESH SKS\r\n"), "IZVOR"});
    // A failed line does not end the run; the refresh after it cannot begin without its files,
    // which the status tells.
    EXPECT_EQ(messages.exitCode, 5) << messages.output;
    EXPECT_NE(messages.output.find("zut-batch: NAPAKA pri izvajanju: nonsense"), std::string::npos);
    EXPECT_NE(messages.output.find("KA000HED.DBF ne obstaja"), std::string::npos)
        << messages.output;

    // The insert from the first run persists, so that run committed it.
    EXPECT_EQ(firstValueInIzvor("select desc_031 from vork.kr031org"), "Lab");
}

TEST_F(ZutBatch, TheLargeSegmentIsOnlineDuringTheScriptAndOfflineAfterIt) {
    const testing::ProgramRun run =
        batch({script("CONNECT VORK 1 IZVOR\r\nLARGERB ON\r\nREPLIKACIJA\r\n"
                      "SQL \"insert into olma_util.olma_zut (datumzut,vrstazut) values "
                      "(sysdate,'SKRIPTA')\"\r\n")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The segment table and olma_zut are queried as OLMA_UTIL; after the run, LARGERB is OFFLINE
    // again, although the script switched it ON.
    EXPECT_EQ(firstValueInIzvor(
                  "select status from zut_rollback_segment where segment_name='LARGERB'",
                  "OLMA_UTIL", db::standin::kOlmaUtilPassword),
              "OFFLINE");
    // A count of exactly 1 shows the script's insert ran once.
    EXPECT_EQ(firstValueInIzvor("select count(*) from olma_zut where vrstazut='SKRIPTA'",
                                "OLMA_UTIL", db::standin::kOlmaUtilPassword),
              "1");
}

TEST_F(ZutBatch, FailsHonestly) {
    struct Case {
        std::vector<std::string> parameters;
        int exitCode;
        std::string says;
    };
    // An empty PRAZNA.str makes REFRESH PRAZNA find its file and fail on the content (status 4),
    // unlike NIMA, whose file is missing (status 5).
    testing::writeBytes(dir_.file("delo/PRAZNA.str"), "");
    // Each case gives parameters, the expected exit status and a text the output must contain; the
    // cases cover the usage (2), logon (3), bad input file (4) and missing file (5) statuses.
    const Case cases[] = {
        {{script("CONNECT VORK 9 IZVOR\r\n")}, 3, "no logon"},  // no password: nobody to ask
        {{"@" + dir_.file("nima.txt")},
         5,
         "zut-batch: napaka vhoda/izhoda: Datoteka skripte ne obstaja (datoteka " +
             dir_.file("nima.txt") + ")"},
        {{script("CONNECT VORK 1 IZVOR\r\nREFRESH PRAZNA\r\n", "prazna.txt")},
         4,
         "zut-batch: poškodovana ali neustrezna vhodna datoteka: Strukturna datoteka je prazna"},
        {{script("CONNECT VORK 1 IZVOR\r\nREFRESH NIMA\r\n", "nima_str.txt")},
         5,
         "zut-batch: napaka vhoda/izhoda: Strukturna datoteka ne obstaja (datoteka " +
             dir_.file("delo/") + "NIMA.str)"},
        {{}, 2, "nothing to run"},
        {{"--answer", "maybe", "X"}, 2, "--answer takes yes or no"},
    };
    for (const Case& c : cases) {
        const testing::ProgramRun run = batch(c.parameters);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    // --ini without a file name is a usage error, and the output must match the expected text
    // exactly.
    const testing::ProgramRun noIni =
        testing::runProgram({ZUT_BIN_DIR "/zut-batch", "--ini"}, true);
    EXPECT_EQ(noIni.exitCode, 2);
    EXPECT_EQ(noIni.output, "zut-batch: napačna uporaba: --ini needs a file name\n");
    const testing::ProgramRun help = testing::runProgram({ZUT_BIN_DIR "/zut-batch", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("  5  a file could not be read or written"), std::string::npos);
}

TEST_F(ZutBatch, LinesNotUnderstoodAreReportedWithFileAndLineAndEndWithStatus1) {
    const std::string run = script(
        "CONNECT VORK 1 IZVOR\r\n"
        "# REFRES in a comment is no command\r\n"
        "\r\n"
        "REFRES DEMO_SIFRANT\r\n"
        "SQL \"insert into vork.kr031org (sifra031, code_031, desc_031) values (1, 'LAB', "
        "'Lab')\"\r\n");
    const testing::ProgramRun batch = this->batch({run});
    EXPECT_EQ(batch.exitCode, 1) << batch.output;
    EXPECT_NE(batch.output.find("Vrstica skripte ni razumljena (neznan ukaz REFRES): REFRES "
                                "DEMO_SIFRANT (datoteka " +
                                dir_.file("skripta.txt") + ", vrstica 4)"),
              std::string::npos)
        << batch.output;
    // The run went on past it: the SQL line after it ran.
    EXPECT_EQ(firstValueInIzvor("select count(*) from vork.kr031org"), "1");
}

// A plain test without the fixture: it needs no database, only the built programs.
TEST(Programs, EveryProgramAnswersVersionAndHelp) {
    for (const char* program : {"zut-batch", "zut-tool", "zut"}) {
        const std::string path = std::string(ZUT_BIN_DIR "/") + program;
        if (!std::filesystem::exists(path)) {
            continue;  // zut is built only where Qt is
        }
        const testing::ProgramRun version = testing::runProgram({path, "--version"});
        EXPECT_EQ(version.exitCode, 0) << program;
        // The version output is exactly the program's name and version followed by a newline.
        EXPECT_EQ(version.output, std::string(program) + " 0.1.0\n");
        EXPECT_EQ(testing::runProgram({path, "--help"}).exitCode, 0) << program;
    }
}

}  // namespace
}  // namespace zut::cli

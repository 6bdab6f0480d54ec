/*
 * Runs runStructCommand against a database file named BAZA that SetUp creates in a fresh temporary
 * directory, with an alias file that maps BAZA and an izvoz directory for the output. The
 * structure helper puts --ini MONITOR.INI in front of every argument list, and runCommand captures
 * the exit status, stdout and stderr. Successful cases compare the structure file byte for byte
 * and expect a DBF named after the table beside it. Refused cases expect exit status 1, a message
 * that starts with the reason, and no file written.
 */
#include "cli/struct_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "command_outcome.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"
#include "db/stand-in/stand_in.h"
#include "support/temp_dir.h"

namespace zut::cli {
namespace {

class StructCommand : public ::testing::Test {
  protected:
    // Each test gets its own database and alias file before any logon. The izvoz directory exists
    // so that a missing directory (ni/ below) can be tested as the failure case.
    void SetUp() override {
        db::standin::createStandInDatabase(dir_.file("BAZA"));
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"), "BAZA = BAZA\r\n");
        std::filesystem::create_directories(dir_.path() / "izvoz");
    }

    // The arguments are taken by value so the --ini pair can go first. SetUp does not write
    // MONITOR.INI, so the tests that need particular settings write it before calling.
    Outcome structure(std::vector<std::string> args) {
        args.insert(args.begin(), {"--ini", dir_.file("MONITOR.INI")});
        return runCommand(
            [&](std::ostream& out, std::ostream& err) { return runStructCommand(args, out, err); });
    }

    // Holds the database, aliases, settings and outputs; file() gives a path under it.
    testing::TempDir dir_;
};

TEST_F(StructCommand, WritesTheStructureFileAndCreatesItsDbfBesideIt) {
    struct Case {
        const char* name;
        const char* settings;
        std::vector<std::string> args;  // after the logon
        const char* file;
        std::string text;
    };
    // Lower-case "vork kr031org" still yields TABELA=VORK.KR031ORG. A file given without an
    // extension gets .str, or .mst with --mst, and .mst content has no KLJUC or AUTO lines and
    // marks every column U.
    const Case cases[] = {
        {"general table, no extension given",
         "",
         {"vork", "kr031org", "izvoz/KR031ORG"},
         "izvoz/KR031ORG.str",
         "TABELA=VORK.KR031ORG\r\nKLJUC=CODE_031 VARCHAR2\r\n"
         "AUTO=SIFRA031 begin:naslednji:=   vork.getSequence('KR031ORG');end;\r\nSTRUKTURA\r\n"
         "CODE_031,,VARCHAR2,10,,,,\r\nDESC_031,U,VARCHAR2,60,,,,\r\nSTAT_031,,CHAR,1,,,,\r\n"},
        {"the replication setting updates status and audit columns",
         "[ZUT]\r\nCURR_REPLIKACIJA=D\r\n",
         {"VORK", "KR031ORG", "izvoz/org.str"},
         "izvoz/org.str",
         "TABELA=VORK.KR031ORG\r\nKLJUC=CODE_031 VARCHAR2\r\n"
         "AUTO=SIFRA031 begin:naslednji:=   vork.getSequence('KR031ORG');end;\r\nSTRUKTURA\r\n"
         "CODE_031,,VARCHAR2,10,,,,\r\nDESC_031,U,VARCHAR2,60,,,,\r\nSTAT_031,U,CHAR,1,,,,\r\n"
         "DATUMIPL,U,DATE,19,,,,\r\nUSER_IPL,U,VARCHAR2,10,,,,\r\n"},
        {"detail table",
         "",
         {"VORK", "KR031ORG", "izvoz/KR031ORG", "--mst"},
         "izvoz/KR031ORG.mst",
         "TABELA=VORK.KR031ORG\r\nSTRUKTURA\r\nCODE_031,U,VARCHAR2,10,,,,\r\n"
         "DESC_031,U,VARCHAR2,60,,,,\r\nSTAT_031,U,CHAR,1,,,,\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are rewritten for every case, so the replication setting of the second case
        // cannot reach the third.
        testing::writeBytes(dir_.file("MONITOR.INI"), c.settings);
        // Every case makes KR031ORG.DBF, even the one writing org.str, so removing it first proves
        // that this case made it.
        std::filesystem::remove(dir_.file("izvoz/KR031ORG.DBF"));
        std::vector<std::string> args{"BAZA", "VORK", db::standin::kVorkPassword};
        for (const std::string& arg : c.args) {
            // rfind(prefix, 0) == 0 is a starts-with test. "izvoz/KR031ORG" becomes a path under
            // the temporary directory, while "vork" passes unchanged.
            args.push_back(arg.rfind("izvoz/", 0) == 0 ? dir_.file(arg) : arg);
        }
        const Outcome outcome = structure(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        EXPECT_NE(outcome.out.find(dir_.file(c.file)), std::string::npos) << outcome.out;
        // The comparison is exact, CRLF line ends included.
        EXPECT_EQ(testing::readBytes(dir_.file(c.file)), c.text);
        EXPECT_TRUE(std::filesystem::exists(dir_.file("izvoz/KR031ORG.DBF")));
    }
}

TEST_F(StructCommand, RefusesWhatItCannotDoWithAReason) {
    const std::string file = dir_.file("izvoz/X.str");
    const std::string password = db::standin::kVorkPassword;
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // At 106 each message is checked only as a prefix, so "zut-tool: logon to NIKJER" accepts
    // whatever follows it.
    const Case cases[] = {
        {{"BAZA", "VORK", password, "VORK", "KR031ORG"},
         "zut-tool: struct needs ALIAS USER PASSWORD OWNER TABLE FILE\nusage: zut-tool struct"},
        {{"BAZA", "VORK", password, "VORK", "KR031ORG", file, "--str"},
         "zut-tool: unknown option --str\nusage:"},
        {{"BAZA", "VORK", "NAPACNO", "VORK", "KR031ORG", file},
         "zut-tool: logon to BAZA as VORK failed: ORA-01017"},
        {{"NIKJER", "VORK", password, "VORK", "KR031ORG", file}, "zut-tool: logon to NIKJER"},
        {{"BAZA", "VORK", password, "VORK", "NI_TABELE", file},
         "zut-tool: the table VORK.NI_TABELE has no columns"},
        {{"BAZA", "VORK", password, "VORK", "KR031ORG", dir_.file("ni/X.str")},
         "zut-tool: cannot open " + dir_.file("ni/X.str")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const Outcome outcome = structure(c.args);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err.rfind(c.error, 0), 0u) << outcome.err;
        // The last case writes to ni/X.str, so this check covers only the X.str path that the
        // other cases name.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // --help needs no logon arguments and prints the usage on stdout with status 0.
    const Outcome help = structure({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: zut-tool struct", 0), 0u);
}

TEST_F(StructCommand, RefusesColumnsThatWouldShareADbfField) {
    {
        db::TOracleSession session(
            db::standin::standInBackend(db::AliasFile::read(dir_.file("ZUT_ALIASES.INI"))));
        session.SetLogonDatabase("BAZA");
        session.SetLogonUsername("VORK");
        session.SetLogonPassword(db::standin::kVorkPassword);
        session.LogOn();
        db::TOracleQuery create(session);
        // The two column names first differ at their eleventh character, so cutting both to the 10
        // characters that a DBF field name holds gives NAZIV_ODDE for each.
        create.SetSQL(
            "create table vork.zt_dvojno (code varchar2(10), naziv_oddelka_a "
            "varchar2(20), naziv_oddelka_b varchar2(20))");
        create.Execute();
        session.Commit();
    }
    testing::writeBytes(dir_.file("MONITOR.INI"), "");
    const std::string file = dir_.file("izvoz/ZT_DVOJNO.str");
    // The empty kind writes the default .str, and "--mst" is appended only when it is non-empty.
    for (const char* kind : {"", "--mst"}) {
        SCOPED_TRACE(kind);
        std::vector<std::string> args{"BAZA", "VORK",      db::standin::kVorkPassword,
                                      "VORK", "ZT_DVOJNO", dir_.file("izvoz/ZT_DVOJNO")};
        if (*kind != '\0') {
            args.emplace_back(kind);
        }
        const Outcome outcome = structure(args);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("Koloni NAZIV_ODDELKA_A in NAZIV_ODDELKA_B tabele "
                                   "VORK.ZT_DVOJNO bi v DBF imeli isto polje NAZIV_ODDE"),
                  std::string::npos)
            << outcome.err;
        // The message names the file the command would have written, .str or .mst.
        EXPECT_NE(outcome.err.find(*kind == '\0' ? file : dir_.file("izvoz/ZT_DVOJNO.mst")),
                  std::string::npos)
            << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(file));
        // A refusal leaves neither the structure file nor its DBF behind.
        EXPECT_FALSE(std::filesystem::exists(dir_.file("izvoz/ZT_DVOJNO.DBF")));
    }
}

}  // namespace
}  // namespace zut::cli

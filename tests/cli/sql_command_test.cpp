/*
 * Tests the sql command against a fresh database made by the db command in SetUp. Statements come
 * either as extra arguments or from an input stream, and results come back as tab-separated lines
 * under upper-cased column names. The tests cover Oracle-style outer joins, the column dictionary,
 * multi-line blocks, all-or-nothing commits and the error codes for bad logons.
 */
#include "cli/sql_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/db_command.h"
#include "command_outcome.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace zut::cli {
namespace {

class SqlCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each USER=value pair sets that user's password; the tests log on as VORK with 1.
        const std::vector<std::string> create{"create", dir_.file("BAZA"), "VORK=1", "OLMA_UTIL=3"};
        const Outcome created = runCommand(
            [&](std::ostream& out, std::ostream& err) { return runDbCommand(create, out, err); });
        ASSERT_EQ(created.status, 0) << created.err;
        // The alias file maps alias BAZA to the database. The lower-case "baza" later still
        // resolves, and the unlisted alias NIKJER gives ORA-12154.
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"), "BAZA = BAZA\r\n");
    }

    Outcome sql(std::vector<std::string> args, const std::string& input = "") {
        // The --ini option goes ahead of the alias, user and password. The input stream is read
        // only when no statement arguments follow them.
        args.insert(args.begin(), {"--ini", dir_.file("MONITOR.INI")});
        std::istringstream in(input);
        return runCommand([&](std::ostream& out, std::ostream& err) {
            return runSqlCommand(args, in, out, err);
        });
    }

    testing::TempDir dir_;
};

TEST_F(SqlCommand, AnswersOracleDialectQueriesWithAnOuterJoinAndTheDictionary) {
    // There is one statement per line, and a trailing semicolon is optional. Blank lines and lines
    // starting with -- are skipped.
    const Outcome setup = sql({"BAZA", "VORK", "1"},
                              "create table vork.pal (code_116 varchar2(10), sifra031 number(10))\n"
                              "create table vork.org (sifra031 number(10), code_031 varchar2(20))\n"
                              "insert into vork.pal values ('P1', 10);\n"
                              "insert into vork.pal values ('P2', null)\n"
                              "\n"
                              "-- a comment line\n"
                              "insert into vork.org values (10, 'Čistilnica')\n");
    ASSERT_EQ(setup.status, 0) << setup.err;
    // The (+) makes the org side optional, so P2, whose sifra031 is null, still appears with an
    // empty CODE_031.
    const Outcome join = sql({"BAZA", "VORK", "1",
                              "select pal.code_116, odd.code_031 from vork.pal pal, vork.org odd "
                              "where odd.sifra031(+)=pal.sifra031 order by pal.code_116"});
    EXPECT_EQ(join.status, 0) << join.err;
    EXPECT_EQ(join.out, "CODE_116\tCODE_031\nP1\tČistilnica\nP2\t\n");
    const Outcome dictionary =
        sql({"baza", "vork", "1",
             "select column_name, data_type, data_length from all_tab_columns "
             "where owner='VORK' and table_name='ORG' order by column_id"});
    // NUMBER columns report a length of 22 whatever their declared precision.
    EXPECT_EQ(
        dictionary.out,
        "COLUMN_NAME\tDATA_TYPE\tDATA_LENGTH\nSIFRA031\tNUMBER\t22\nCODE_031\tVARCHAR2\t20\n");
}

TEST_F(SqlCommand, BlocksRunUntilASlashLine) {
    // Lines are gathered until one holding only "/", so the trigger body spans lines. The trigger
    // stays enabled through its zut_trigger row, and the insert after "/" fires it to stamp ZIG.
    const Outcome created =
        sql({"BAZA", "VORK", "1"},
            "create table vork.t (id number(10), stamp varchar2(10))\n"
            "insert into vork.zut_trigger (name, table_name) values ('BTT', 'T')\n"
            "create trigger vork.btt after insert on t\n"
            "when (select enabled from zut_trigger where name='BTT')\n"
            "begin update t set stamp = 'ZIG' where rowid = new.rowid; end;\n"
            "/\n"
            "insert into vork.t (id) values (1)\n");
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(sql({"BAZA", "VORK", "1", "select stamp from vork.t"}).out, "STAMP\nZIG\n");
}

TEST_F(SqlCommand, AFailureCommitsNothingAndSaysWhy) {
    ASSERT_EQ(sql({"BAZA", "VORK", "1", "create table vork.t (id number(10) primary key)"}).status,
              0);
    // The second insert breaks the primary key. The whole run rolls back, so even the first row is
    // gone and the count reads 0.
    const Outcome failed = sql(
        {"BAZA", "VORK", "1", "insert into vork.t values (1)", "insert into vork.t values (1)"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("zut-tool: ORA-00001"), std::string::npos) << failed.err;
    EXPECT_EQ(sql({"BAZA", "VORK", "1", "select count(*) n from vork.t"}).out, "N\n0\n");

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"BAZA", "VORK", "2", "select 1 from dual"}, "ORA-01017"},
        {{"NIKJER", "VORK", "1", "select 1 from dual"}, "ORA-12154"},
        {{"BAZA", "VORK"}, "sql needs ALIAS USER PASSWORD"},
        {{"BAZA", "VORK", "1", "select * from vork.nic"}, "ORA-00942"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = sql(c.args);
        EXPECT_EQ(outcome.status, 1) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

TEST_F(SqlCommand, TheProgramReadsStatementsFromItsInput) {
    const std::string script = dir_.file("script.sql");
    testing::writeBytes(script, "select 'a'||null||'b' ab from dual\n");
    // This runs the built zut-tool binary with the script on standard input. Concatenating null
    // gives "ab", so null acts as an empty string.
    const testing::ProgramRun run =
        testing::runProgram({"sh", "-c",
                             testing::shellQuoted(ZUT_BIN_DIR "/zut-tool") + " sql --ini " +
                                 testing::shellQuoted(dir_.file("MONITOR.INI")) +
                                 " BAZA VORK 1 < " + testing::shellQuoted(script)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "AB\nab\n");
}

}  // namespace
}  // namespace zut::cli

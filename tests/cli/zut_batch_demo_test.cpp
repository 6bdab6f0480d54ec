// zut-batch over the demo setup: a multi-installation run of the shared database, which
// runs the whole script once for every installation with that installation's users.
#include <gtest/gtest.h>

#include <sstream>

#include "db/oracle_dataset.h"
#include "demo/demo_setup.h"
#include "db/stand-in/stand_in.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace zut::cli {
namespace {

// Logs on to the shared alias as the given user and counts the MU rows. The table name is
// unqualified, so it resolves in that user's own schema.
std::string countIn(const std::string& directory, const std::string& user,
                    const std::string& password) {
    db::AliasFile aliases = db::AliasFile::read(directory + "/ZUT_ALIASES.INI");
    db::TOracleSession session(db::standin::standInBackend(aliases));
    session.SetLogonDatabase(db::demo::kSharedAlias);
    session.SetLogonUsername(user);
    session.SetLogonPassword(password);
    session.LogOn();
    db::TOracleDataSet rows(session);
    rows.SetSQL("select count(*) from kr031org where code_031='MU'");  // the logon's own schema
    rows.Open();
    return rows.Field(0).AsString();
}

TEST(ZutBatchDemo, EveryInstallationOfTheSharedDatabaseRunsTheScript) {
    testing::TempDir dir;
    const std::string demo = dir.file("demo");
    std::ostringstream log;
    db::demo::createDemo(demo, 10, log);
    // The script's insert names no schema, so each installation's run writes into its own user's
    // schema.
    testing::writeBytes(demo + "/MU_skripta.txt",
                        "CONNECT VORK 1 SKUPNA\r\n"
                        "SQL \"insert into kr031org (sifra031, code_031, desc_031) values (900, "
                        "'MU', 'Vsaka')\"\r\n");
    // sh changes into the demo directory so that MONITOR.INI and @MU_skripta.txt resolve there.
    const testing::ProgramRun run = testing::runProgram(
        {"sh", "-c",
         "cd " + testing::shellQuoted(demo) + " && " +
             testing::shellQuoted(ZUT_BIN_DIR "/zut-batch") + " --ini MONITOR.INI @MU_skripta.txt"},
        true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countIn(demo, "VORK", db::standin::kVorkPassword), "1");
    // One row for each user shows that the script ran once per installation, each time in its own
    // schema.
    EXPECT_EQ(countIn(demo, db::demo::kSecondVorkUser, db::demo::kSecondVorkPassword), "1");
}

}  // namespace
}  // namespace zut::cli

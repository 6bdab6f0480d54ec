// `zut-tool db check` through runDbCommand: a sound database passes file by file, a damaged
// schema file is named with what SQLite's integrity check found, and a directory that holds
// no database is refused.
#include "cli/db_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/sql_command.h"
#include "command_outcome.h"
#include "support/temp_dir.h"

namespace zut::cli {
namespace {

Outcome runDb(const std::vector<std::string>& args) {
    // args is captured by reference; runCommand calls the lambda at once, while args is still
    // alive.
    return runCommand(
        [&](std::ostream& out, std::ostream& err) { return runDbCommand(args, out, err); });
}

// A database BAZA with two users, VORK holding a table of a few hundred rows: enough pages
// that a damaged one lies inside the table, not in the file's header.
class DbCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ASSERT in SetUp ends the test at once if creating the database fails.
        ASSERT_EQ(runDb({"create", base(), "VORK=1", "OLMA_UTIL=3"}).status, 0);
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"), "BAZA = BAZA\r\n");
        // 300 rows of 150 letters each make about 45,000 bytes of text, many more than five
        // 4096-byte pages.
        std::string statements = "create table vork.sifrant (id number(10), naziv varchar2(200))\n";
        for (int id = 1; id <= 300; ++id) {
            // 'a' + id % 26 cycles through the letters, so the rows differ.
            statements += "insert into vork.sifrant values (" + std::to_string(id) + ", '" +
                          std::string(150, static_cast<char>('a' + id % 26)) + "')\n";
        }
        std::istringstream in(statements);
        // runSqlCommand logs on through alias BAZA, as user VORK, from the alias file written just
        // before, and reads the statements one per line from in.
        const std::vector<std::string> args{"--ini", dir_.file("MONITOR.INI"), "BAZA", "VORK", "1"};
        const Outcome filled = runCommand([&](std::ostream& out, std::ostream& err) {
            return runSqlCommand(args, in, out, err);
        });
        ASSERT_EQ(filled.status, 0) << filled.err;
    }

    std::string base() const { return dir_.file("BAZA"); }
    std::string file(const std::string& name) const {
        return (std::filesystem::path(base()) / name).string();
    }

    testing::TempDir dir_;
};

TEST_F(DbCheckTest, ASoundDatabasePassesFileByFile) {
    const Outcome check = runDb({"check", base()});

    EXPECT_EQ(check.status, 0) << check.err;
    // Every file is named with "ok", in this exact order: catalog.db, VORK.db, OLMA_UTIL.db.
    EXPECT_EQ(check.out, file("catalog.db") + ": ok\n" + file("VORK.db") + ": ok\n" +
                             file("OLMA_UTIL.db") + ": ok\n");
}

TEST_F(DbCheckTest, ADamagedSchemaFileIsNamedAndTheCheckFails) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& schemaFile);
    };
    const Case cases[] = {
        {"a page of the table overwritten",
         [](const std::string& schemaFile) {
             std::string bytes = testing::readBytes(schemaFile);
             // The 200 overwritten bytes start at 12,288, inside page 3; the file must run past 5
             // pages so that range lies within it.
             ASSERT_GT(bytes.size(), 5 * 4096u);
             for (std::size_t i = 3 * 4096; i < 3 * 4096 + 200; ++i) {
                 bytes[i] = static_cast<char>(0xA5);
             }
             testing::writeBytes(schemaFile, bytes);
         }},
        {"the file cut after its first pages",
         [](const std::string& schemaFile) { std::filesystem::resize_file(schemaFile, 2 * 4096); }},
    };
    for (const Case& c : cases) {
        // A copy of the sound file is taken so each case damages a fresh one; it is copied back at
        // the end of the round.
        const std::string kept = dir_.file("VORK.kept");
        std::filesystem::copy_file(file("VORK.db"), kept,
                                   std::filesystem::copy_options::overwrite_existing);
        c.damage(file("VORK.db"));

        const Outcome check = runDb({"check", base()});

        EXPECT_EQ(check.status, 1) << c.name;
        EXPECT_NE(check.out.find(file("catalog.db") + ": ok\n"), std::string::npos) << c.name;
        // VORK.db must be named with something other than ok, while the other two files still
        // pass.
        EXPECT_EQ(check.out.find(file("VORK.db") + ": ok\n"), std::string::npos) << c.name;
        EXPECT_NE(check.out.find(file("VORK.db") + ": "), std::string::npos) << c.name;
        EXPECT_NE(check.out.find(file("OLMA_UTIL.db") + ": ok\n"), std::string::npos) << c.name;
        // The summary on the error stream counts exactly 1 failed file.
        EXPECT_NE(check.err.find("the database " + base() +
                                 " is damaged: 1 file(s) failed SQLite's integrity check"),
                  std::string::npos)
            << c.name << ": " << check.err;
        std::filesystem::copy_file(kept, file("VORK.db"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(DbCheckTest, ADirectoryWithoutADatabaseIsRefused) {
    // NIC was never created; the refusal carries ORA-01034, and check with no path also fails.
    const Outcome check = runDb({"check", dir_.file("NIC")});

    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.err.find("ORA-01034"), std::string::npos) << check.err;
    EXPECT_EQ(runDb({"check"}).status, 1);
}

}  // namespace
}  // namespace zut::cli

// The SQL sweep: every SQL text the transfers send runs on a fresh stand-in database through
// the session layer, as the program runs it (schema names substituted, variables declared and
// set, opened or executed), and gives the result the program relies on. Some texts run a
// second time for another installation of the same database, with its own schema users.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "db/alias_file.h"
#include "db/database_error.h"
#include "db/lob_locator.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"
#include "db/schema_substitution.h"
#include "db/stand-in/stand_in.h"
#include "db/value_text.h"
#include "sql_sweep_cases.h"
#include "support/temp_dir.h"

namespace zut::db::standin::sweep {
namespace {

// One run of the sweep: the case to run and whether it runs against the second installation, which
// SetUp adds to the fresh database.
struct SweepRun {
    const SweepCase* sweepCase;
    bool otherInstallation;
};

// Lists every case once for the first installation, then appends a second run of each case marked
// otherInstallation, so all first-installation runs come before any second-installation run.
std::vector<SweepRun> sweepRuns() {
    std::vector<SweepRun> runs;
    for (const SweepCase& c : sweepCases()) {
        runs.push_back({&c, false});
    }
    for (const SweepCase& c : sweepCases()) {
        if (c.otherInstallation) {
            runs.push_back({&c, true});
        }
    }
    return runs;
}

// Keeps ASCII letters and digits and turns each stretch of other characters into one underscore,
// dropping leading and trailing ones; for example "insert into KA061GRP (new)" becomes
// "insert_into_KA061GRP_new". The "_VORK2" suffix keeps the two runs of one case apart, since the
// suite needs distinct test names.
std::string testName(const ::testing::TestParamInfo<SweepRun>& info) {
    std::string name;
    for (const char c : info.param.sweepCase->name) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return info.param.otherInstallation ? name + "_VORK2" : name;
}

// Every row of an open dataset, the named columns (all when none) joined by '|'.
std::vector<std::string> rowsOf(TOracleDataSet& ds, const std::vector<std::string>& columns) {
    std::vector<std::string> rows;
    for (; !ds.Eof(); ds.Next()) {
        std::string row;
        // With no named columns every field of the row is taken in dataset order; otherwise the
        // columns come in the order the case lists them, so a row of columns {"A","B"} reads as
        // "1|x".
        const int count = columns.empty() ? ds.FieldCount() : static_cast<int>(columns.size());
        for (int i = 0; i < count; ++i) {
            row += (i > 0 ? "|" : "") + (columns.empty() ? ds.Field(i).AsString()
                                                         : ds.FieldByName(columns[i]).AsString());
        }
        rows.push_back(row);
    }
    return rows;
}

class SqlSweepTest : public ::testing::TestWithParam<SweepRun> {
  protected:
    // The second installation is added before the session logs on, and users_ is switched to its
    // schema users so the substitution names VORK2 and PELKOR2. The session then logs on as that
    // installation's VORK user with its own password.
    void SetUp() override {
        const std::string database = dir_.file("BAZA");
        createStandInDatabase(database);
        if (GetParam().otherInstallation) {
            addInstallation(database, "VORK2", "GESLO2", "PELKOR2", "GESLO3");
            users_.currUserAsVork = "VORK2";
            users_.currUserAsPelkor = "PELKOR2";
        }
        testing::writeBytes(dir_.file(kAliasFileName), "BAZA = BAZA\r\n");
        session_ = std::make_unique<TOracleSession>(
            standInBackend(AliasFile::read(dir_.file(kAliasFileName))));
        session_->SetLogonDatabase("BAZA");
        session_->SetLogonUsername(users_.currUserAsVork);
        session_->SetLogonPassword(GetParam().otherInstallation ? "GESLO2" : kVorkPassword);
        session_->LogOn();
    }

    // Every text, including setup and check queries, goes through zamenjave with the current
    // users_, so one case text serves both installations.
    std::string substituted(const std::string& text) const {
        return zamenjave(text, "SQL", users_);
    }

    // The lines as the program adds them, then the text through the substitution.
    void prepare(TOracleStatement& statement, const SweepCase& c) {
        // The substitution runs once on the whole joined text, after all lines are added.
        statement.ClearSQL();
        for (const std::string& line : c.lines) {
            statement.AddSQL(line);
        }
        statement.SetSQL(substituted(statement.GetSQL()));
        for (const SweepBind& bind : c.binds) {
            statement.DeclareVariable(bind.name, bind.type);
            // A bind of type 112 gets a new locator on the session. Its text is kept beside it in
            // locators_ and written only in run(), after the statement executed; a case with an
            // empty text writes nothing.
            if (bind.type == 112) {
                locators_.emplace_back(bind.value, std::make_shared<TLOBLocator>(*session_, 112));
                statement.SetComplexVariable(bind.name, locators_.back().second);
            } else {
                statement.SetVariable(bind.name, bind.value);
            }
        }
    }

    // Each setup statement runs as its own query. The commit makes the setup rows permanent before
    // the case's own text runs.
    void runSetup(const SweepCase& c) {
        for (const std::string& sql : c.setup) {
            TOracleQuery q(*session_);
            q.SetSQL(substituted(sql));
            q.Execute();
        }
        session_->Commit();
    }

    // Queries and blocks are opened as datasets. A block passes when each variable it draws holds
    // at least 1. A query either deletes its first row through the dataset or has its rows
    // compared; for unordered cases both sides are sorted first. Any other kind is executed, its
    // row count checked, its LOB texts written, and then committed.
    void run(const SweepCase& c) {
        if (c.kind == SweepKind::Query || c.kind == SweepKind::Block) {
            TOracleDataSet ds(*session_);
            prepare(ds, c);
            ds.Open();
            if (c.kind == SweepKind::Block) {
                for (const std::string& name : c.drawn) {
                    EXPECT_GE(valueAsInteger(ds.GetVariable(name)), 1) << name;
                }
            } else if (c.deleteFirstRow) {
                ASSERT_FALSE(ds.Eof());
                ds.Delete();
            } else {
                std::vector<std::string> rows = rowsOf(ds, c.columns);
                if (c.someRows) {
                    EXPECT_FALSE(rows.empty());
                }
                if (c.rows) {
                    std::vector<std::string> expected = *c.rows;
                    if (c.unordered) {
                        std::sort(rows.begin(), rows.end());
                        std::sort(expected.begin(), expected.end());
                    }
                    EXPECT_EQ(rows, expected);
                }
            }
            ds.Close();
            return;
        }
        TOracleQuery q(*session_);
        prepare(q, c);
        q.Execute();
        if (c.rowsProcessed) {
            EXPECT_EQ(q.RowsProcessed(), *c.rowsProcessed);
        }
        for (const auto& [text, locator] : locators_) {
            if (!text.empty()) {
                locator->Write(text);
            }
        }
        session_->Commit();
    }

    // Reads every column of every row of a check query through the same substitution.
    std::vector<std::string> afterRows(const std::string& sql) {
        TOracleDataSet ds(*session_);
        ds.SetSQL(substituted(sql));
        ds.Open();
        return rowsOf(ds, {});
    }

    testing::TempDir dir_;
    SchemaUsers users_;
    std::unique_ptr<TOracleSession> session_;
    // Each LOB text paired with the locator bound for it; run() writes those whose text is not
    // empty.
    std::vector<std::pair<std::string, std::shared_ptr<TLOBLocator>>> locators_;
};

// A case still waiting is skipped. An error case passes only when run() throws a DatabaseError
// whose message starts with the expected text, since rfind at position 0 tests for a prefix.
// Otherwise a throw fails the test with the message and the substituted text line by line. The
// after check runs only when run() succeeded, because FAIL returns from the test.
TEST_P(SqlSweepTest, RunsAndGivesTheResultTheProgramReliesOn) {
    const SweepCase& c = *GetParam().sweepCase;
    if (!c.waiting.empty()) {
        GTEST_SKIP() << "waiting for the stand-in: " << c.waiting;
    }
    runSetup(c);
    if (!c.error.empty()) {
        try {
            run(c);
            ADD_FAILURE() << "the text ran, but must fail with " << c.error;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
        return;
    }
    try {
        run(c);
    } catch (const DatabaseError& e) {
        std::string text;
        for (const std::string& line : c.lines) {
            text += substituted(line) + "\n";
        }
        FAIL() << e.what() << "\n" << text;
    }
    if (!c.after.empty()) {
        EXPECT_EQ(afterRows(c.after), c.afterRows) << c.after;
    }
}

// Runs one test per entry of sweepRuns(), named by testName.
INSTANTIATE_TEST_SUITE_P(Texts, SqlSweepTest, ::testing::ValuesIn(sweepRuns()), testName);

}  // namespace
}  // namespace zut::db::standin::sweep

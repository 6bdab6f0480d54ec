// The run skeleton every transfer shares: a refused row, a statement and its commit, the end
// of a run that an error cuts short, and the triggers switched back on whatever happens.
#include "transfer/transfer_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "db/database_error.h"
#include "db/oracle_dataset.h"
#include "general/structure_fixture.h"
#include "manifest/manifest_file.h"
#include "manifest/sha256.h"
#include "runlog/log_file.h"
#include "transfer/package_check.h"
#include "transfer/trigger_guard.h"

namespace zut::transfer {
namespace {

// Builds on the structure fixture and adds the table vork.zt_kraj, whose primary key on code makes
// a second insert of the same code fail; the unit tests rely on that to make a statement fail.
class TransferRunTest : public general::StructureFixture {
  protected:
    void SetUp() override {
        StructureFixture::SetUp();
        sql("create table vork.zt_kraj (code varchar2(10) primary key)");
        // The commit leaves no open transaction behind the setup, so the rollbacks in the tests
        // only reach what the tests themselves did.
        app_.osOracle.Commit();
    }

    // Counts through the same session as the run, so rows the session has not committed are
    // counted too; tests roll back first when they want to see only committed rows.
    std::string count() {
        db::TOracleDataSet ds(app_.osOracle);
        ds.SetSQL("select count(*) from vork.zt_kraj");
        ds.Open();
        return ds.Field(0).AsString();
    }

    // A statement of the session that inserts the code.
    void insert(db::TOracleQuery& query, const std::string& code) {
        // Only sets the SQL; the caller or the run executes it. The code goes into the literal as
        // it stands, which fits only the fixed test codes.
        query.SetSQL("insert into vork.zt_kraj (code) values ('" + code + "')");
    }

    // The result file that openResult starts under currSaveDir for the name "KRAJ"; its lines end
    // in CR LF.
    std::string resultText() const {
        return testing::readBytes(dir_.file("rezultati/KRAJ.rez"));
    }
};

// The same refusal is checked three ways: without a person the run goes on and asks nothing, and
// with a person the answer decides whether it goes on.
TEST_F(TransferRunTest, ARefusedRowIsCountedMarkedWrittenAndAskedUnlessUnattended) {
    struct Case {
        const char* what;
        bool unattended;
        int answer;
        bool goOn;
        std::size_t questions;
    };
    const Case cases[] = {
        {"unattended: never waits", true, app::kNe, true, 0},
        {"attended, Yes", false, app::kDa, true, 1},
        {"attended, No", false, app::kNe, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset per case: one queued answer for the port, and a refusal count of zero, so the
        // count of 1 below belongs to this case alone.
        port_.questions.clear();
        port_.answers = {c.answer};
        app_.state().pAutomatika = c.unattended;
        app_.state().rowsRefused = 0;
        std::string box;
        // The counter writes its value into box as text, so one refusal leaves "1" there.
        Counter errors(box);
        TransferRun run(app_, nullptr);
        run.openResult(app_.state().currSaveDir, "KRAJ", "TABELA :KRAJ");
        EXPECT_EQ(run.errorFlag(), 'N');
        // refuse gets the counter, the line for the result file and the question; it returns
        // whether the run goes on.
        EXPECT_EQ(run.refuse(errors, "NAPAKA: KRAJ  x", "NAPAKA \r\nx\r\n\r\nNADALJEVANJE?"),
                  c.goOn);
        EXPECT_EQ(errors.value(), 1);
        EXPECT_EQ(box, "1");
        EXPECT_EQ(app_.state().rowsRefused, 1);
        EXPECT_EQ(run.errorFlag(), 'D');
        EXPECT_TRUE(run.reported());
        EXPECT_EQ(port_.questions.size(), c.questions);
        // Only the header and the refused line reach the file; the question text is never written
        // there.
        run.closeFiles();
        EXPECT_EQ(resultText(), "TABELA :KRAJ\r\nNAPAKA: KRAJ  x\r\n");
    }
}

// counterText of 0 is empty, so a counter that never grew shows nothing; after two adds the box
// holds "2", and the earlier "old" is gone.
TEST_F(TransferRunTest, ACounterBoxStaysEmptyUntilItGrows) {
    std::string box = "old";
    Counter counter(box);
    EXPECT_EQ(counterText(counter.value()), "");
    counter.add();
    counter.add();
    EXPECT_EQ(box, "2");
}

// With no action, a statement that succeeds is committed and the result is nullopt. With an
// action, the action runs after the statement in the same transaction, and if it fails both are
// rolled back and the error text is returned.
TEST_F(TransferRunTest, AStatementIsCommittedOrRolledBackWholeWithTheErrorText) {
    TransferRun run(app_, nullptr);
    db::TOracleQuery first(app_.osOracle);
    insert(first, "A");
    EXPECT_EQ(run.executeAndCommit(first), std::nullopt);
    // The rollback removes nothing, which shows the insert of A was already committed.
    app_.osOracle.Rollback();
    EXPECT_EQ(count(), "1");  // committed

    // The statement went through but what the row also writes failed: nothing of it stays.
    db::TOracleQuery second(app_.osOracle);
    insert(second, "B");
    db::TOracleQuery duplicate(app_.osOracle);
    insert(duplicate, "A");
    const std::optional<std::string> error =
        run.executeAndCommit(second, [&] { duplicate.Execute(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
    EXPECT_EQ(count(), "1");
}

// A unit of several statements: kept whole, or gone whole when one of them is refused, or
// when the run ends before the unit did.
TEST_F(TransferRunTest, AUnitOfStatementsIsCommittedOrRolledBackWhole) {
    // The query "again" inserts A a second time, so it is the statement that gets refused.
    db::TOracleQuery a(app_.osOracle), b(app_.osOracle), again(app_.osOracle), c(app_.osOracle),
        d(app_.osOracle);
    insert(a, "A");
    insert(d, "D");
    insert(b, "B");
    insert(again, "A");
    insert(c, "C");
    {
        TransferRun run(app_, nullptr);
        EXPECT_EQ(run.executeInUnit(a), std::nullopt);
        EXPECT_EQ(run.executeInUnit(b), std::nullopt);
        // endUnit(true) commits A and B; the rollback after it finds nothing to undo, so the count
        // is 2.
        run.endUnit(true);
        app_.osOracle.Rollback();
        EXPECT_EQ(count(), "2");

        EXPECT_EQ(run.executeInUnit(c), std::nullopt);
        const std::optional<std::string> error = run.executeInUnit(again);
        ASSERT_TRUE(error.has_value());
        // ORA-00001 is Oracle's unique-constraint error, raised by the primary key.
        EXPECT_NE(error->find("ORA-00001"), std::string::npos) << *error;
        run.endUnit(false);
        EXPECT_EQ(count(), "2");  // C went with the refused A

        // Rolled back before a statement that would commit it; once only.
        EXPECT_EQ(run.executeInUnit(c), std::nullopt);
        // The C left open is rolled back; after endUnit(true) commits the next C, a second
        // rollBackOpenUnit has nothing left to undo and the count reaches 3.
        run.rollBackOpenUnit();
        EXPECT_EQ(count(), "2");
        EXPECT_EQ(run.executeInUnit(c), std::nullopt);
        run.endUnit(true);
        run.rollBackOpenUnit();
        EXPECT_EQ(count(), "3");

        EXPECT_EQ(run.executeInUnit(d), std::nullopt);
    }  // the run ends with the unit open
    EXPECT_EQ(count(), "3");
}

TEST_F(TransferRunTest, AnErrorEndsTheRunWithItsFilesClosedAndThePageIdle) {
    dbf::TXBase table;
    // The field spec "CODE=C10" gives one character field of width 10.
    ASSERT_TRUE(table.DBFCreate(dir_.file("KRAJ.DBF"), {"CODE=C10"}));
    table.SetFilename(dir_.file("KRAJ.DBF"));
    bool idle = false;
    try {
        // The callback passed here is what runs at the end of a run; here it only records that it
        // was called, which is the page going idle.
        TransferRun run(app_, [&idle] { idle = true; });
        // The table is registered before it is opened, and the run closes it when it ends, even
        // when an exception ends it.
        run.closesAtEnd({&table});
        table.Open();
        run.openResult(app_.state().currSaveDir, "KRAJ", "TABELA :KRAJ");
        run.report("NOVO:  CODE  A");
        throw std::runtime_error("the DBF does not fit");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(table.Active());
    EXPECT_TRUE(idle);
    // The line reported before the throw survives, because ending the run closes the result file.
    EXPECT_EQ(resultText(), "TABELA :KRAJ\r\nNOVO:  CODE  A\r\n");
}

// Four cases cover both settings: only an attended run that wrote lines asks about the result and
// opens it; an attended run with no lines gets a message; an unattended run shows nothing.
TEST_F(TransferRunTest, TheRunEndOffersTheResultOnlyToAPersonAndOnlyWithLines) {
    struct Case {
        const char* what;
        bool unattended;
        bool lines;
        std::vector<std::string> questions;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"attended, lines", false, true, {"Konec KRAJ.       PREGLED?\r\n"}, {}},
        {"attended, no lines", false, false, {}, {"Konec osveževanja KRAJ"}},
        {"unattended, lines", true, true, {}, {}},
        {"unattended, no lines", true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port_.questions.clear();
        port_.messages.clear();
        port_.resultFiles.clear();
        // "Da" is queued, so in the one case that asks, the person accepts and exactly one result
        // file is opened.
        port_.answers = {app::kDa};
        app_.state().pAutomatika = c.unattended;
        TransferRun run(app_, nullptr);
        run.openResult(app_.state().currSaveDir, "KRAJ", "TABELA :KRAJ");
        if (c.lines) {
            run.report("NOVO:  CODE  A");
        }
        // closeFiles returns the result file's path, which offerResult needs.
        const std::string path = run.closeFiles();
        run.offerResult("Konec KRAJ", "Konec osveževanja KRAJ", path);
        EXPECT_EQ(port_.questions, c.questions);
        EXPECT_EQ(port_.messages, c.messages);
        EXPECT_EQ(port_.resultFiles.size(), c.questions.size());
    }
}

// A replication package this installation applied before: a person is asked, with "Ne" the
// button Enter presses; "Ne" leaves the run not started, and the report says why.
TEST_F(TransferRunTest, AReplicationPackageAppliedBeforeIsAskedWithNoAsTheDefault) {
    app::RunState& s = app_.state();
    s.pAutomatika = false;
    // The trailing slash matters because the log file name is built from this directory.
    s.currDirLog = dir_.path().string() + "/";
    // The first eight bytes are given with an explicit length because they contain a zero byte,
    // which would end a C string literal.
    const std::string bytes = std::string("\x03\x7e\x0c\x0d\x01\x00\x00\x00", 8) + "row";
    testing::writeBytes(dir_.file("A.DBF"), bytes);
    manifest::PackageManifest package;
    package.id = "P2";
    package.replicationDate = "01.12.2026 00:00";
    package.files = {{"A.DBF", 1, static_cast<std::int64_t>(bytes.size()),
                      manifest::sha256Hex(bytes)}};
    // The manifest lists A.DBF with the size and SHA-256 of exactly these bytes, so the file on
    // disk matches package P2.
    manifest::writeManifest(dir_.path().string(), manifest::Manifest{{package}});
    testing::writeBytes(
        runlog::logFileName(runlog::LogPlace{s.currDirLog, s.currUserAsVork, s.currMoreInstall}),
        "13.12.2026  REFRESH: VORK  VORK.A  INS:1" + manifestLogNote({"P2"}, "VORK.A") + "\r\n");
    for (const int answer : {app::kNe, app::kDa}) {
        SCOPED_TRACE(answer);
        port_.answers = {answer};
        // Taken before each answer, so the check below sees only this run's increase.
        const int notStarted = s.transfersNotStarted;
        s.runReport.runs.clear();
        TransferRun run(app_, [] {});
        // checkPackage returns true only when the answer is "Da".
        EXPECT_EQ(run.checkPackage({dir_.file("A.DBF")}, "VORK.A", true), answer == app::kDa);
        ASSERT_FALSE(port_.defaultAnswers.empty());
        EXPECT_EQ(port_.defaultAnswers.back(), app::kNe);
        EXPECT_NE(port_.questions.back().find("je bil že uvožen"), std::string::npos);
        EXPECT_EQ(s.transfersNotStarted, notStarted + (answer == app::kDa ? 0 : 1));
        ASSERT_EQ(s.runReport.runs.size(), 1u);
        const report::RunSection& section = s.runReport.runs.front();
        // On "Da" the run's report section records the package id; on "Ne" it holds a single
        // Refused entry saying the transfer did not start.
        if (answer == app::kDa) {
            EXPECT_EQ(section.manifestId, "P2");
        } else {
            ASSERT_EQ(section.entries.size(), 1u);
            EXPECT_EQ(section.entries.front().kind, report::EntryKind::Refused);
            EXPECT_NE(section.entries.front().text.find("Prenos se ni začel."), std::string::npos);
        }
    }
}

// The guard passes "DISABLE" to the action when it is built and "ENABLE" when it is restored or
// destroyed. In every path tested here, "ENABLE" comes exactly once.
TEST(TriggerGuardTest, TheTriggersComeOnAgainOnEveryWayOut) {
    std::vector<std::string> actions;
    const auto record = [&actions](const std::string& action) { actions.push_back(action); };

    {
        // An explicit restore stops the destructor from switching the triggers on a second time.
        TriggerGuard guard(record);
        guard.restore();
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"DISABLE", "ENABLE"}));

    actions.clear();
    try {
        TriggerGuard guard(record);
        throw std::runtime_error("the import failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"DISABLE", "ENABLE"}));

    // Switching off fails part way: those already off come on again, the error goes on.
    actions.clear();
    const auto failOff = [&actions](const std::string& action) {
        actions.push_back(action);
        if (action == "DISABLE") {
            throw db::DatabaseError("ORA-04080: trigger does not exist");
        }
    };
    // The action records "DISABLE" and then throws, so the "ENABLE" seen afterwards came from the
    // guard while the constructor was failing.
    EXPECT_THROW(TriggerGuard guard(failOff), db::DatabaseError);
    EXPECT_EQ(actions, (std::vector<std::string>{"DISABLE", "ENABLE"}));

    // Switching on after a run that went well fails: the error reaches the caller, once.
    actions.clear();
    const auto failOn = [&actions](const std::string& action) {
        actions.push_back(action);
        if (action == "ENABLE") {
            throw db::DatabaseError("ORA-04098: trigger is invalid");
        }
    };
    {
        TriggerGuard guard(failOn);
        // restore throws, and the destructor does not call "ENABLE" again, so only two actions are
        // recorded.
        EXPECT_THROW(guard.restore(), db::DatabaseError);
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"DISABLE", "ENABLE"}));
}

}  // namespace
}  // namespace zut::transfer

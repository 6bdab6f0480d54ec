/*
 * Tests the program's own database operations on the embedded engine of EngineTest, which provides
 * session_, backend_, execute(), column() and logOn(). Each operation is given dataset or query
 * objects bound to session_ and a ShowMessage callback, and the fixture records every message so a
 * test can check what a user would see. Stored routines are played by lambdas added through
 * backend_->routines(); they receive a RoutineCall with its schema, arguments and database, and
 * they record what they were asked.
 */
#include "db/own_operations.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace zut::db::embedded {
namespace {

class OwnOperations : public EngineTest {
  protected:
    std::vector<std::string> shown_;
    // Keeps each message in the order it is shown. An empty shown_ means nothing was shown.
    ShowMessage show_ = [this](const std::string& text) { shown_.push_back(text); };
};

// Trigger names come from vork.zut_trigger. dba_triggers is then read sorted by name, so the two
// states line up with BT1 and BT2.
TEST_F(OwnOperations, TriggersAreSwitchedOnlyInReplication) {
    execute("create table vork.t (id number(10))");
    execute("insert into vork.zut_trigger (name, table_name) values ('BT1', 'T')");
    execute("insert into vork.zut_trigger (name, table_name) values ('BT2', 'T')");
    TOracleDataSet quTmp(*session_);
    TOracleQuery quTemporary(*session_);
    // A lambda, so every check reads the current states again instead of a copy made once.
    const auto states = [&] {
        return column("select status from dba_triggers order by trigger_name");
    };
    preklopiTrigerje(false, "VORK", "T", "DISABLE", quTmp, quTemporary, show_);
    EXPECT_EQ(states(), (std::vector<std::string>{"ENABLED", "ENABLED"}));
    // With the first argument true, every trigger of T is switched to the given state.
    preklopiTrigerje(true, "VORK", "T", "DISABLE", quTmp, quTemporary, show_);
    EXPECT_EQ(states(), (std::vector<std::string>{"DISABLED", "DISABLED"}));
    preklopiTrigerje(true, "VORK", "NIC", "ENABLE", quTmp, quTemporary,
                     show_);  // no triggers: nothing
    EXPECT_EQ(states(), (std::vector<std::string>{"DISABLED", "DISABLED"}));
    EXPECT_TRUE(shown_.empty());
    preklopiTrigerje(true, "VORK", "T", "ENABLE", quTmp, quTemporary, show_);
    EXPECT_EQ(states(), (std::vector<std::string>{"ENABLED", "ENABLED"}));
}

// Dropping the view makes the trigger list unreadable. The one message shown is the text of the
// failed query, and no trigger is switched.
TEST_F(OwnOperations, AnUnreadableTriggerListIsShownAndNothingSwitched) {
    execute("drop view temp.dba_triggers");
    TOracleDataSet quTmp(*session_);
    TOracleQuery quTemporary(*session_);
    preklopiTrigerje(true, "VORK", "T", "DISABLE", quTmp, quTemporary, show_);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0],
              "select trigger_name from dba_triggers where table_owner='VORK' and table_name='T'");
}

TEST_F(OwnOperations, InstallationUsersComeFromTheInstallationsTable) {
    execute(
        "create table olma_util.olma_instalations (username varchar2(30), instance varchar2(30),"
        " user_vork varchar2(30), user_pelkor varchar2(30))");
    execute("insert into olma_util.olma_instalations values ('VORK', 'LAB2', 'VORK2', 'PELKOR2')");
    TOracleDataSet ds(*session_);
    SchemaUsers users;
    // With false, the instance and user passed in are used as they are.
    NapolniMUuser(users, ds, "BAZA", "VORK", false);
    EXPECT_EQ(users.currInstanceAs, "BAZA");
    EXPECT_EQ(users.currUserAsVork, "VORK");
    // With true, the row for VORK in olma_instalations gives the instance and both users.
    NapolniMUuser(users, ds, "BAZA", "VORK", true);
    EXPECT_EQ(users.currInstanceAs, "LAB2");
    EXPECT_EQ(users.currUserAsVork, "VORK2");
    EXPECT_EQ(users.currUserAsPelkor, "PELKOR2");
    NapolniMUuser(users, ds, "BAZA", "x' or '1'='1", true);  // a quote cannot widen the query
    // The result is not VORK2, so the quoted name did not pick the installation row.
    EXPECT_EQ(users.currUserAsVork, "VORK");
}

// Both stubs record their arguments. ACTIVATELARGERB throws an ORA error for the segment NIC
// before it records anything, so a failed toggle adds no call.
TEST_F(OwnOperations, LogParamAndLargeRollbackSegmentCallTheirRoutines) {
    std::vector<std::string> calls;
    backend_->routines().add("PCKLOGPARAM.INITPARAM", [&](const RoutineCall& c) -> Value {
        calls.push_back("initParam " + std::get<std::string>(c.arguments.at(0)));
        return std::monostate{};
    });
    backend_->routines().add("ACTIVATELARGERB", [&](const RoutineCall& c) -> Value {
        const std::string name = std::get<std::string>(c.arguments.at(0));
        if (name == "NIC") {
            throw DatabaseError("ORA-01534: rollback segment 'NIC' doesn't exist");
        }
        calls.push_back(c.schema + " " + name + " " + std::get<std::string>(c.arguments.at(1)));
        return std::monostate{};
    });
    logOn("VORK", "geslo1");
    TOracleDataSet quDyn1(*session_);
    nastaviLogParam(*session_, quDyn1, SchemaUsers{});
    TOracleQuery quTemporary(*session_);
    LargeRollbackSegment rb;
    // Bringing the segment online sets checked and shows "LARGE RB is ONLINE".
    rb.toggle(quTemporary, "RBBIG", true, show_);
    EXPECT_TRUE(rb.checked);
    rb.toggle(quTemporary, "RBBIG", false, show_);  // started by a script: nothing shown
    EXPECT_FALSE(rb.checked);
    // The routine fails, so the error message is shown and checked stays false.
    rb.toggle(quTemporary, "NIC", false, show_);
    EXPECT_FALSE(rb.checked);
    // initParam is called with QAL, and the segment routine runs in schema OLMA_UTIL with the
    // segment name and ONLINE or OFFLINE.
    EXPECT_EQ(calls, (std::vector<std::string>{"initParam QAL", "OLMA_UTIL RBBIG ONLINE",
                                               "OLMA_UTIL RBBIG OFFLINE"}));
    EXPECT_EQ(shown_,
              (std::vector<std::string>{"LARGE RB is ONLINE", "ERROR ON PUTING LARGE RB ONLINE"}));

    session_->LogOff();
    nastaviLogParam(*session_, quDyn1, SchemaUsers{});  // not connected: nothing, no error
}

TEST_F(OwnOperations, LogParamErrorsAreIgnored) {
    TOracleDataSet quDyn1(*session_);
    nastaviLogParam(*session_, quDyn1, SchemaUsers{});  // no such package here
    // The error from the missing package is swallowed, and the dataset is not left open.
    EXPECT_FALSE(quDyn1.Active());
}

TEST_F(OwnOperations, NewKeysComeFromTheSequenceFunctionInBothForms) {
    // The stub bumps next_value and returns the value from before the bump, so each call hands out
    // the next key. If the name has no row in zut_sequence, it raises ORA-20001.
    backend_->routines().add("GETSEQUENCE", [](const RoutineCall& c) -> Value {
        StatementHandle next =
            prepare(c.db, "UPDATE \"" + c.schema +
                              "\".zut_sequence SET next_value = next_value + 1 WHERE name = ? "
                              "RETURNING next_value - 1");
        const std::string table = std::get<std::string>(c.arguments.at(0));
        // SQLITE_TRANSIENT makes SQLite copy the bound text.
        sqlite3_bind_text(next.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(next.get()) != SQLITE_ROW) {
            throw DatabaseError("ORA-20001: no sequence for " + table);
        }
        return std::int64_t{sqlite3_column_int64(next.get(), 0)};
    });
    logOn("VORK", "geslo1");
    execute("create sequence KA023GRP start with 7");
    execute("create table vork.ka023grp (sifra023 number(10), code_023 varchar2(10))");
    TOracleDataSet ds(*session_);
    // The sequence starts with 7, so the first key is 7. The insert that follows gets 8 through
    // sequenceCall, after zamenjave has rewritten the SQL.
    EXPECT_EQ(nextKey(ds, "KA023GRP", SchemaUsers{}), 7);
    EXPECT_EQ(sequenceBlock("KA023GRP"), "begin :naslednji:=vork.getSequence('KA023GRP'); end;");
    execute(zamenjave("insert into vork.ka023grp values (" + sequenceCall("KA023GRP") + ", 'G1')",
                      "SQL", SchemaUsers{}));
    EXPECT_EQ(column("select sifra023 from vork.ka023grp"), (std::vector<std::string>{"8"}));
}

}  // namespace
}  // namespace zut::db::embedded

/*
 * Exercises the run history kept in olma_util.olma_zut. A fixture builds a database file and an
 * alias file, logs a session on, and enables writing on a RunHistory. Each test then inserts rows,
 * either directly or through the functions under test, and reads them back. preberiZadnjeRefresh
 * must run before najdizadnjiRefresh, which looks only at what that read collected. In napakezut,
 * N marks success, D marks errors, and X marks a run that has started and not yet ended.
 */
#include "runlog/run_history.h"
#include "runlog/unfinished_runs.h"

#include <gtest/gtest.h>

#include "db/stand-in/stand_in.h"
#include "support/temp_dir.h"

namespace zut::runlog {
namespace {

class History : public ::testing::Test {
  protected:
    void SetUp() override {
        db::standin::createStandInDatabase(dir_.file("BAZA"));
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"), "BAZA = BAZA\r\n");
        session_ = std::make_unique<db::TOracleSession>(
            db::standin::standInBackend(db::AliasFile::read(dir_.file("ZUT_ALIASES.INI"))));
        session_->SetLogonDatabase("BAZA");
        session_->SetLogonUsername("VORK");
        session_->SetLogonPassword(db::standin::kVorkPassword);
        session_->LogOn();
        // Without this flag a RunHistory writes no row, as the second test shows with a
        // default-constructed one.
        history_.p_zutShrani = true;
    }
    void addRow(const std::string& kind, const std::string& date, const std::string& errors) {
        db::TOracleQuery q(*session_);
        // Values are pasted into the statement as they are, so test data must not contain a single
        // quote; every row made here records 1 in izvajazut.
        q.SetSQL(
            "insert into olma_util.olma_zut (datumzut,user_zut,vrstazut,napakezut,izvajazut) "
            "values "
            "(to_date('" +
            date + "','DD.MM.YYYY HH24:MI'),'VORK','" + kind + "','" + errors + "',1)");
        q.Execute();
        session_->Commit();
    }

    testing::TempDir dir_;
    std::unique_ptr<db::TOracleSession> session_;
    RunHistory history_;
};

TEST_F(History, TheLatestSuccessfulRefreshOfEachKindIsFound) {
    addRow("SKS", "01.03.2024 10:00", "N");
    addRow("SKS", "05.03.2024 11:30", "N");
    addRow("SKS", "07.03.2024 09:15", "D");  // failed, and the latest
    addRow("OBR", "02.03.2024 08:00", "D");  // errors only
    addRow("KA000HED", "03.03.2024 12:00", "N");
    db::TOracleDataSet quDyn1(*session_);
    preberiZadnjeRefresh(history_, quDyn1);
    // Two kinds, SKS and KA000HED, have a successful row, so two entries are read; OBR has only an
    // error row.
    EXPECT_EQ(history_.p_refrZadnji, 2);
    // The 07.03 SKS row is later but marked D, so the 05.03 row is the latest success.
    EXPECT_EQ(najdizadnjiRefresh(history_, "SKS"), "05.03.2024 11:30");
    EXPECT_EQ(najdizadnjiRefresh(history_, "KA000HED"), "03.03.2024 12:00");
    // A kind with no successful row yields the default date 1.1.1900.
    EXPECT_EQ(najdizadnjiRefresh(history_, "OBR"), "1.1.1900");
    EXPECT_EQ(najdizadnjiRefresh(history_, "sks"), "1.1.1900");  // kinds are compared exactly
    preberiZadnjeRefresh(history_, quDyn1);                      // a second call appends again
    EXPECT_EQ(history_.p_refrZadnji, 4);
}

TEST_F(History, ARunLeavesOneRowWhenTheHistoryIsAvailable) {
    db::TOracleDataSet quDyn1(*session_);
    db::TOracleQuery insert(*session_);
    prepareHistoryInsert(insert);
    shranivOLMAZUT(history_, quDyn1, insert, "vork", "PARAMETRI", "N", 59);
    RunHistory unavailable;
    // A RunHistory without p_zutShrani writes nothing, so exactly one row is expected below.
    shranivOLMAZUT(unavailable, quDyn1, insert, "vork", "GRUPE", "N", 1);
    db::TOracleDataSet rows(*session_);
    rows.SetSQL(
        "select user_zut, vrstazut, napakezut, izvajazut, to_char(datumzut,'SS') sekunde from "
        "olma_util.olma_zut");
    rows.Open();
    ASSERT_FALSE(rows.Eof());
    EXPECT_EQ(rows.FieldByName("vrstazut").AsString(), "PARAMETRI");
    EXPECT_EQ(rows.FieldByName("user_zut").AsString(), "vork");
    EXPECT_EQ(rows.FieldByName("izvajazut").AsInteger(), 59);
    EXPECT_EQ(rows.FieldByName("sekunde").AsString(), "00");  // to the minute
    rows.Next();
    EXPECT_TRUE(rows.Eof());
    RunHistory none;
    preberiZadnjeRefresh(none, quDyn1);
    // A fresh RunHistory without the flag finds no refresh, although a successful PARAMETRI row
    // exists.
    EXPECT_EQ(najdizadnjiRefresh(none, "PARAMETRI"), "1.1.1900");
}

// The rows of the history as "kind|user|mark|seconds", in the order written.
std::vector<std::string> historyRows(db::TOracleSession& session) {
    db::TOracleDataSet rows(session);
    rows.SetSQL("select vrstazut, user_zut, napakezut, izvajazut from olma_util.olma_zut "
                "order by rowid");
    rows.Open();
    std::vector<std::string> found;
    for (; !rows.Eof(); rows.Next()) {
        found.push_back(rows.Field(0).AsString() + "|" + rows.Field(1).AsString() + "|" +
                        rows.Field(2).AsString() + "|" + rows.Field(3).AsString());
    }
    return found;
}

TEST_F(History, ARunRowIsUnfinishedFromItsStartAndCompletedAtItsEnd) {
    db::TOracleDataSet quDyn1(*session_);
    db::TOracleQuery insert(*session_);
    prepareHistoryInsert(insert);
    const HistoryOwner owner{"SKS", "VORK", false};
    // Starting writes the row at once, with mark X and 0 seconds.
    startHistoryRow(history_, quDyn1, insert, owner);
    EXPECT_EQ(historyRows(*session_), std::vector<std::string>{"SKS|VORK|X|0"});
    // Unfinished, it is no successful refresh for replication.
    preberiZadnjeRefresh(history_, quDyn1);
    EXPECT_EQ(najdizadnjiRefresh(history_, "SKS"), "1.1.1900");
    // Finishing rewrites the same row in place with the final mark and duration rather than adding
    // another.
    finishHistoryRow(history_, *session_, owner, "D", 12);
    EXPECT_EQ(historyRows(*session_), std::vector<std::string>{"SKS|VORK|D|12"});
    // A run that ends by an error before its end leaves no row, as it always did.
    startHistoryRow(history_, quDyn1, insert, owner);
    // Dropping deletes the started row, so the earlier finished row is the only one left.
    dropHistoryRow(history_, *session_, owner);
    EXPECT_EQ(historyRows(*session_), std::vector<std::string>{"SKS|VORK|D|12"});
}

TEST_F(History, AnUnfinishedRowIsFoundOnceByTheNextRunOfItsKindAndMarkedFailed) {
    addRow("SKS", "05.03.2024 11:30", "X");
    addRow("OBR", "05.03.2024 11:31", "X");
    const HistoryOwner owner{"SKS", "VORK", false};
    // Only the SKS row matches the owner's kind; the OBR row stays unfinished.
    const std::vector<UnfinishedRun> found = closeUnfinishedRuns(history_, *session_, owner);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].user, "VORK");
    EXPECT_EQ(found[0].start, "05.03.2024 11:30");
    // The first call marked the row D, so a second call finds nothing: each unfinished row is
    // reported once.
    EXPECT_TRUE(closeUnfinishedRuns(history_, *session_, owner).empty());
    // The 1 in both rows is the duration addRow inserted; closing the SKS row changed its mark and
    // kept that duration.
    EXPECT_EQ(historyRows(*session_), (std::vector<std::string>{"SKS|VORK|D|1", "OBR|VORK|X|1"}));
    // In a database of several installations only the installation's own rows are its.
    EXPECT_TRUE(closeUnfinishedRuns(history_, *session_, {"OBR", "VORK2", true}).empty());
    // With the flag set the user must match too: VORK2 finds nothing, while VORK finds the OBR
    // row.
    EXPECT_EQ(closeUnfinishedRuns(history_, *session_, {"OBR", "VORK", true}).size(), 1u);
    EXPECT_TRUE(closeUnfinishedRuns(RunHistory{}, *session_, owner).empty());
}

}  // namespace
}  // namespace zut::runlog

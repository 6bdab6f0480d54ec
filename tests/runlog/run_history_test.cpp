#include "runlog/run_history.h"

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
        history_.p_zutShrani = true;
    }
    void addRow(const std::string& kind, const std::string& date, const std::string& errors) {
        db::TOracleQuery q(*session_);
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
    EXPECT_EQ(history_.p_refrZadnji, 2);
    EXPECT_EQ(najdizadnjiRefresh(history_, "SKS"), "05.03.2024 11:30");
    EXPECT_EQ(najdizadnjiRefresh(history_, "KA000HED"), "03.03.2024 12:00");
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
    EXPECT_EQ(najdizadnjiRefresh(none, "PARAMETRI"), "1.1.1900");
}

}  // namespace
}  // namespace zut::runlog

#include "db/stand-in/stand_in.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "db/database_error.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"
#include "db/stand-in/stand_in_triggers.h"
#include "db/value_text.h"
#include "support/temp_dir.h"

namespace zut::db::standin {
namespace {

using ::testing::StartsWith;
using Rows = std::vector<std::string>;

// A stand-in database BAZA in a temporary directory, an alias file naming it, and a session
// logged on as VORK through the stand-in's backend.
class StandInTest : public ::testing::Test {
  protected:
    // The database must exist before the alias file is read and the backend made. backend_ is kept
    // so that logOn can open more sessions on the same database.
    void SetUp() override {
        createStandInDatabase(directory());
        testing::writeBytes(dir_.file(kAliasFileName), "BAZA = BAZA\r\n");
        backend_ = standInBackend(AliasFile::read(dir_.file(kAliasFileName)));
        session_ = logOn("VORK", kVorkPassword);
    }

    std::string directory() const { return dir_.file("BAZA"); }

    // Each call opens a new session on the shared backend; several may be open at once, as in the
    // second-installation test.
    std::unique_ptr<TOracleSession> logOn(const std::string& user, const std::string& password) {
        auto session = std::make_unique<TOracleSession>(backend_);
        session->SetLogonDatabase("BAZA");
        session->SetLogonUsername(user);
        session->SetLogonPassword(password);
        session->LogOn();
        return session;
    }

    static void execute(TOracleSession& session, const std::string& sql) {
        TOracleQuery q(session);
        q.SetSQL(sql);
        q.Execute();
    }
    void execute(const std::string& sql) { execute(*session_, sql); }

    // The first column of every row, as text.
    static Rows column(TOracleSession& session, const std::string& sql) {
        TOracleDataSet ds(session);
        ds.SetSQL(sql);
        ds.Open();
        Rows values;
        for (; !ds.Eof(); ds.Next()) {
            values.push_back(ds.Field(0).AsString());
        }
        return values;
    }
    Rows column(const std::string& sql) { return column(*session_, sql); }

    // The message of the error a statement raises, or "" when it runs.
    std::string errorOf(const std::string& sql) {
        try {
            execute(sql);
        } catch (const DatabaseError& e) {
            return e.what();
        }
        return {};
    }

    // A new id from getSequence, drawn by the block the transfers use.
    static std::int64_t nextId(TOracleSession& session, const std::string& schema,
                               const std::string& table) {
        TOracleDataSet ds(session);
        // The block assigns getSequence's result to the bind variable naslednji, which is read
        // back as an integer once the dataset has been opened.
        ds.SetSQL("begin :naslednji:=" + schema + ".getSequence('" + table + "'); end;");
        ds.DeclareVariable("naslednji", 3);
        ds.Open();
        return valueAsInteger(ds.GetVariable("naslednji"));
    }
    std::int64_t nextId(const std::string& table) { return nextId(*session_, "vork", table); }

    testing::TempDir dir_;
    std::shared_ptr<embedded::EmbeddedBackend> backend_;
    std::unique_ptr<TOracleSession> session_;
};

// VORK must list exactly these 31 tables, and the other schemas only the three shown. Every table
// starts empty, and creating the database again in the same directory is refused with ORA-01100.
TEST_F(StandInTest, EveryTableOfTheTransfersIsThereAndAnswers) {
    const Rows vork = column("select table_name from all_tables where owner='VORK' order by 1");
    EXPECT_EQ(vork, (Rows{"DEMO_ODDELEK_OSEBA", "DEMO_SIFRANT", "I_XML_X03", "KA000HED",
                          "KA007PAR",           "KA010RES",     "KA011NHC",  "KA023GRP",
                          "KA055HC0",           "KA055LAB",     "KA060AK0",  "KA061GRP",
                          "KA062NHC",           "KA062NHH",     "KA116PAL",  "KA900REP",
                          "KA901RAT",           "KA902RPR",     "KG000SS0",  "KR031ORG",
                          "PO011HC0",           "PO023GRP",     "PO055SHC",  "PO061GRP",
                          "PO061SPG",           "PO065HC0",     "PO116NHC",  "PR107PAR",
                          "PR170DK0",           "PR207EXT",     "PR908CXR"}));
    EXPECT_EQ(column("select owner||'.'||table_name from all_tables where owner<>'VORK' order "
                     "by 1"),
              (Rows{"OLMA_UTIL.OLMA_INSTALATIONS", "OLMA_UTIL.OLMA_ZUT", "PELKOR.PE001OSE"}));
    for (const std::string& table : vork) {
        EXPECT_EQ(column("select count(*) from vork." + table), Rows{"0"}) << table;
    }
    EXPECT_THAT([&] { createStandInDatabase(directory()); },
                ::testing::ThrowsMessage<DatabaseError>(StartsWith("ORA-01100")));
}

TEST_F(StandInTest, DictionaryReportsTheOracleTypesOfTheTables) {
    struct Case {
        const char* owner;
        const char* table;
        const char* column;
        const char* type;  // data_type data_length data_precision data_scale nullable
    };
    // Each type string lists data_type, data_length, data_precision, data_scale and nullable
    // joined by single spaces. A null precision or scale leaves nothing between its spaces, which
    // is why "VARCHAR2 10   N" has three spaces before the N.
    const Case cases[] = {
        {"VORK", "KA000HED", "SIFRA000", "VARCHAR2 10   N"},
        {"VORK", "KA000HED", "DOL__000", "NUMBER 22 4 0 Y"},
        {"VORK", "KG000SS0", "ID___000", "NUMBER 22 10 0 N"},
        {"VORK", "KG000SS0", "OPIS_000", "VARCHAR2 100   N"},
        {"VORK", "KA055LAB", "REFMI055", "NUMBER 22 12 4 Y"},
        {"VORK", "KA062NHH", "KOL1_062", "NUMBER 22 8 2 Y"},
        {"VORK", "KA061GRP", "STAT_061", "CHAR 1   Y"},
        {"VORK", "PR908CXR", "DATE_908", "DATE 7   Y"},
        {"VORK", "I_XML_X03", "XML__003", "CLOB 4000   Y"},
        {"VORK", "DEMO_SIFRANT", "CENA", "NUMBER 22 12 2 Y"},
        {"OLMA_UTIL", "OLMA_ZUT", "DATUMZUT", "DATE 7   N"},
        {"OLMA_UTIL", "OLMA_INSTALATIONS", "USER_VORK", "VARCHAR2 30   N"},
        {"PELKOR", "PE001OSE", "SIFRA001", "NUMBER 22 10 0 N"},
    };
    TOracleDataSet ds(*session_);
    ds.SetSQL(
        "select data_type||' '||data_length||' '||data_precision||' '||data_scale||' '||nullable "
        "from all_tab_columns where owner=:upor and table_name=:tabela and column_name=:kolona");
    ds.DeclareVariable("upor", 5);
    ds.DeclareVariable("tabela", 5);
    ds.DeclareVariable("kolona", 5);
    // The variables are declared once. For each case the dataset is closed, rebound and reopened.
    for (const Case& c : cases) {
        ds.Close();
        ds.SetVariable("upor", c.owner);
        ds.SetVariable("tabela", c.table);
        ds.SetVariable("kolona", c.column);
        ds.Open();
        ASSERT_FALSE(ds.Eof()) << c.table << "." << c.column;
        EXPECT_EQ(ds.Field(0).AsString(), c.type) << c.table << "." << c.column;
    }
    // Audit columns are everywhere the transfers stamp or compare them.
    EXPECT_EQ(column("select count(*) from all_tables t where owner='VORK' and not exists"
                     " (select 1 from all_tab_columns c where c.owner='VORK' and"
                     " c.table_name=t.table_name and c.column_name='USER_IPL')"),
              Rows{"0"});
}

// Traces the counter. It draws 1, then 2, and the table name is matched without regard to case.
// After a row with id 10 the next draw is 11, because a draw never falls below the highest id plus
// one. An insert that draws inside its own statement takes 12.
TEST_F(StandInTest, GetSequenceNeverGivesAnIdInUse) {
    const auto insertValue = [&](const std::string& id) {
        execute("insert into vork.kg000ss0 (id___000, sifra000, kljuc000, opis_000) values (" + id +
                ", 'Z01', 'K', 'opis')");
    };
    EXPECT_EQ(nextId("KG000SS0"), 1);
    EXPECT_EQ(nextId("kg000ss0"), 2);
    insertValue("10");  // an id of the row's own
    session_->Commit();
    EXPECT_EQ(nextId("KG000SS0"), 11);
    insertValue("vork.getSequence('KG000SS0')");
    EXPECT_EQ(column("select max(id___000) from vork.kg000ss0"), Rows{"12"});
    // The rollback undoes the counter's draws along with the row, so 11 is drawn again and the
    // committed insert takes 12.
    session_->Rollback();
    // The rollback took the draws of 11 and 12 with the row: both ids are free again.
    EXPECT_EQ(column("select max(id___000) from vork.kg000ss0"), Rows{"10"});
    EXPECT_EQ(nextId("KG000SS0"), 11);
    insertValue("vork.getSequence('KG000SS0')");
    session_->Commit();

    // The new logon replaces the old session. Ids 10 and 12 are on disk, so the next draw is 13,
    // and lowering the stored counter to 3 still gives 13.
    session_ = logOn("VORK", kVorkPassword);
    EXPECT_EQ(column("select id___000 from vork.kg000ss0 order by 1"), (Rows{"10", "12"}));
    EXPECT_EQ(nextId("KG000SS0"), 13);
    // A counter behind the table still gives the id after the highest one.
    execute("update vork.zut_sequence set next_value = 3 where name = 'KG000SS0'");
    EXPECT_EQ(nextId("KG000SS0"), 13);
    // Tables count apart; a table without rows starts at 1.
    EXPECT_EQ(nextId("KA061GRP"), 1);
    EXPECT_THAT(errorOf("begin :n := vork.getSequence('NIC'); end;"),
                StartsWith("ORA-00942: table or view does not exist (VORK.NIC)"));
}

// getSequence learns a table's key once per logon; a table made anew under the same name with
// another key is numbered by its new key.
TEST_F(StandInTest, GetSequenceFollowsATableMadeAnewInTheSameLogon) {
    execute("create table vork.zz_kljuc (k number(10) not null primary key)");
    execute("insert into vork.zz_kljuc (k) values (5)");
    // Row 5 makes the draws 6 and 7. After the table is made again with key n and a row of 50, the
    // next draw is 51. With only a text key, the counter simply goes on from 51 to 52.
    EXPECT_EQ(nextId("ZZ_KLJUC"), 6);
    EXPECT_EQ(nextId("ZZ_KLJUC"), 7);
    execute("drop table vork.zz_kljuc");
    execute("create table vork.zz_kljuc (n number(10) not null primary key)");
    execute("insert into vork.zz_kljuc (n) values (50)");
    EXPECT_EQ(nextId("ZZ_KLJUC"), 51);
    // Without a numeric key only the counter numbers it.
    execute("drop table vork.zz_kljuc");
    execute("create table vork.zz_kljuc (code varchar2(10) not null primary key)");
    execute("insert into vork.zz_kljuc (code) values ('900')");
    EXPECT_EQ(nextId("ZZ_KLJUC"), 52);
}

// The stamp of a row: its USER_IPL and the year of its DATUMIPL.
std::string stampOf(const std::string& table, const std::string& key, int id) {
    return "select user_ipl||' '||to_char(datumipl,'YYYY') from vork." + table + " where " + key +
           "=" + std::to_string(id);
}

// The code QAL is set once for this logon. For each audit trigger, a row is inserted with the
// stamp SRC 2000. While the trigger is enabled the row reads as QAL and the current year; once
// disabled, inserts and updates keep the stamp they supply; enabled again, an update is stamped
// once more. Disabling names the trigger with its schema and enabling without one, so both forms
// must work.
TEST_F(StandInTest, AuditTriggersStampWhileEnabledAndNotWhenDisabled) {
    execute("begin vork.pckLogParam.initParam('QAL'); end;");
    const std::string year = column("select to_char(sysdate,'YYYY') from dual").at(0);
    for (const AuditTrigger& trigger : auditTriggers()) {
        SCOPED_TRACE(trigger.name);
        const std::string table = trigger.table;
        // The trigger is found as the transfers find it.
        ASSERT_EQ(column("select trigger_name from dba_triggers where table_owner='VORK' and "
                         "table_name='" +
                         table + "'"),
                  Rows{trigger.name});
        // A row with every mandatory column: the key first, then the others.
        TOracleDataSet columns(*session_);
        columns.SetSQL(
            "select column_name, data_type from all_tab_columns where owner='VORK' and "
            "table_name='" +
            table + "' and nullable='N' order by column_id");
        columns.Open();
        // The first mandatory column by column_id is taken as the key. The loop then starts with
        // Next, so the key is not listed twice among the other mandatory columns, which get 7 when
        // numeric and 'X' otherwise.
        const std::string key = columns.FieldByName("column_name").AsString();
        std::string names;
        std::string values;
        for (columns.Next(); !columns.Eof(); columns.Next()) {
            names += columns.FieldByName("column_name").AsString() + ",";
            values += columns.FieldByName("data_type").AsString() == "NUMBER" ? "7," : "'X',";
        }
        const auto insert = [&](int id) {
            execute("insert into vork." + table + " (" + key + "," + names +
                    "datumipl,user_ipl) values (" + std::to_string(id) + "," + values +
                    "to_date('01.01.2000','DD.MM.YYYY'),'SRC')");
        };
        const auto update = [&](int id) {
            execute("update vork." + table +
                    " set datumipl=to_date('01.01.2001','DD.MM.YYYY'), user_ipl='UPD' where " +
                    key + "=" + std::to_string(id));
        };
        insert(1);
        EXPECT_EQ(column(stampOf(table, key, 1)), Rows{"QAL " + year});
        execute(std::string("alter trigger vork.") + trigger.name + " disable");
        insert(2);
        EXPECT_EQ(column(stampOf(table, key, 2)), Rows{"SRC 2000"});
        update(2);
        EXPECT_EQ(column(stampOf(table, key, 2)), Rows{"UPD 2001"});
        execute(std::string("alter trigger ") + trigger.name + " enable");
        update(2);
        EXPECT_EQ(column(stampOf(table, key, 2)), Rows{"QAL " + year});
        // Committing after each table ends the transaction, so every trigger starts from a
        // committed state.
        session_->Commit();
    }
}

// Recursive triggers are switched on so that the update trigger, which rewrites the row, could
// fire itself again. The update must still finish once, with the new description kept and USER_IPL
// stamped with the logon user VORK, since no code was set.
TEST_F(StandInTest, UpdateTriggerEndsItsOwnRecursion) {
    execute("PRAGMA recursive_triggers = ON");
    ASSERT_EQ(column("select recursive_triggers from pragma_recursive_triggers"), Rows{"1"});
    execute("insert into vork.ka061grp (sifra061, desc_061) values (1, 'Nega')");
    execute("update vork.ka061grp set desc_061='Nega 2', user_ipl='SRC' where sifra061=1");
    EXPECT_EQ(column("select desc_061||' '||user_ipl from vork.ka061grp"), Rows{"Nega 2 VORK"});
}

// getUser gives the logon user until initParam sets a code, and the code belongs only to the
// session that set it. Each new logon of VORK starts without a code, even after earlier logons set
// QAL.
TEST_F(StandInTest, LoggingUserCodeBelongsToItsLogon) {
    const std::string getUser = "select vork.pckLogParam.getUser from dual";
    EXPECT_EQ(column(getUser), Rows{"VORK"});  // without initParam, the logon user
    execute("begin vork.pckLogParam.initParam('QAL'); end;");
    EXPECT_EQ(column(getUser), Rows{"QAL"});
    auto other = logOn("PELKOR", kPelkorPassword);
    EXPECT_EQ(column(*other, getUser), Rows{"PELKOR"});
    execute(*other, "begin vork.pckLogParam.initParam('ABC'); end;");
    EXPECT_EQ(column(*other, getUser), Rows{"ABC"});
    EXPECT_EQ(column(getUser), Rows{"QAL"});
    // A new logon starts without a code, whatever the connections before it had.
    for (int i = 0; i < 3; ++i) {
        session_ = logOn("VORK", kVorkPassword);
        EXPECT_EQ(column(getUser), Rows{"VORK"});
        execute("begin vork.pckLogParam.initParam('QAL'); end;");
    }
}

// The segment starts OFFLINE, and each call records the state it was given. An unknown segment
// raises ORA-01534, and an unknown state raises ORA-02000 while leaving the last recorded state,
// ONLINE, in place.
TEST_F(StandInTest, ActivateLargeRbRecordsTheStateOfAKnownSegment) {
    const std::string status =
        "select status from olma_util.zut_rollback_segment where segment_name='LARGERB'";
    EXPECT_EQ(column(status), Rows{"OFFLINE"});
    for (const char* state : {"ONLINE", "OFFLINE", "ONLINE"}) {
        execute(std::string("begin\nolma_util.activateLARGERB('LARGERB','") + state + "');\nend;");
        EXPECT_EQ(column(status), Rows{state});
    }
    EXPECT_EQ(errorOf("begin\nolma_util.activateLARGERB('VELIKI','ONLINE');\nend;"),
              "ORA-01534: rollback segment 'VELIKI' doesn't exist");
    EXPECT_THAT(errorOf("begin\nolma_util.activateLARGERB('LARGERB','ON');\nend;"),
                StartsWith("ORA-02000"));
    EXPECT_EQ(column(status), Rows{"ONLINE"});
}

TEST_F(StandInTest, SecondInstallationHasItsOwnTablesSequencesAndTriggers) {
    session_.reset();  // the logon would not see the schemas added after it
    // The names are given in lower case, but the dictionary reports the schemas as VORK2 and
    // PELKOR2.
    addInstallation(directory(), "vork2", "g2", "pelkor2", "p2");
    session_ = logOn("VORK", kVorkPassword);
    EXPECT_EQ(column("select count(*) from all_tables where owner='VORK2'"),
              column("select count(*) from all_tables where owner='VORK'"));
    EXPECT_EQ(column("select table_name from all_tables where owner='PELKOR2'"), Rows{"PE001OSE"});

    auto second = logOn("VORK2", "g2");
    // The first installation's draws for KA061GRP are 1 and 2; the second installation's counter
    // for the same table starts apart from them at 1.
    EXPECT_EQ(nextId(*session_, "vork", "KA061GRP"), 1);
    EXPECT_EQ(nextId(*session_, "vork", "KA061GRP"), 2);
    // Writers of one embedded database take turns: the other logon writes once this one's
    // transaction has ended.
    session_->Commit();
    EXPECT_EQ(nextId(*second, "vork2", "KA061GRP"), 1);
    // The insert draws 2 in VORK2, and the enabled trigger stamps it with the logon user VORK2 in
    // place of SRC.
    execute(*second,
            "insert into vork2.ka061grp (sifra061, desc_061, user_ipl) values "
            "(vork2.getSequence('KA061GRP'), 'Druga', 'SRC')");
    second->Commit();
    EXPECT_EQ(column(*second, "select sifra061||' '||user_ipl from vork2.ka061grp"),
              Rows{"2 VORK2"});
    // Switching one installation's trigger leaves the other's on.
    execute(*second, "alter trigger vork2.btka061grp disable");
    execute(*second,
            "insert into vork2.ka061grp (sifra061, desc_061, user_ipl) values "
            "(3, 'Tretja', 'SRC')");
    second->Commit();
    execute(
        "insert into vork.ka061grp (sifra061, desc_061, user_ipl) values (3, 'Tretja', "
        "'SRC')");
    EXPECT_EQ(column(*second, "select user_ipl from vork2.ka061grp where sifra061=3"), Rows{"SRC"});
    EXPECT_EQ(column("select user_ipl from vork.ka061grp where sifra061=3"), Rows{"VORK"});
    EXPECT_EQ(column("select owner||' '||status from dba_triggers where trigger_name="
                     "'BTKA061GRP' order by owner"),
              (Rows{"VORK ENABLED", "VORK2 DISABLED"}));
}

}  // namespace
}  // namespace zut::db::standin

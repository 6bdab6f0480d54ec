/*
 * Runs the Oracle-style session, query and dataset classes against the embedded engine that
 * EngineTest builds. It checks logon through the alias file, how bound values are stored and read
 * back, Oracle functions, outer joins, CLOB locators, PL/SQL blocks calling routines registered on
 * the backend, sequences, triggers switched by ALTER TRIGGER, dictionary views, deleting through
 * an open dataset, transaction scope, and the ORA- codes of failures. Each test starts with a
 * fresh database and a session logged on as VORK. Routines must be registered before a logon for
 * blocks to find them.
 */
#include <gtest/gtest.h>

#include "db/embedded/sqlite_handle.h"
#include "db/lob_locator.h"
#include "engine_fixture.h"

namespace zut::db::embedded {
namespace {

using ::testing::StartsWith;

// A failed logon leaves the session disconnected. The alias list returns all three entries of the
// fixture's file in file order, 'baza' beside 'BAZA', so aliases are not merged by case.
TEST_F(EngineTest, LogonChecksUserPasswordAndAlias) {
    EXPECT_TRUE(session_->Connected());
    session_->SetLogonPassword("napacno");
    EXPECT_THAT([&] { session_->LogOn(); },
                ::testing::ThrowsMessage<DatabaseError>(StartsWith("ORA-01017")));
    EXPECT_FALSE(session_->Connected());
    // An alias the file lacks fails with ORA-12154 even though the password is right.
    session_->SetLogonDatabase("NIKJER");
    session_->SetLogonPassword("geslo1");
    EXPECT_THAT([&] { session_->LogOn(); },
                ::testing::ThrowsMessage<DatabaseError>(StartsWith("ORA-12154")));
    EXPECT_EQ(session_->AliasList(), (std::vector<std::string>{"BAZA", "DRUGA", "baza"}));
    logOn("pelkor", "geslo2");  // user names without regard to case
    EXPECT_TRUE(session_->Connected());
}

// Values bound as text are converted on the way in: '12.50' reads back as 12.5 and '-0,25' with a
// decimal comma as -0.25. A date bound without a time reads back without one, and an empty name or
// date is stored as NULL.
TEST_F(EngineTest, ValuesReadAsTheProgramExpectsThem) {
    execute(
        "create table vork.t (id number(10) primary key, cena number(10,2), naziv varchar2(60), "
        "datum date)");
    TOracleQuery insert(*session_);
    insert.SetSQL(
        "insert into vork.t (id, cena, naziv, datum) values (:ID, :cena, :Naziv, :datum)");
    // Declared names differ in case from the SQL's placeholders (:ID against id, :cena against
    // CENA), so binding ignores case.
    insert.DeclareVariable("id", 3);
    insert.DeclareVariable("CENA", 4);
    insert.DeclareVariable("naziv", 5);
    insert.DeclareVariable("datum", 12);
    struct Row {
        int id;
        const char* cena;
        const char* naziv;
        const char* datum;
    };
    const Row rows[] = {{1, "12.50", "Čistilo", "15.03.2024 13:45:10"},
                        {2, "3", "", "15.03.2024"},
                        {3, "-0,25", "Žarnica", ""}};
    for (const Row& r : rows) {
        insert.SetVariable("id", r.id);
        insert.SetVariable("cena", r.cena);
        insert.SetVariable("naziv", r.naziv);
        insert.SetVariable("datum", r.datum);
        insert.Execute();
        EXPECT_EQ(insert.RowsProcessed(), 1);
    }
    session_->Commit();
    TOracleDataSet ds(*session_);
    ds.SetSQL("select * from vork.t order by id");
    ds.Open();
    const char* expected[][3] = {{"12.5", "Čistilo", "15.03.2024 13:45:10"},
                                 {"3", "", "15.03.2024"},
                                 {"-0.25", "Žarnica", ""}};
    for (const auto& e : expected) {
        ASSERT_FALSE(ds.Eof());
        EXPECT_EQ(ds.FieldByName("cena").AsString(), e[0]);
        EXPECT_EQ(ds.FieldByName("NAZIV").AsString(), e[1]);
        EXPECT_EQ(ds.FieldByName("Datum").AsString(), e[2]);
        ds.Next();
    }
    EXPECT_TRUE(ds.Eof());
    // An unknown field name throws ORA-00904 rather than giving an empty field.
    EXPECT_THAT([&] { ds.FieldByName("nic"); },
                ::testing::ThrowsMessage<DatabaseError>(StartsWith("ORA-00904")));
    // The empty string was stored as NULL.
    EXPECT_EQ(column("select id from vork.t where naziv is null"), (std::vector<std::string>{"2"}));
    // Because '' is stored as NULL, comparing with it matches no row, as in Oracle.
    EXPECT_EQ(column("select count(*) from vork.t where naziv = ''"),
              (std::vector<std::string>{"0"}));
    TOracleDataSet nulls(*session_);
    nulls.SetSQL("select datum, cena from vork.t where id = 3");
    nulls.Open();
    EXPECT_TRUE(nulls.FieldByName("datum").IsNull());
    // AsInteger gives 0 for NULL and truncates toward zero, so -0.25 also gives 0.
    EXPECT_EQ(nulls.FieldByName("datum").AsInteger(), 0);
    EXPECT_EQ(nulls.FieldByName("cena").AsInteger(), 0);  // -0.25 truncated
}

// An empty result still reports its columns, with the name upper-cased.
TEST_F(EngineTest, EmptyResultIsAtItsEndAtOnce) {
    execute("create table vork.t (id number(10))");
    TOracleDataSet ds(*session_);
    ds.SetSQL("select * from vork.t");
    ds.Open();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldCount(), 1);
    EXPECT_EQ(ds.FieldName(0), "ID");
}

TEST_F(EngineTest, OracleFunctionsAndConcatenationBehaveAsInOracle) {
    execute("create table vork.g (code_061 varchar2(10))");
    execute("insert into vork.g values ('A')");
    execute("insert into vork.g values (null)");
    // '||' treats NULL as empty text instead of making the whole result NULL, so the NULL row
    // sorts first as ','.
    EXPECT_EQ(column("select code_061||',' from vork.g order by code_061"),
              (std::vector<std::string>{",", "A,"}));
    // As in Oracle, a NULL code gives "," and so is found in any list: callers add "is not null".
    EXPECT_EQ(column("select count(*) from vork.g where instr('A,B,' ,code_061||',')>0"),
              (std::vector<std::string>{"2"}));
    EXPECT_EQ(column("select count(*) from vork.g where code_061 is not null and instr('A,B,' "
                     ",code_061||',')>0"),
              (std::vector<std::string>{"1"}));
    // TO_DATE takes text without the mask's dots, and TO_CHAR writes it back with them.
    EXPECT_EQ(column("select to_char(to_date('05032021 13:45:10','DD.MM.YYYY "
                     "HH24:MI:SS'),'DD.MM.YYYY HH24:MI:SS') "
                     "from dual"),
              (std::vector<std::string>{"05.03.2021 13:45:10"}));
    // A DATE at midnight reads back as text without its time.
    EXPECT_EQ(column("select to_date('05.03.2021','DD.MM.YYYY') d from dual"),
              (std::vector<std::string>{"05.03.2021"}));
    TOracleDataSet now(*session_);
    // Trailing blanks after dual are accepted; the year check only shows that SYSDATE went through
    // to_char and to_date to a real date.
    now.SetSQL(
        "select to_date(to_char(sysdate,'DD.MM.YYYY HH24:MI'),'DD.MM.YYYY HH24:MI') datum from "
        "dual  ");
    now.Open();
    EXPECT_GT(now.FieldByName("datum").AsDateTime().year, 2000);
    // A column alias written straight after ')' without a blank is accepted.
    EXPECT_EQ(column("select max(code_061)zadnja from vork.g"), (std::vector<std::string>{"A"}));
}

// The (+) on odd.sifra031 makes org the optional side. P2's 99 has no match and P3's NULL matches
// nothing, yet both rows stay, with an empty code_031.
TEST_F(EngineTest, OuterJoinKeepsRowsWithoutAMatch) {
    execute(
        "create table vork.pal (sifra116 number(10), code_116 varchar2(10), sifra031 number(10))");
    execute("create table vork.org (sifra031 number(10), code_031 varchar2(10))");
    execute("insert into vork.pal values (1, 'P1', 10)");
    execute("insert into vork.pal values (2, 'P2', 99)");
    execute("insert into vork.pal values (3, 'P3', null)");
    execute("insert into vork.org values (10, 'ODD10')");
    TOracleDataSet ds(*session_);
    ds.SetSQL(
        "select pal.*,odd.code_031 from vork.pal pal,vork.org odd\n"
        "  where instr('P1,P2,P3,' ,code_116||',')>0\n"
        "   and odd.sifra031(+)=pal.sifra031 ");
    ds.Open();
    std::vector<std::string> rows;
    for (; !ds.Eof(); ds.Next()) {
        rows.push_back(ds.FieldByName("code_116").AsString() + ":" +
                       ds.FieldByName("code_031").AsString());
    }
    // Sorted because the join fixes no row order.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"P1:ODD10", "P2:", "P3:"}));
}

// The insert returns the new CLOB into a locator bound as a complex variable. Writing to that
// locator after Execute fills the row, and the text of over 100,000 characters, with non-ASCII
// letters, reads back whole after the commit.
TEST_F(EngineTest, ClobLocatorReceivesTheWholeText) {
    execute("create table vork.i_xml_x03 (sifrax03 number(10), xml__003 clob)");
    const std::string xml = "<analiza naziv=\"čšž\">" + std::string(100000, 'x') + "</analiza>";
    TOracleQuery insert(*session_);
    insert.SetSQL(
        "insert into vork.i_xml_x03 (sifrax03, xml__003) values (:s, empty_clob()) "
        "returning XML__003 into :XML__003");
    insert.DeclareVariable("s", 3);
    insert.DeclareVariable("XML__003", 112);
    auto locator = std::make_shared<TLOBLocator>(*session_, 112);
    insert.SetComplexVariable("XML__003", locator);
    insert.SetVariable("s", 7);
    insert.Execute();
    locator->Write(xml);
    session_->Commit();
    EXPECT_EQ(column("select xml__003 from vork.i_xml_x03 where sifrax03 = 7"),
              (std::vector<std::string>{xml}));
}

// Each registered routine receives a schema and its arguments. GETSEQUENCE returns 41 plus the
// calls so far, so the two blocks expect 42 and then 43.
TEST_F(EngineTest, BlocksAssignVariablesAndCallProcedures) {
    std::vector<std::string> calls;
    backend_->routines().add("GETSEQUENCE", [&](const RoutineCall& call) -> Value {
        calls.push_back(call.schema + ".GETSEQUENCE(" +
                        std::get<std::string>(call.arguments.at(0)) + ")");
        return std::int64_t{41 + static_cast<std::int64_t>(calls.size())};
    });
    backend_->routines().add("PCKLOGPARAM.INITPARAM", [&](const RoutineCall& call) -> Value {
        calls.push_back(call.schema + ".INITPARAM(" + std::get<std::string>(call.arguments.at(0)) +
                        ")");
        return std::monostate{};
    });
    logOn("VORK", "geslo1");  // routines are looked up when a text is first translated
    TOracleDataSet ds(*session_);
    // The second block has no blanks around ':=' or before END and is upper-cased, yet is read the
    // same way.
    for (const char* block : {"begin :naslednji:=vork.getSequence('KA000HED'); end;",
                              "BEGIN:NASLEDNJI:=   VORK.GETSEQUENCE('KA000HED');END;"}) {
        // Close and DeleteVariables clear the previous block and its bind before the next text is
        // set.
        ds.Close();
        ds.DeleteVariables();
        ds.SetSQL(block);
        ds.DeclareVariable("naslednji", 3);
        ds.Open();
        EXPECT_EQ(valueAsInteger(ds.GetVariable("NASLEDNJI")),
                  41 + static_cast<std::int64_t>(calls.size()));
    }
    ds.Close();
    ds.DeleteVariables();
    ds.SetSQL("begin \n vork.pckLogParam.initParam('QAL'); \nend; ");
    ds.Open();
    // call.schema is VORK for every call, and the package-qualified name matches the routine
    // registered as PCKLOGPARAM.INITPARAM.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"VORK.GETSEQUENCE(KA000HED)", "VORK.GETSEQUENCE(KA000HED)",
                                        "VORK.INITPARAM(QAL)"}));
}

// Oracle's own packages live in SYS, which no logon attaches: a routine registered under its
// whole path is found there, and PL/SQL's FALSE reaches it as 0.
TEST_F(EngineTest, BlocksCallRoutinesOfAFixedSchema) {
    // addFixed registers the routine under its whole path. The call arrives with schema SYS, and
    // the bound id, the literals and false all reach it as int64.
    std::vector<std::string> calls;
    backend_->routines().addFixed("SYS.DBMS_LOCK.REQUEST", [&](const RoutineCall& call) -> Value {
        std::string text = call.schema + ".REQUEST";
        for (const Value& argument : call.arguments) {
            text += " " + std::to_string(std::get<std::int64_t>(argument));
        }
        calls.push_back(text);
        return std::int64_t{4};
    });
    logOn("VORK", "geslo1");
    TOracleDataSet ds(*session_);
    ds.SetSQL("begin :status := sys.dbms_lock.request(:id, 6, 0, false); end;");
    ds.DeclareVariable("status", 3);
    ds.DeclareVariable("id", 3);
    ds.SetVariable("id", 17);
    ds.Open();
    EXPECT_EQ(valueAsInteger(ds.GetVariable("STATUS")), 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"SYS.REQUEST 17 6 0 0"}));
    // The same routine reached through VORK, or an unregistered routine of SYS, is unknown and
    // fails with ORA-06550.
    for (const char* unknown : {"begin vork.dbms_lock.request(1, 6, 0, false); end;",
                                "begin sys.dbms_lock.release(1); end;"}) {
        EXPECT_THAT(errorOf(unknown), StartsWith("ORA-06550")) << unknown;
    }
}

// The sequence starts at 100 and rises by one per nextval. Unqualified, it is found in the logon
// schema, and an unknown sequence gives ORA-02289.
TEST_F(EngineTest, SequencesCountInTheirSchema) {
    execute("create sequence vork.sek start with 100");
    EXPECT_EQ(column("select vork.sek.nextval naslednji from dual"),
              (std::vector<std::string>{"100"}));
    EXPECT_EQ(column("select sek.nextval from dual"), (std::vector<std::string>{"101"}));
    EXPECT_THAT(errorOf("select vork.nic.nextval from dual"), StartsWith("ORA-02289"));
}

TEST_F(EngineTest, AlterTriggerSwitchesTheTriggersEffect) {
    execute("create table vork.t (id number(10), stamp varchar2(10))");
    // The trigger's WHEN reads this row's enabled flag, so the row must exist before the trigger
    // can fire.
    execute("insert into vork.zut_trigger (name, table_name, enabled) values ('BTT', 'T', 1)");
    execute(
        "create trigger vork.btt after insert on t when (select enabled from zut_trigger where "
        "name='BTT') "
        "begin update t set stamp = 'ZIG' where rowid = new.rowid; end");
    execute("insert into vork.t (id) values (1)");
    // The trigger is named bare here and qualified in another case when enabled again, and both
    // forms find it; only the row inserted while disabled misses its stamp.
    execute("ALTER TRIGGER btt DISABLE");
    execute("insert into vork.t (id) values (2)");
    execute("alter trigger VORK.BTT enable");
    execute("insert into vork.t (id) values (3)");
    EXPECT_EQ(column("select id||':'||stamp from vork.t order by id"),
              (std::vector<std::string>{"1:ZIG", "2:", "3:ZIG"}));
    EXPECT_EQ(column("select trigger_name||' '||status from dba_triggers where table_owner='VORK' "
                     "and table_name='T'"),
              (std::vector<std::string>{"BTT ENABLED"}));
    EXPECT_THAT(errorOf("alter trigger nic disable"), StartsWith("ORA-04080"));
}

// all_tab_columns reports columns as Oracle would. NUMBER has length 22, with precision and scale
// only where declared: number(6) has scale 0, and integer has an empty precision with scale 0.
// DATE has length 7, CLOB 4000, and VARCHAR2 and CHAR their declared length. Missing values print
// as empty text.
TEST_F(EngineTest, DictionaryShowsOracleTypeMetadata) {
    execute(
        "create table vork.tipi (a number(10,2), b number(6) not null, c number, d integer, e date,"
        " f varchar2(60), g varchar2(300), h clob, i char(1))");
    TOracleDataSet ds(*session_);
    ds.SetSQL(
        "select * from all_tab_columns where owner=:upor and table_name=:tabela\norder by "
        "column_id");
    // The variables are declared in the opposite order and in a different case from SetVariable,
    // so binding goes by name.
    ds.DeclareVariable("TABELA", 5);
    ds.DeclareVariable("UPOR", 5);
    ds.SetVariable("tabela", "TIPI");
    ds.SetVariable("upor", "VORK");
    ds.Open();
    std::vector<std::string> rows;
    for (; !ds.Eof(); ds.Next()) {
        rows.push_back(ds.FieldByName("column_name").AsString() + " " +
                       ds.FieldByName("data_type").AsString() + " " +
                       ds.FieldByName("data_length").AsString() + " " +
                       ds.FieldByName("data_precision").AsString() + " " +
                       ds.FieldByName("data_scale").AsString() + " " +
                       ds.FieldByName("nullable").AsString() + " " +
                       ds.FieldByName("column_id").AsString());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "A NUMBER 22 10 2 Y 1", "B NUMBER 22 6 0 N 2", "C NUMBER 22   Y 3",
                        "D NUMBER 22  0 Y 4", "E DATE 7   Y 5", "F VARCHAR2 60   Y 6",
                        "G VARCHAR2 300   Y 7", "H CLOB 4000   Y 8", "I CHAR 1   Y 9"}));
    // Users are listed in creation order, and all_tables lists VORK.TIPI alone.
    EXPECT_EQ(column("select username from all_users order by user_id"),
              (std::vector<std::string>{"VORK", "PELKOR", "OLMA_UTIL"}));
    EXPECT_EQ(column("select owner||'.'||table_name from all_tables"),
              (std::vector<std::string>{"VORK.TIPI"}));
}

// The dataset is opened FOR UPDATE with the rowid selected. Delete removes the current row and
// moves to the next, so after one Next the two deletes remove idpo 2 and 3.
TEST_F(EngineTest, DeletingTheCurrentRowMovesToTheNext) {
    execute("create table vork.po (sifra061 number(10), idpo number(10))");
    for (int i = 1; i <= 4; ++i) {
        execute("insert into vork.po values (1, " + std::to_string(i) + ")");
    }
    TOracleDataSet ds(*session_);
    ds.SetSQL("select grp.rowid,grp.idpo from vork.po grp where sifra061=1 for update");
    ds.Open();
    ds.Next();
    ds.Delete();  // idpo 2
    EXPECT_EQ(ds.FieldByName("idpo").AsString(), "3");
    ds.Delete();  // idpo 3
    ds.Close();
    session_->Commit();
    EXPECT_EQ(column("select idpo from vork.po order by idpo"),
              (std::vector<std::string>{"1", "4"}));
}

// Rollback discards the uncommitted insert. A dataset opened before Commit keeps its current row
// afterwards. Work left pending at LogOff survives a new logon.
TEST_F(EngineTest, OneTransactionPerLogonUntilCommitOrRollback) {
    execute("create table vork.t (id number(10))");
    execute("insert into vork.t values (1)");
    session_->Rollback();
    EXPECT_TRUE(column("select id from vork.t").empty());
    execute("insert into vork.t values (2)");
    TOracleDataSet open(*session_);  // a dataset stays open across the commit
    open.SetSQL("select id from vork.t");
    open.Open();
    session_->Commit();
    EXPECT_EQ(open.Field(0).AsString(), "2");
    open.Close();
    execute("insert into vork.t values (3)");
    session_->LogOff();  // a normal logoff keeps the work, as Oracle's client does
    logOn("VORK", "geslo1");
    EXPECT_EQ(column("select id from vork.t order by id"), (std::vector<std::string>{"2", "3"}));
}

// CREATE USER makes a schema that VORK can fill. After logging on as VORK2, a bare table name is
// found in that schema. Creating VORK again, even in lower case, gives ORA-01920.
TEST_F(EngineTest, UsersCreatedBySqlGetASchemaAndCanLogOn) {
    execute("create user VORK2 identified by Geslo");
    execute("create table vork2.t (id number(10))");
    execute("insert into vork2.t values (5)");
    session_->Commit();
    logOn("VORK2", "Geslo");
    EXPECT_EQ(column("select id from t"),
              (std::vector<std::string>{"5"}));  // the logon's schema first
    EXPECT_THAT(errorOf("create user vork identified by x"), StartsWith("ORA-01920"));
}

TEST_F(EngineTest, ErrorsCarryOracleCodes) {
    execute("create table vork.t (id number(10) primary key, naziv varchar2(10) not null)");
    execute("insert into vork.t values (1, 'a')");
    struct Case {
        const char* sql;
        const char* code;
    };
    // Each failure carries its Oracle code: an unknown table or column, a duplicate key, NULL or
    // '' into a NOT NULL column, a misspelt keyword, and a bad month in TO_DATE.
    const Case cases[] = {
        {"select * from vork.nic", "ORA-00942"},
        {"insert into vork.t values (1, 'b')", "ORA-00001"},
        {"insert into vork.t (id) values (2)", "ORA-01400"},
        {"insert into vork.t (id, naziv) values (3, '')", "ORA-01400"},
        {"select nic from vork.t", "ORA-00904"},
        {"selec * from vork.t", "ORA-00900"},
        {"select to_date('15.13.2020','DD.MM.YYYY') from dual", "ORA-01843"},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            // The dataset is made inside the try, so an error from SetSQL or Open is caught. If
            // nothing throws, message stays empty and fails the StartsWith check.
            TOracleDataSet ds(*session_);
            ds.SetSQL(c.sql);
            ds.Open();
        } catch (const DatabaseError& e) {
            message = e.what();
        }
        EXPECT_THAT(message, StartsWith(c.code)) << c.sql;
    }
    TOracleQuery unbound(*session_);
    unbound.SetSQL("insert into vork.t values (:a, :b)");
    // Only :a is declared, so :b is unbound when the statement executes, and the insert fails with
    // ORA-01008.
    unbound.DeclareVariable("a", 3);
    EXPECT_THAT([&] { unbound.Execute(); },
                ::testing::ThrowsMessage<DatabaseError>(StartsWith("ORA-01008")));
}

// oracleMessage puts an Oracle code and wording in front of the SQLite text, which stays in
// parentheses. Both codes are among those endsTheRun treats as ending a run.
TEST(OracleMessage, AFullOrFailingDiskIsADatabaseErrorThatSaysSo) {
    // SQLITE_FULL and SQLITE_IOERR, as sqlite3_errmsg words them.
    EXPECT_EQ(oracleMessage("database or disk is full"),
              "ORA-01653: unable to extend table (database or disk is full)");
    EXPECT_EQ(oracleMessage("disk I/O error"),
              "ORA-01114: IO error writing block to file (disk I/O error)");
}

}  // namespace
}  // namespace zut::db::embedded

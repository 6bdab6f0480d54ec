// The backend over the Oracle client library, through the session layer as the transfers use
// it, against the stand-in client library: logons and their errors, values both ways, CLOBs
// through locators, blocks, open datasets, deleting by ROWID, the run lock, and the round trips
// a row costs.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "db/client/client_backend.h"
#include "db/database_error.h"
#include "db/lob_locator.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"
#include "db/stand-in/stand_in.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace zut::db {
namespace {

class OracleClientBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::createStandInDatabase(dir_.file("BAZA"));
        testing::writeBytes(dir_.file("STAND_IN.INI"), "BAZA = " + dir_.file("BAZA") + "\r\n");
        ::setenv("ZUT_STAND_IN_DATABASES", dir_.file("STAND_IN.INI").c_str(), 1);
        ::unsetenv("ZUT_OCI_LIBRARY");
        writeAliases(ZUT_OCI_STAND_IN_LIBRARY);
        // The table is created through an ordinary logon and committed, so a logon that fails
        // makes every test fail in SetUp.
        auto session = logOn();
        run(*session, "create table vork.oci_vrednosti (id number(10) not null primary key, "
                      "ime varchar2(30), cena number(13,2), datum date, opis clob)");
    }

    void writeAliases(const std::string& clientLibrary) {
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"),
                            "ORACLE_CLIENT = " + clientLibrary +
                                "\r\nBAZA = oracle:BAZA\r\n"
                                "STORITEV = oracle://localhost:1521/BAZA\r\n"
                                "NEZNANA = oracle:NEZNANA\r\n"
                                "NESTORITEV = oracle://localhost:1521/NEZNANA\r\n");
    }

    // The alias file is read again for each session, so a rewritten file takes effect for the next
    // logon.
    std::unique_ptr<TOracleSession> logOn(const std::string& alias = "BAZA",
                                          const std::string& password = standin::kVorkPassword) {
        auto session = std::make_unique<TOracleSession>(
            client::clientBackend(AliasFile::read(dir_.file("ZUT_ALIASES.INI"))));
        session->SetLogonDatabase(alias);
        session->SetLogonUsername("VORK");
        session->SetLogonPassword(password);
        session->LogOn();
        return session;
    }

    // Each statement is committed at once, so later datasets and other sessions see it.
    static void run(TOracleSession& session, const std::string& sql) {
        TOracleQuery query(session);
        query.SetSQL(sql);
        query.Execute();
        session.Commit();
    }

    static std::uint64_t roundTrips(const char* kind) {
        // RTLD_NOLOAD finds the library only if it is already loaded and never loads a second
        // copy, so the counter read is the one the backend's calls fed. dlclose then drops only
        // the reference taken here.
        void* library = dlopen(ZUT_OCI_STAND_IN_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr) {
            ADD_FAILURE() << "the stand-in client library is not loaded";
            return 0;
        }
        using Counter = std::uint64_t (*)(const char*);
        // A missing symbol reads as zero round trips, which fails the count expectations instead
        // of crashing.
        auto counter = reinterpret_cast<Counter>(dlsym(library, "ZutStandInRoundTrips"));
        const std::uint64_t count = counter == nullptr ? 0 : counter(kind);
        dlclose(library);
        return count;
    }

    static void resetRoundTrips() {
        void* library = dlopen(ZUT_OCI_STAND_IN_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        // A fatal assertion here leaves only this helper; the calling test goes on.
        ASSERT_NE(library, nullptr);
        using Reset = void (*)();
        reinterpret_cast<Reset>(dlsym(library, "ZutStandInResetRoundTrips"))();
        dlclose(library);
    }

    testing::TempDir dir_;
};

TEST_F(OracleClientBackend, ALogonByTnsNameOrByServiceReachesTheDatabase) {
    // The same query must work whether the alias is resolved by name or by service.
    for (const char* alias : {"BAZA", "STORITEV"}) {
        auto session = logOn(alias);
        TOracleDataSet rows(*session);
        rows.SetSQL("select count(*) from vork.oci_vrednosti");
        rows.Open();
        EXPECT_EQ(rows.Field(0).AsString(), "0") << alias;
    }
}

struct LogonFailure {
    const char* alias;
    const char* password;
    const char* message;  // the beginning of the error's text
};

TEST_F(OracleClientBackend, AFailedLogonGivesTheServersMessageAndLeavesNoLogon) {
    // The cases are a wrong password, an unlisted database by name, an unlisted service, and an
    // alias absent from the alias file altogether.
    for (const LogonFailure& failure :
         {LogonFailure{"BAZA", "napačno", "ORA-01017"}, LogonFailure{"NEZNANA", "x", "ORA-12154"},
          LogonFailure{"NESTORITEV", "x", "ORA-12514"}, LogonFailure{"NIMA", "x", "ORA-12154"}}) {
        TOracleSession session(
            client::clientBackend(AliasFile::read(dir_.file("ZUT_ALIASES.INI"))));
        session.SetLogonDatabase(failure.alias);
        session.SetLogonUsername("VORK");
        session.SetLogonPassword(failure.password);
        try {
            session.LogOn();
            ADD_FAILURE() << failure.alias << " logged on";
        } catch (const DatabaseError& error) {
            // rfind from position 0 can match only at the start, so this checks that the message
            // begins with the expected code.
            EXPECT_EQ(std::string(error.what()).rfind(failure.message, 0), 0u)
                << failure.alias << ": " << error.what();
        }
        // A failed logon must leave the session disconnected, not half logged on.
        EXPECT_FALSE(session.Connected()) << failure.alias;
    }
}

TEST_F(OracleClientBackend, WithoutTheClientLibraryTheLogonSaysWhereItLooked) {
    // In a process of its own: this one has the stand-in loaded, which the system's loader would
    // give for the bare name too.
    writeAliases(dir_.file("nima/libclntsh.so"));
    testing::writeBytes(dir_.file("MONITOR.INI"), "");
    const testing::ProgramRun run = testing::runProgram(
        {ZUT_BIN_DIR "/zut-tool", "sql", "--ini", dir_.file("MONITOR.INI"), "BAZA", "VORK",
         standin::kVorkPassword, "select 1 from dual"},
        true);
    // The tool must exit with 1, and its output must name both the library and the full path it
    // tried.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Knjižnice odjemalca Oracle (libclntsh.so) ni mogoče naložiti"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(dir_.file("nima/libclntsh.so") + ": "), std::string::npos)
        << run.output;
}

TEST_F(OracleClientBackend, ValuesGoAndComeBackAsTheEmbeddedEngineGivesThem) {
    auto session = logOn();
    TOracleQuery insert(*session);
    insert.SetSQL("insert into vork.oci_vrednosti (id, ime, cena, datum) values "
                  "(:id, :ime, :cena, :datum)");
    insert.DeclareVariable("id", 3);
    insert.DeclareVariable("ime", 5);
    insert.DeclareVariable("cena", 4);
    insert.DeclareVariable("datum", 12);
    insert.DeclareVariable("odvec", 5);  // declared, not in the text: the server never sees it
    // Binding a date with non-zero hours, minutes and seconds checks that the time of day
    // survives, not only the day.
    const DateTime date{2026, 12, 13, 10, 20, 30};
    insert.SetVariable("id", std::int64_t{1});
    insert.SetVariable("ime", std::string("Čaša žganja"));
    insert.SetVariable("cena", 12.5);
    insert.SetVariable("datum", date);
    insert.Execute();
    EXPECT_EQ(insert.RowsProcessed(), 1);
    insert.SetVariable("id", std::int64_t{2});
    // An empty string is bound here and must read back as NULL below.
    insert.SetVariable("ime", std::string());
    insert.SetVariable("cena", Value{});
    insert.SetVariable("datum", Value{});
    insert.Execute();
    session->Commit();

    TOracleDataSet rows(*session);
    rows.SetSQL("select id, ime, cena, datum, cena * 2 dvojna, rowid from vork.oci_vrednosti "
                "order by id");
    rows.Open();
    ASSERT_FALSE(rows.Eof());
    EXPECT_EQ(rows.FieldByName("ID").AsInteger(), 1);
    EXPECT_EQ(rows.FieldByName("IME").AsString(), "Čaša žganja");
    // 12.5 comes back as text without trailing zeros, even though the column has two decimals, and
    // the doubled value reads as the integer 25.
    EXPECT_EQ(rows.FieldByName("CENA").AsString(), "12.5");
    EXPECT_EQ(rows.FieldByName("DVOJNA").AsInteger(), 25);
    EXPECT_EQ(rows.FieldByName("DATUM").AsDateTime(), date);
    rows.Next();
    ASSERT_FALSE(rows.Eof());
    EXPECT_TRUE(rows.FieldByName("IME").IsNull());
    EXPECT_TRUE(rows.FieldByName("CENA").IsNull());
    EXPECT_TRUE(rows.FieldByName("DATUM").IsNull());
    // Deleting by the ROWID the query selected.
    rows.Delete();
    rows.Close();
    session->Commit();
    TOracleDataSet left(*session);
    left.SetSQL("select count(*) from vork.oci_vrednosti");
    left.Open();
    // Only row 1 remains after row 2 was deleted through its ROWID and the deletion committed.
    EXPECT_EQ(left.Field(0).AsInteger(), 1);
}

TEST_F(OracleClientBackend, AClobIsWrittenThroughItsLocatorAndReadBackWhole) {
    // Longer than one piece of a read, with characters of two and three bytes across the
    // pieces' borders.
    std::string text;
    // The loop stops at the first length of 200000 bytes or more.
    while (text.size() < 200000) {
        text += "Šifra č€ ";
    }
    auto session = logOn();
    // One locator serves both executes. Each Write after an Execute must land in the row that
    // execute just inserted, which the readback checks.
    auto locator = std::make_shared<TLOBLocator>(*session, 112);
    TOracleQuery insert(*session);
    insert.SetSQL("insert into vork.oci_vrednosti (id, opis) values (:id, empty_clob()) "
                  "returning opis into :opis");
    insert.DeclareVariable("id", 3);
    insert.DeclareVariable("opis", 112);
    insert.SetComplexVariable("opis", locator);
    for (std::int64_t id : {1, 2}) {
        insert.SetVariable("id", id);
        insert.Execute();
        locator->Write(id == 1 ? text : std::string("kratko"));
    }
    session->Commit();
    TOracleDataSet rows(*session);
    rows.SetSQL("select opis from vork.oci_vrednosti order by id");
    rows.Open();
    EXPECT_EQ(rows.Field(0).AsString(), text);
    rows.Next();
    EXPECT_EQ(rows.Field(0).AsString(), "kratko");
}

TEST_F(OracleClientBackend, ABlockSetsItsOutputVariables) {
    auto session = logOn();
    TOracleDataSet block(*session);
    block.SetSQL("begin :naslednji := vork.getSequence('KA000HED'); end;");
    block.DeclareVariable("naslednji", 3);
    block.Open();
    const Value first = block.GetVariable("naslednji");
    // The output variable must come back as an integer rather than as text.
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(first));
    EXPECT_GT(std::get<std::int64_t>(first), 0);
}

TEST_F(OracleClientBackend, ADatasetStaysOpenWhileTheSameTextRunsAgainAndAfterCommits) {
    auto session = logOn();
    for (int id = 1; id <= 3; ++id) {
        run(*session, "insert into vork.oci_vrednosti (id, ime) values (" + std::to_string(id) +
                          ", 'ime " + std::to_string(id) + "')");
    }
    // Outer and inner datasets share both the text and the bind name, so their open cursors must
    // stay apart even though the statements match.
    const std::string sql = "select id from vork.oci_vrednosti where id >= :od order by id";
    TOracleDataSet outer(*session);
    outer.SetSQL(sql);
    outer.DeclareVariable("od", 3);
    outer.SetVariable("od", std::int64_t{1});
    outer.Open();
    std::string seen;
    for (; !outer.Eof(); outer.Next()) {
        TOracleDataSet inner(*session);
        inner.SetSQL(sql);
        inner.DeclareVariable("od", 3);
        inner.SetVariable("od", outer.Field(0).AsInteger());
        inner.Open();
        for (; !inner.Eof(); inner.Next()) {
            seen += inner.Field(0).AsString();
        }
        seen += "|";
        // A write and commit in the middle of the outer fetch; the outer dataset must still give
        // its remaining rows.
        run(*session, "update vork.oci_vrednosti set cena = 1");
    }
    // Outer rows 1, 2 and 3 each start the inner query at that id: 1 gives 123, 2 gives 23 and 3
    // gives 3.
    EXPECT_EQ(seen, "123|23|3|");
}

TEST_F(OracleClientBackend, ARowCostsOneRoundTripPerStatement) {
    // The rhythm of an import: the existence query with its first row prefetched, one write,
    // one commit.
    auto session = logOn();
    TOracleDataSet exists(*session);
    // A short CLOB comes with its row.
    exists.SetSQL("select id, ime, opis from vork.oci_vrednosti where id = :id");
    exists.DeclareVariable("id", 3);
    TOracleQuery insert(*session);
    insert.SetSQL("insert into vork.oci_vrednosti (id, ime) values (:id, :ime)");
    insert.DeclareVariable("id", 3);
    insert.DeclareVariable("ime", 5);
    TOracleQuery update(*session);
    update.SetSQL("update vork.oci_vrednosti set ime = :ime where id = :id");
    update.DeclareVariable("id", 3);
    update.DeclareVariable("ime", 5);
    // Only id 1 exists beforehand, so the first pass updates and the other 49 passes insert.
    run(*session, "insert into vork.oci_vrednosti (id, ime, opis) values (1, 'prva', 'opis')");
    // Counting starts here, so the logon and setup round trips are left out.
    resetRoundTrips();
    constexpr int kRows = 50;
    for (std::int64_t id = 1; id <= kRows; ++id) {
        exists.SetVariable("id", id);
        exists.Open();
        // The lookup's result picks the write: insert when no row was found, update otherwise.
        TOracleQuery& write = exists.Eof() ? insert : update;
        if (!exists.Eof()) {
            EXPECT_EQ(exists.FieldByName("OPIS").AsString(), "opis");
        }
        exists.Close();
        write.SetVariable("id", id);
        write.SetVariable("ime", std::string("vrstica"));
        write.Execute();
        session->Commit();
    }
    // Per row there is one execute for the lookup, one for the write and one commit. There is no
    // fetch, because the row comes with its execute. That gives 100 executes, 50 commits and 150
    // in all.
    EXPECT_EQ(roundTrips("execute"), 2u * kRows);
    EXPECT_EQ(roundTrips("commit"), std::uint64_t{kRows});
    EXPECT_EQ(roundTrips("fetch"), 0u);
    EXPECT_EQ(roundTrips("all"), 3u * kRows);
}

TEST_F(OracleClientBackend, TheRunLockIsTheServersAndOutlivesCommits) {
    auto first = logOn();
    auto second = logOn("STORITEV");
    {
        // The lock held by first outlives its own commit and rollback, so second is refused for
        // the same table.
        auto lock = first->lockForRun("VORK.KA000HED", "prvi");
        first->Commit();
        first->Rollback();
        EXPECT_THROW(second->lockForRun("VORK.KA000HED", "drugi"), RunLockHeld);
        // Another table is free.
        EXPECT_NO_THROW(second->lockForRun("VORK.KA001HED", "drugi"));
    }
    // Leaving the block destroyed lock, which freed the table for second.
    EXPECT_NO_THROW(second->lockForRun("VORK.KA000HED", "drugi"));
    // A session that ends frees what it held, before its lock object dies.
    auto held = second->lockForRun("VORK.KA000HED", "drugi");
    second->LogOff();
    EXPECT_NO_THROW(first->lockForRun("VORK.KA000HED", "prvi"));
    // held is released only after first has taken the lock, so it was the LogOff that freed it.
    held.reset();
}

}  // namespace
}  // namespace zut::db

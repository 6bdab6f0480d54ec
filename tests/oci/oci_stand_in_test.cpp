#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <tuple>

#include "oci_fixture.h"

namespace zut::oci::testing {
namespace {

using ::testing::StartsWith;

// Covers an alias, easy-connect strings with and without a leading "//", and a lowercase service
// name, which all reach the same database. Also covers a wrong password and two names that resolve
// to nothing.
TEST_F(OciTest, LogonNamesTheDatabaseAndChecksTheUser) {
    struct Case {
        const char* connect;
        const char* password;
        sword status;
        const char* error;  // how the message begins
        sb4 code;
    };
    // An empty expected error matches any message under StartsWith, so the success rows rely on
    // the code 0 check instead.
    const Case cases[] = {
        {"STANDIN", db::standin::kVorkPassword, OCI_SUCCESS, "", 0},
        {"//db.example:1521/standin", db::standin::kVorkPassword, OCI_SUCCESS, "", 0},
        {" db.example:1521/STANDIN", db::standin::kVorkPassword, OCI_SUCCESS, "", 0},
        {"STANDIN", "WRONG", OCI_ERROR, "ORA-01017", 1017},
        {"NOWHERE", db::standin::kVorkPassword, OCI_ERROR,
         "ORA-12154: TNS:could not resolve the connect identifier specified", 12154},
        {"//db.example:1521/NOWHERE", db::standin::kVorkPassword, OCI_ERROR,
         "ORA-12514: TNS:listener does not currently know of service requested in connect "
         "descriptor",
         12514},
    };
    for (const Case& c : cases) {
        // Names the connect string and password in any failure from this iteration.
        SCOPED_TRACE(c.connect + std::string(" ") + c.password);
        Logon logon;
        EXPECT_EQ(logOn(logon, c.connect, "vork", c.password), c.status);
        EXPECT_THAT(errorOf(logon), StartsWith(c.error));
        EXPECT_EQ(errorCodeOf(logon), c.code);
        if (c.status == OCI_SUCCESS) {
            // The user logged on as lowercase "vork", yet the session reports "VORK".
            EXPECT_EQ(column(logon, "select vork.pckLogParam.getUser from dual"),
                      (std::vector<std::string>{"VORK"}));
            EXPECT_EQ(logOff(logon), OCI_SUCCESS);
        }
    }
    // Three logons of two round trips each, the wrong password's two, and the attaches that
    // found no database.
    EXPECT_EQ(roundTrips("logon"), 3u * 2 + 2 + 2);
    // Counts only the three logons that succeeded and were logged off.
    EXPECT_EQ(roundTrips("logoff"), 3u);
    ::unsetenv("ZUT_STAND_IN_DATABASES");
    // With the alias-file variable unset, STANDIN resolves no more than an unknown alias does, so
    // the logon fails with ORA-12154.
    Logon unconfigured;
    EXPECT_EQ(logOn(unconfigured, "STANDIN", "VORK", db::standin::kVorkPassword), OCI_ERROR);
    EXPECT_THAT(errorOf(unconfigured), StartsWith("ORA-12154"));
}

// Checks that the kind comes from the first keyword, skipping spaces, a line comment, a block
// comment and an opening parenthesis, with keyword case ignored. A "with" query counts as a
// select, and a "lock" statement has kind 0.
TEST_F(OciTest, StatementKindsAreTheFirstKeyword) {
    const Logon logon = vork();
    const std::pair<const char*, ub2> cases[] = {
        {"  select 1 from dual", OCI_STMT_SELECT},
        {"-- comment\n(with x as (select 1 a from dual) select a from x)", OCI_STMT_SELECT},
        {"/* a */ Insert into t values (1)", OCI_STMT_INSERT},
        {"update t set a = 1", OCI_STMT_UPDATE},
        {"delete from t", OCI_STMT_DELETE},
        {"merge into t using u on (1=1)", OCI_STMT_MERGE},
        {"begin null; end;", OCI_STMT_BEGIN},
        {"declare x number; begin null; end;", OCI_STMT_DECLARE},
        {"create table t (a number)", OCI_STMT_CREATE},
        {"drop table t", OCI_STMT_DROP},
        {"alter trigger t disable", OCI_STMT_ALTER},
        {"call p()", OCI_STMT_CALL},
        {"lock table t in exclusive mode", 0},
    };
    for (const auto& [sql, kind] : cases) {
        // Starts at 99 so that a call which never writes the kind cannot pass the lock case, which
        // expects 0.
        ub2 got = 99;
        EXPECT_EQ(oci.OCIAttrGet(prepare(logon, sql), OCI_HTYPE_STMT, &got, nullptr,
                                 OCI_ATTR_STMT_TYPE, logon.error),
                  OCI_SUCCESS);
        EXPECT_EQ(got, kind) << sql;
    }
    EXPECT_EQ(roundTrips("all"), 2u);  // the logon only: prepares and attributes stay local
}

// What the stand-in does not support is refused with an Oracle error, not guessed at.
TEST_F(OciTest, UnsupportedCallsAreRefused) {
    // Each case runs against the same query that has been prepared but not executed, which is why
    // fetching fails with ORA-24338.
    const Logon logon = vork();
    OCIStmt* query = prepare(logon, "select 1 from dual");
    char text[8];
    sb2 indicator = 0;
    std::int64_t number = 0;
    const std::vector<std::tuple<const char*, std::function<sword()>, const char*>> cases = {
        {"prefetch memory",
         [&] {
             // Setting the prefetch memory is refused with ORA-24315; the prefetch test sets a row
             // count instead.
             ub4 bytes = 1000;
             return oci.OCIAttrSet(query, OCI_HTYPE_STMT, &bytes, 0, OCI_ATTR_PREFETCH_MEMORY,
                                   logon.error);
         },
         "ORA-24315"},
        {"integer define",
         [&] {
             OCIDefine* made = nullptr;
             // Defining a SQLT_INT output is refused; the other tests define values as SQLT_CHR
             // text.
             return oci.OCIDefineByPos(query, &made, logon.error, 1, &number, sizeof number,
                                       SQLT_INT, &indicator, nullptr, nullptr, OCI_DEFAULT);
         },
         "ORA-03115"},
        {"CLOB bound going in",
         [&] {
             OCIBind* made = nullptr;
             // A CLOB bound as input from a character buffer is refused. CLOBs appear elsewhere
             // only as "returning" outputs through dynamic binds.
             return oci.OCIBindByName(
                 query, &made, logon.error, reinterpret_cast<const OraText*>(":x"), 2, text,
                 sizeof text, SQLT_CLOB, nullptr, nullptr, nullptr, 0, nullptr, OCI_DEFAULT);
         },
         "ORA-03115"},
        {"integer of three bytes",
         [&] {
             OCIBind* made = nullptr;
             // A 3-byte integer is refused, while the other tests bind integers of 4 and 8 bytes.
             return oci.OCIBindByName(query, &made, logon.error,
                                      reinterpret_cast<const OraText*>(":x"), 2, &number, 3,
                                      SQLT_INT, nullptr, nullptr, nullptr, 0, nullptr, OCI_DEFAULT);
         },
         "ORA-03115"},
        {"query with iterations", [&] { return execute(logon, query, 1); }, "ORA-24333"},
        {"fetch before execute", [&] { return fetch(logon, query); }, "ORA-24338"},
    };
    for (const auto& [name, call, error] : cases) {
        // Every call must fail, and the error handle's message must be replaced by that case's
        // error.
        EXPECT_EQ(call(), OCI_ERROR) << name;
        EXPECT_THAT(errorOf(logon), StartsWith(error)) << name;
    }
    // A call that succeeds clears the error handle.
    EXPECT_EQ(execute(logon, query, 0), OCI_SUCCESS);
    // The same query executed correctly, with 0 iterations, succeeds after all the refusals.
    EXPECT_EQ(errorOf(logon), "");
}

// An insert with a bind of every type: committed, another session reads it; rolled back, it
// is gone; left open when the session ends, the end commits it.
TEST_F(OciTest, InsertBindsEveryTypeAndCommits) {
    // The ids follow the enum order: Commit gives 1, Rollback gives 2 and SessionEnd gives 3. The
    // reader at the end expects rows 1 and 3 only. SessionEnd is last because the writer cannot be
    // used after logOff.
    const Logon writer = vork();
    const std::string sql =
        "insert into vork.demo_sifrant (id, code, naziv, cena, datum, opis) "
        "values (:id, :code, :NAZIV, :cena, :datum, :prazno)";
    enum class End { Commit, Rollback, SessionEnd };
    for (const End end : {End::Commit, End::Rollback, End::SessionEnd}) {
        OCIStmt* stmt = prepare(writer, sql);
        std::int32_t id = static_cast<std::int32_t>(end) + 1;
        // SQLT_STR takes a terminated string, so the size sizeof code covers the terminator (3
        // bytes for "K1").
        char code[] = "K1";
        const char naziv[] = "Čaj in več";
        // The length is in bytes, not characters: "Č" and "č" take two bytes each in UTF-8. The
        // bind size of 100 only bounds the buffer; the value is as long as nazivLength says.
        ub2 nazivLength = static_cast<ub2>(std::strlen(naziv));
        double cena = -3.5;
        std::array<unsigned char, kDateBytes> datum = {120, 121, 3, 9,
                                                       14,  31,  1};  // 9.3.2021 13:30
        // A bind of the empty string stores NULL, which the reader sees as "NULL" through nvl.
        char prazno[] = "";
        sb2 nullIndicator = OCI_IND_NULL;
        // The placeholders match regardless of case: ":ID" fills ":id" and ":naziv" fills
        // ":NAZIV".
        bind(writer, stmt, ":ID", &id, sizeof id, SQLT_INT);
        bind(writer, stmt, ":code", code, sizeof code, SQLT_STR);
        bind(writer, stmt, ":naziv", const_cast<char*>(naziv), 100, SQLT_CHR, nullptr,
             &nazivLength);
        bind(writer, stmt, ":CENA", &cena, sizeof cena, SQLT_FLT);
        bind(writer, stmt, ":datum", datum.data(), kDateBytes, SQLT_DAT);
        bind(writer, stmt, ":prazno", prazno, 1, SQLT_STR);
        // Bound again: the last bind counts, here a NULL by its indicator.
        bind(writer, stmt, ":cena", &cena, sizeof cena, SQLT_FLT, &nullIndicator);
        // This last bind has no indicator, so cena is stored as -3.5.
        bind(writer, stmt, ":cena", &cena, sizeof cena, SQLT_FLT);
        ASSERT_EQ(execute(writer, stmt, 1), OCI_SUCCESS) << errorOf(writer);
        ub4 rows = 0;
        // The row count after a single-row insert is 1.
        oci.OCIAttrGet(stmt, OCI_HTYPE_STMT, &rows, nullptr, OCI_ATTR_ROW_COUNT, writer.error);
        EXPECT_EQ(rows, 1u);
        switch (end) {
            case End::Commit:
                EXPECT_EQ(oci.OCITransCommit(writer.service, writer.error, 0), OCI_SUCCESS);
                break;
            case End::Rollback:
                EXPECT_EQ(oci.OCITransRollback(writer.service, writer.error, 0), OCI_SUCCESS);
                break;
            case End::SessionEnd: EXPECT_EQ(logOff(writer), OCI_SUCCESS); break;
        }
    }
    // One execute per ending, and one each of commit, rollback and session end. The prepares and
    // binds add no round trips.
    EXPECT_EQ(roundTrips("execute"), 3u);
    EXPECT_EQ(roundTrips("commit"), 1u);
    EXPECT_EQ(roundTrips("rollback"), 1u);
    EXPECT_EQ(roundTrips("logoff"), 1u);
    // A new session sees only committed rows. Row 2, which was rolled back, is absent, and row 3,
    // left open at session end, is present.
    const Logon reader = vork();
    EXPECT_EQ(column(reader,
                     "select id||'|'||code||'|'||naziv||'|'||cena||'|'||"
                     "to_char(datum, 'DD.MM.YYYY HH24:MI:SS')||'|'||nvl(opis, 'NULL') from "
                     "vork.demo_sifrant order by id"),
              (std::vector<std::string>{"1|K1|Čaj in več|-3.5|09.03.2021 13:30:00|NULL",
                                        "3|K1|Čaj in več|-3.5|09.03.2021 13:30:00|NULL"}));
}

// What a describe gives after a query's execute.
TEST_F(OciTest, QueryColumnsAreDescribed) {
    // The inserted row is uncommitted, but the same session's query still sees it.
    const Logon logon = vork();
    run(logon,
        "insert into vork.demo_sifrant (id, code, naziv, datum) values (1, 'A', 'a', "
        "sysdate)");
    OCIStmt* stmt = prepare(logon,
                            "select id, code, cena, datum, opis, cena * 2 dvojna, 'x' besedilo, "
                            "null prazno, sysdate danes, rowid from vork.demo_sifrant");
    ASSERT_EQ(execute(logon, stmt, 0), OCI_SUCCESS) << errorOf(logon);
    struct Expected {
        const char* name;
        ub2 type;
        ub2 size;
    };
    // Table columns report their declared types and sizes. Expressions, literals and the NULL
    // literal come back as SQLT_CHR of 4000, sysdate as SQLT_DAT of 7, and rowid as SQLT_RDD of
    // 18. Names are upper-cased.
    const Expected expected[] = {
        {"ID", SQLT_NUM, 22},         {"CODE", SQLT_CHR, 10},     {"CENA", SQLT_NUM, 22},
        {"DATUM", SQLT_DAT, 7},       {"OPIS", SQLT_CLOB, 4000},  {"DVOJNA", SQLT_CHR, 4000},
        {"BESEDILO", SQLT_CHR, 4000}, {"PRAZNO", SQLT_CHR, 4000}, {"DANES", SQLT_DAT, 7},
        {"ROWID", SQLT_RDD, 18},
    };
    ub4 count = 0;
    oci.OCIAttrGet(stmt, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, logon.error);
    ASSERT_EQ(count, std::size(expected));
    for (ub4 i = 0; i < count; ++i) {
        void* param = nullptr;
        // Parameter positions count from 1, hence i + 1. Each descriptor is freed once it has been
        // read.
        ASSERT_EQ(oci.OCIParamGet(stmt, OCI_HTYPE_STMT, logon.error, &param, i + 1), OCI_SUCCESS);
        ub2 type = 0;
        ub2 size = 0;
        OraText* name = nullptr;
        ub4 nameLength = 0;
        oci.OCIAttrGet(param, OCI_DTYPE_PARAM, &type, nullptr, OCI_ATTR_DATA_TYPE, logon.error);
        oci.OCIAttrGet(param, OCI_DTYPE_PARAM, &size, nullptr, OCI_ATTR_DATA_SIZE, logon.error);
        oci.OCIAttrGet(param, OCI_DTYPE_PARAM, &name, &nameLength, OCI_ATTR_NAME, logon.error);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(name), nameLength), expected[i].name);
        EXPECT_EQ(type, expected[i].type) << expected[i].name;
        EXPECT_EQ(size, expected[i].size) << expected[i].name;
        EXPECT_EQ(oci.OCIDescriptorFree(param, OCI_DTYPE_PARAM), OCI_SUCCESS);
    }
}

// Rows come with the execute up to the prefetch count; a fetch goes to the server only when
// they are used up and the end was not yet seen.
TEST_F(OciTest, PrefetchSavesFetchRoundTrips) {
    // The price is built as "0." followed by id * 25, so id 2 gives 0.50, which is read back as
    // "0.5".
    const Logon logon = vork();
    for (int id = 1; id <= 3; ++id) {
        run(logon, "insert into vork.demo_sifrant (id, code, naziv, cena) values (" +
                       std::to_string(id) + ", 'K" + std::to_string(id) + "', 'n', 0." +
                       std::to_string(id * 25) + ")");
    }
    struct Case {
        const char* where;
        ub4 prefetch;
        std::vector<std::string> rows;
        std::uint64_t fetches;
    };
    // The cases fit one rule: a trip that returns fewer rows than the prefetch count also shows
    // the end. With three rows and prefetch 1, the execute brings row 1 and the fetches bring row
    // 2, row 3 and then the end, 3 trips. With prefetch 3, all three rows come with the execute,
    // and 1 trip is still needed to see the end.
    const Case cases[] = {
        {"id = :id", 1, {"1:0.25"}, 1},  // the end is not known with the one row
        {"id = :id", 10, {"1:0.25"}, 0},
        {"id >= :id", 1, {"1:0.25", "2:0.5", "3:0.75"}, 3},
        {"id >= :id", 2, {"1:0.25", "2:0.5", "3:0.75"}, 1},
        {"id >= :id", 3, {"1:0.25", "2:0.5", "3:0.75"}, 1},
        {"id >= :id", 4, {"1:0.25", "2:0.5", "3:0.75"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " prefetch " + std::to_string(c.prefetch));
        OCIStmt* stmt =
            prepare(logon, std::string("select id, cena from vork.demo_sifrant where ") + c.where +
                               " order by id");
        ub4 prefetch = c.prefetch;
        // The prefetch is set before the execute, which brings the first rows.
        oci.OCIAttrSet(stmt, OCI_HTYPE_STMT, &prefetch, 0, OCI_ATTR_PREFETCH_ROWS, logon.error);
        std::int64_t id = 1;
        bind(logon, stmt, ":id", &id, sizeof id, SQLT_INT);
        char first[10];
        char second[10];
        sb2 indicators[2] = {};
        ub2 lengths[2] = {};
        // Resetting after prepare and bind leaves only this iteration's execute and fetches in the
        // counts.
        oci.ZutStandInResetRoundTrips();
        ASSERT_EQ(execute(logon, stmt, 0), OCI_SUCCESS) << errorOf(logon);
        define(logon, stmt, 1, first, sizeof first, SQLT_CHR, &indicators[0], &lengths[0]);
        define(logon, stmt, 2, second, sizeof second, SQLT_CHR, &indicators[1], &lengths[1]);
        std::vector<std::string> rows;
        sword status = OCI_SUCCESS;
        while ((status = fetch(logon, stmt)) == OCI_SUCCESS) {
            rows.push_back(std::string(first, lengths[0]) + ":" + std::string(second, lengths[1]));
        }
        EXPECT_EQ(status, OCI_NO_DATA);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(roundTrips("execute"), 1u);
        EXPECT_EQ(roundTrips("fetch"), c.fetches);
        ub4 fetched = 0;
        // After the loop, the row count equals the number of rows fetched.
        oci.OCIAttrGet(stmt, OCI_HTYPE_STMT, &fetched, nullptr, OCI_ATTR_ROW_COUNT, logon.error);
        EXPECT_EQ(fetched, c.rows.size());
    }
}

TEST_F(OciTest, ATextLongerThanItsBufferIsTruncatedWithNotice) {
    const Logon logon = vork();
    OCIStmt* stmt = prepare(logon, "select 'abcdef', null from dual");
    ASSERT_EQ(execute(logon, stmt, 0), OCI_SUCCESS);
    char text[4];
    char nothing[4];
    sb2 indicators[2] = {};
    ub2 lengths[2] = {};
    // The buffer holds 4 bytes and 'abcdef' has 6. The fetch keeps "abcd", sets the length to 4,
    // sets the indicator to the full 6 bytes, and reports ORA-01406.
    define(logon, stmt, 1, text, sizeof text, SQLT_CHR, &indicators[0], &lengths[0]);
    define(logon, stmt, 2, nothing, sizeof nothing, SQLT_CHR, &indicators[1], &lengths[1]);
    EXPECT_EQ(fetch(logon, stmt), OCI_SUCCESS_WITH_INFO);
    EXPECT_THAT(errorOf(logon), StartsWith("ORA-01406"));
    EXPECT_EQ(std::string(text, lengths[0]), "abcd");
    EXPECT_EQ(indicators[0], 6);
    // The NULL column is flagged by its indicator, even though its buffer is not read.
    EXPECT_EQ(indicators[1], OCI_IND_NULL);
    // dual gives one row, so the second fetch ends the results.
    EXPECT_EQ(fetch(logon, stmt), OCI_NO_DATA);
}

// ZUT_STAND_IN_COUNTS names the file that gets the counts when the process ends: here a
// child process that logs on, runs a query and logs off.
TEST_F(OciTest, CountsAreWrittenWhenTheProcessEnds) {
    // The counts are written when the process exits, so a child is forked to exit while the test
    // keeps running in the parent.
    const std::string counts = dir_.file("counts.txt");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child sets the variable only in its own environment, so the parent's later tests never
    // write counts.
    if (child == 0) {
        ::setenv("ZUT_STAND_IN_COUNTS", counts.c_str(), 1);
        {
            const Logon logon = vork();
            column(logon, "select 1 from dual");
            logOff(logon);
        }
        oci.OCIHandleFree(env_, OCI_HTYPE_ENV);
        // std::exit runs exit-time handlers and static destructors, which _exit would skip.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The counts are listed by kind with "all" last. The two logon trips, one execute, one fetch
    // and one logoff sum to 5. The child inherits counters reset to zero by the constructor.
    EXPECT_EQ(zut::testing::readBytes(counts), "execute 1\nfetch 1\nlogoff 1\nlogon 2\nall 5\n");
}

// What a "returning ... into" bind receives through its output callback.
struct Returned {
    // Where the out callback points the library for the returned value.
    void* buffer = nullptr;
    // The out callback hands the library the address of this field, so the returned byte length
    // ends up here. The test sets it beforehand to the buffer size.
    ub4 length = 0;
    sb2 indicator = 0;
    ub1 piece = 0;
    ub2 code = 0;
    // These count the calls to each callback; one row gives one call each.
    int inCalls = 0;
    int outCalls = 0;
};

// A "returning" placeholder takes no input, so this in-callback gives a one-piece NULL. The
// indicator is static so that its address stays valid after the callback returns.
sb4 giveNothing(void* context, OCIBind*, ub4, ub4, void** buffer, ub4* length, ub1* piece,
                void** indicator) {
    static sb2 nullIndicator = OCI_IND_NULL;
    ++static_cast<Returned*>(context)->inCalls;
    *buffer = nullptr;
    *length = 0;
    *piece = OCI_ONE_PIECE;
    *indicator = &nullIndicator;
    return OCI_CONTINUE;
}

// Gives the library the buffer and the addresses of the length, indicator and code fields in
// Returned, so whatever it writes lands there. With one row and one iteration, both iter and index
// must be 0.
sb4 takeReturned(void* context, OCIBind*, ub4 iter, ub4 index, void** buffer, ub4** length,
                 ub1* piece, void** indicator, ub2** code) {
    auto& returned = *static_cast<Returned*>(context);
    ++returned.outCalls;
    EXPECT_EQ(iter, 0u);
    EXPECT_EQ(index, 0u);
    *buffer = returned.buffer;
    *length = &returned.length;
    *piece = OCI_ONE_PIECE;
    *indicator = &returned.indicator;
    *code = &returned.code;
    return OCI_CONTINUE;
}

class OciReturningTest : public OciTest {
  protected:
    // Binds with no value and OCI_DATA_AT_EXEC, then registers both callbacks with the same
    // Returned as their context.
    void bindReturned(const Logon& logon, OCIStmt* stmt, const char* name, ub2 type, sb4 size,
                      Returned& returned) {
        OCIBind* bound = nullptr;
        EXPECT_EQ(
            oci.OCIBindByName(stmt, &bound, logon.error, reinterpret_cast<const OraText*>(name),
                              static_cast<sb4>(std::strlen(name)), nullptr, size, type, nullptr,
                              nullptr, nullptr, 0, nullptr, OCI_DATA_AT_EXEC),
            OCI_SUCCESS);
        EXPECT_EQ(
            oci.OCIBindDynamic(bound, logon.error, &returned, giveNothing, &returned, takeReturned),
            OCI_SUCCESS);
    }
};

TEST_F(OciReturningTest, ReturningGivesANumberAndAClobToWriteThenReadInPieces) {
    const Logon logon = vork();
    // getSequence gives 1 on an empty table in the block test. With row 41 present here, it gives
    // 42.
    run(logon, "insert into vork.demo_sifrant (id, code, naziv) values (41, 'A', 'a')");

    OCIStmt* insert =
        prepare(logon,
                "insert into vork.demo_sifrant (id, code, naziv) values "
                "(vork.getSequence('DEMO_SIFRANT'), 'B', 'b') returning id into :novi");
    std::int64_t id = 0;
    Returned number;
    number.buffer = &id;
    number.length = sizeof id;
    bindReturned(logon, insert, ":novi", SQLT_INT, sizeof id, number);
    ASSERT_EQ(execute(logon, insert, 1), OCI_SUCCESS) << errorOf(logon);
    EXPECT_EQ(id, 42);
    EXPECT_EQ(number.length, sizeof id);
    EXPECT_EQ(number.indicator, OCI_IND_NOTNULL);
    EXPECT_EQ(number.inCalls, 1);
    EXPECT_EQ(number.outCalls, 1);

    OCIStmt* update = prepare(logon,
                              "update vork.demo_sifrant set opis = empty_clob() where id = 42 "
                              "returning opis into :opis");
    // Allocated from env_, so the environment frees it at the end of the test.
    OCILobLocator* written = nullptr;
    oci.OCIDescriptorAlloc(env_, reinterpret_cast<void**>(&written), OCI_DTYPE_LOB, 0, nullptr);
    Returned lob;
    lob.buffer = written;
    bindReturned(logon, update, ":opis", SQLT_CLOB, sizeof written, lob);
    ASSERT_EQ(execute(logon, update, 1), OCI_SUCCESS) << errorOf(logon);
    EXPECT_EQ(lob.indicator, OCI_IND_NOTNULL);
    // An update of no row returns NULL.
    OCIStmt* none = prepare(logon,
                            "update vork.demo_sifrant set opis = empty_clob() where id = 999 "
                            "returning opis into :opis");
    // Shares the locator buffer with the update but records into its own Returned, so the NULL
    // indicator checked below is this statement's alone.
    Returned nothing;
    nothing.buffer = written;
    bindReturned(logon, none, ":opis", SQLT_CLOB, sizeof written, nothing);
    ASSERT_EQ(execute(logon, none, 1), OCI_SUCCESS) << errorOf(logon);
    EXPECT_EQ(nothing.indicator, OCI_IND_NULL);
    // The update runs again before the write, because the locator was also the buffer of the
    // statement that matched no row.
    ASSERT_EQ(execute(logon, update, 1), OCI_SUCCESS) << errorOf(logon);
    // Two-byte letters at odd places, so that a piece of 7 bytes would split one.
    std::string text;
    // Each pass adds five characters in six bytes, so 20 passes make 100 characters in 120 bytes.
    for (int i = 0; i < 20; ++i) {
        text += "ab" + std::string(i % 2 == 0 ? "č" : "ž") + "cd";
    }
    oraub8 bytes = text.size();
    oraub8 characters = 0;
    // Writes the whole text as one piece from offset 1. bytes gives the amount in, and characters
    // receives how many were written.
    ASSERT_EQ(
        oci.OCILobWrite2(logon.service, logon.error, written, &bytes, &characters, 1, text.data(),
                         text.size(), OCI_ONE_PIECE, nullptr, nullptr, 0, SQLCS_IMPLICIT),
        OCI_SUCCESS)
        << errorOf(logon);
    EXPECT_EQ(characters, 100u);
    ASSERT_EQ(oci.OCITransCommit(logon.service, logon.error, 0), OCI_SUCCESS);
    EXPECT_EQ(roundTrips("lob_write"), 1u);

    const Logon reader = vork();
    OCIStmt* query = prepare(reader, "select opis from vork.demo_sifrant where id = :id");
    OCILobLocator* fetched = nullptr;
    oci.OCIDescriptorAlloc(env_, reinterpret_cast<void**>(&fetched), OCI_DTYPE_LOB, 0, nullptr);
    bind(reader, query, ":ID", &id, sizeof id, SQLT_INT);
    ASSERT_EQ(execute(reader, query, 0), OCI_SUCCESS);
    sb2 indicator = 0;
    // A locator is defined by the address of its pointer, with size 0.
    define(reader, query, 1, &fetched, 0, SQLT_CLOB, &indicator);
    ASSERT_EQ(fetch(reader, query), OCI_SUCCESS) << errorOf(reader);
    // Resetting after the fetch means lob_read counts only the pieces read below.
    oci.ZutStandInResetRoundTrips();
    std::string read;
    std::vector<std::size_t> pieces;
    // With the six-byte pattern, a seven-byte piece boundary would sooner or later fall inside a
    // two-byte letter. The library returns fewer bytes rather than split it.
    char buffer[7];
    sword status = OCI_NEED_DATA;
    // The first call asks for OCI_FIRST_PIECE and later ones for OCI_NEXT_PIECE. OCI_NEED_DATA
    // means more remains, and OCI_SUCCESS marks the last piece.
    for (ub1 piece = OCI_FIRST_PIECE; status == OCI_NEED_DATA; piece = OCI_NEXT_PIECE) {
        oraub8 given = 0;
        oraub8 givenCharacters = 0;
        status = oci.OCILobRead2(reader.service, reader.error, fetched, &given, &givenCharacters, 1,
                                 buffer, sizeof buffer, piece, nullptr, nullptr, 0, SQLCS_IMPLICIT);
        ASSERT_TRUE(status == OCI_NEED_DATA || status == OCI_SUCCESS) << errorOf(reader);
        const std::string part(buffer, given);
        // Whole characters only: no piece begins inside one, and their count is given.
        const auto continues = [](char byte) { return (byte & 0xC0) == 0x80; };
        EXPECT_FALSE(part.empty() || continues(part.front())) << part;
        EXPECT_EQ(givenCharacters,
                  static_cast<oraub8>(std::count_if(part.begin(), part.end(),
                                                    [&](char byte) { return !continues(byte); })))
            << part;
        read += part;
        pieces.push_back(given);
    }
    EXPECT_EQ(read, text);
    // Each piece read costs one round trip.
    EXPECT_EQ(roundTrips("lob_read"), pieces.size());
    // A fetched locator reads; it does not write a row it has not locked.
    EXPECT_EQ(
        oci.OCILobWrite2(reader.service, reader.error, fetched, &bytes, &characters, 1, text.data(),
                         text.size(), OCI_ONE_PIECE, nullptr, nullptr, 0, SQLCS_IMPLICIT),
        OCI_ERROR);
    // The write went through the reader's fetched locator, on a row the reader has not locked.
    EXPECT_THAT(errorOf(reader), StartsWith("ORA-22920"));

    EXPECT_EQ(oci.OCIStmtRelease(query, reader.error, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);

    // Trimmed to three characters through the locator the update returned.
    ASSERT_EQ(oci.OCILobTrim2(logon.service, logon.error, written, 3), OCI_SUCCESS)
        << errorOf(logon);
    // The trim goes through the writer's locator and is committed. The reader then sees only
    // "abč", although substr asks for up to 10 characters.
    ASSERT_EQ(oci.OCITransCommit(logon.service, logon.error, 0), OCI_SUCCESS);
    EXPECT_EQ(roundTrips("lob_trim"), 1u);
    EXPECT_EQ(column(reader, "select substr(opis, 1, 10) from vork.demo_sifrant where id = 42"),
              (std::vector<std::string>{"abč"}));
}

TEST_F(OciTest, BlocksGiveTheirOutputVariables) {
    const Logon logon = vork();
    std::int64_t next = 0;
    char user[30] = {};
    ub2 userLength = 0;
    // Afterwards the indicator reads 0 and the length 3, which gives "0:QAL".
    sb2 userIndicator = OCI_IND_NULL;  // an output variable goes in NULL
    struct Case {
        const char* sql;
        std::function<void(OCIStmt*)> bindAll;
        std::function<std::string()> result;
        const char* expected;
    };
    const Case cases[] = {
        {"begin :naslednji := vork.getSequence('DEMO_SIFRANT'); end;",
         [&](OCIStmt* stmt) { bind(logon, stmt, ":naslednji", &next, sizeof next, SQLT_INT); },
         [&] { return std::to_string(next); }, "1"},
        {"BEGIN vork.pckLogParam.initParam('QAL'); :koda := vork.pckLogParam.getUser; END;",
         [&](OCIStmt* stmt) {
             // ":KODA" fills ":koda" in the block because placeholder case is ignored.
             bind(logon, stmt, ":KODA", user, sizeof user, SQLT_CHR, &userIndicator, &userLength);
         },
         [&] { return std::to_string(userIndicator) + ":" + std::string(user, userLength); },
         "0:QAL"},
    };
    for (const Case& c : cases) {
        OCIStmt* stmt = prepare(logon, c.sql);
        c.bindAll(stmt);
        // A block is executed with 1 iteration, like a DML statement.
        ASSERT_EQ(execute(logon, stmt, 1), OCI_SUCCESS) << c.sql << ": " << errorOf(logon);
        EXPECT_EQ(c.result(), c.expected) << c.sql;
    }
}

// The N-th writing execute loses the connection: the server rolls the session's transaction
// back, and the session can do nothing more but end.
TEST_F(OciTest, ALostConnectionEndsTheSessionAndItsTransaction) {
    // The variable is set after the logon. With "2", the first insert succeeds and the second
    // loses the connection with ORA-03113.
    const Logon lost = vork();
    ::setenv("ZUT_STAND_IN_LOSE_CONNECTION_AT", "2", 1);
    run(lost, "insert into vork.demo_sifrant (id, code, naziv) values (1, 'A', 'a')");
    OCIStmt* second =
        prepare(lost, "insert into vork.demo_sifrant (id, code, naziv) values (2, 'B', 'b')");
    EXPECT_EQ(execute(lost, second, 1), OCI_ERROR);
    EXPECT_EQ(errorOf(lost), "ORA-03113: end-of-file on communication channel");
    EXPECT_EQ(errorCodeOf(lost), 3113);

    OCIStmt* query = prepare(lost, "select 1 from dual");
    // Every later call on the lost session fails with ORA-03114. That includes the LOB read, even
    // though it is given a null locator.
    const std::vector<std::pair<const char*, std::function<sword()>>> calls = {
        {"execute", [&] { return execute(lost, query, 0); }},
        {"fetch", [&] { return fetch(lost, query); }},
        {"commit", [&] { return oci.OCITransCommit(lost.service, lost.error, 0); }},
        {"rollback", [&] { return oci.OCITransRollback(lost.service, lost.error, 0); }},
        {"lob read",
         [&] {
             oraub8 amount = 0;
             char buffer[8];
             return oci.OCILobRead2(lost.service, lost.error, nullptr, &amount, &amount, 1, buffer,
                                    sizeof buffer, OCI_FIRST_PIECE, nullptr, nullptr, 0,
                                    SQLCS_IMPLICIT);
         }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(), OCI_ERROR) << name;
        EXPECT_EQ(errorOf(lost), "ORA-03114: not connected to ORACLE") << name;
    }
    // Ending the session and releasing the statement still succeed after the loss.
    EXPECT_EQ(logOff(lost), OCI_SUCCESS);
    EXPECT_EQ(oci.OCIStmtRelease(query, lost.error, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);

    const Logon other = vork();
    // A count of 0 shows that the lost session's first insert was rolled back.
    EXPECT_EQ(column(other, "select count(*) from vork.demo_sifrant"),
              (std::vector<std::string>{"0"}));
    // The variable is still set when this other session inserts, and the insert and commit
    // succeed.
    run(other, "insert into vork.demo_sifrant (id, code, naziv) values (3, 'C', 'c')");
    EXPECT_EQ(oci.OCITransCommit(other.service, other.error, 0), OCI_SUCCESS);
}

}  // namespace
}  // namespace zut::oci::testing
